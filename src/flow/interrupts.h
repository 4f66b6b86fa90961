// What Ctrl-C or a request to stop leaves behind: silence, no half-written
// sheet, the terminal's own colours, and the exit status 128 + the signal.
#ifndef QUORVANE_FLOW_INTERRUPTS_H_
#define QUORVANE_FLOW_INTERRUPTS_H_

/// Installs the program's answer to an interrupt: the sounding tone stops, a
/// temporary sheet file is removed, the colours are reset and the process
/// ends with 128 + the signal number.
void handle_interrupts();

#endif  // QUORVANE_FLOW_INTERRUPTS_H_
