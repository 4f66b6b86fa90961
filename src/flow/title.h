// The title sequence: the game's title in block letters, the credits and the
// title melody, about fifteen seconds that cannot be skipped.
#ifndef QUORVANE_FLOW_TITLE_H_
#define QUORVANE_FLOW_TITLE_H_

/// Shows the title and the credits, plays the melody and clears the console.
/// Reads nothing: keys typed meanwhile stay in the input for the name prompt.
void play_intro();

#endif  // QUORVANE_FLOW_TITLE_H_
