// The creation run: one avatar, from the title to the written sheet.
#ifndef QUORVANE_FLOW_CREATION_H_
#define QUORVANE_FLOW_CREATION_H_

/// Runs every screen once, in order, and writes the sheet. Returns the exit
/// status: 0 after a run (also when the sheet could not be written), 1 when
/// the input ended before the avatar was finished.
int run_creation();

#endif  // QUORVANE_FLOW_CREATION_H_
