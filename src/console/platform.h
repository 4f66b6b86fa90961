// The console as the operating system offers it. One implementation file per
// platform (platform-posix.cc, platform-win32.cc), chosen by the build; the
// rest of the program never sees which.
#ifndef QUORVANE_CONSOLE_PLATFORM_H_
#define QUORVANE_CONSOLE_PLATFORM_H_

#include <cstddef>

/// Writes all of `data` to standard output, retrying partial writes. Returns
/// 0, or the errno value of a write that failed (the rest is then dropped).
int platform_write_stdout(const char* data, size_t size);

/// Reads what standard input has, up to `capacity` bytes: the count, 0 at the
/// end of input, or -1 on a read error.
long platform_read_stdin(char* buffer, size_t capacity);

/// Whether standard input is an interactive terminal, where an end of input
/// (Ctrl-D) does not mean that no more input can come.
bool platform_stdin_is_terminal();

/// Whether standard output shows on an interactive terminal, and that
/// terminal's width in columns (0 when it is not a terminal or does not say).
bool platform_stdout_is_terminal();
int platform_stdout_columns();

/// Keys typed while the program does not read (the title): the first stops a
/// terminal from echoing them; the second drops everything typed and not yet
/// read and lets the terminal echo again. Input that is not a terminal is
/// left alone.
void platform_hide_typing();
void platform_discard_typing();

/// Prepares the console for coloured output at start, and the process for
/// the faults it must report rather than die of (a file-size limit) and for
/// sleeps kept to the millisecond (Windows' timer tick); the second undoes
/// what the first did, at exit.
void platform_console_setup();
void platform_console_restore();

/// On Ctrl-C, Ctrl-\, a request to stop or a closed terminal (SIGINT,
/// SIGQUIT, SIGTERM, SIGHUP; a console control event on Windows): runs
/// `cleanup`, resets the console's colours and echo, ends a terminal's last
/// line and ends the process with status 128 + the signal number. `cleanup`
/// runs in a signal handler and may only do what is safe there. A console
/// whose reader went away (SIGPIPE) does not end the run: its writes fail
/// like any other console write that fails.
void platform_on_interrupt(void (*cleanup)());

/// Around the start of a helper thread (the sound player's): the first holds
/// back, on the calling thread, the signals that platform_on_interrupt
/// answers; the second lets them in again. A thread started in between
/// inherits the hold, and so does every thread it starts (a sound library's):
/// the signals then reach the main thread alone, which holds them back
/// while a step of the save must be done whole. Windows delivers its console
/// events on a thread of their own, and has nothing to hold.
void platform_hold_interrupts();
void platform_release_interrupts();

/// Opens /dev/null on whichever of the standard descriptors 0, 1 and 2 is
/// closed, so that no file the program opens later can take one of them and
/// receive the console's bytes. Called first thing at start.
void platform_fill_standard_descriptors();

#endif  // QUORVANE_CONSOLE_PLATFORM_H_
