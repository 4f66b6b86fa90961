/*
 * Plays a cue by sounding each of its tones in order.
 */
#include "console/cues.h"

void play_cue(Cue cue) {
  for (const Tone& tone : cue) play_tone(tone.frequency_hz, tone.duration_ms);
}
