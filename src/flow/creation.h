// The creation run: one avatar, from the title to the written sheet.
#ifndef QUORVANE_FLOW_CREATION_H_
#define QUORVANE_FLOW_CREATION_H_

/// The exit status of a run whose console could not be written (a full disk,
/// a terminal that failed, a reader that went away): sysexits' EX_IOERR.
inline constexpr int kConsoleWriteFailed = 74;

/// Runs every screen once, in order, and writes the sheet. Returns the exit
/// status: 0 after a run (also when the sheet could not be written), 1 when
/// the input ended before the avatar was finished; kConsoleWriteFailed in
/// place of either when a write to the console failed, which a line on
/// standard error then names.
int run_creation();

#endif  // QUORVANE_FLOW_CREATION_H_
