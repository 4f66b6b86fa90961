/*
 * Plays a cue by handing its tone span unchanged to play_tones.
 */
#include "choices/cues.h"

void play_cue(Cue cue) { play_tones(cue); }
