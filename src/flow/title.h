// The title sequence: the game's title in block letters, the credits and the
// title melody, about fifteen seconds that cannot be skipped.
#ifndef QUORVANE_FLOW_TITLE_H_
#define QUORVANE_FLOW_TITLE_H_

#include <span>

#include "sound/tone.h"

/// Shows the title and the credits, plays the melody and clears the console.
/// Reads nothing. Keys typed meanwhile on a terminal are not shown and are
/// dropped at the end; piped input stays whole for the name prompt. On a
/// terminal narrower than the title's rows, each row is fitted to its width.
void play_intro();

/// The title music: seven phrases of tones, each ending in its rest (a tone
/// of 0 Hz).
std::span<const Tone> title_melody();

#endif  // QUORVANE_FLOW_TITLE_H_
