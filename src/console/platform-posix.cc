#include "console/platform.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {
// Whether the last byte that reached standard output was a line feed: an
// interrupt then needs no line feed of its own to leave the shell's prompt on
// a fresh line. Nothing written yet counts as a fresh line.
volatile sig_atomic_t output_ends_line = 1;
bool output_is_terminal = false;

// The terminal's modes from before the title hid the typing; put back when
// the title ends, and by an interrupt that comes first.
struct termios typing_shown;
volatile sig_atomic_t typing_hidden = 0;

// Safe in a signal handler.
void show_typing_again() {
  if (typing_hidden) tcsetattr(STDIN_FILENO, TCSANOW, &typing_shown);
}
}  // namespace

int platform_write_stdout(const char* data, size_t size) {
  while (size > 0) {
    ssize_t written = write(STDOUT_FILENO, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written > 0) output_ends_line = data[written - 1] == '\n';
    data += written;
    size -= static_cast<size_t>(written);
  }
  return 0;
}

long platform_read_stdin(char* buffer, size_t capacity) {
  for (;;) {
    ssize_t got = read(STDIN_FILENO, buffer, capacity);
    if (got < 0 && errno == EINTR) continue;
    return static_cast<long>(got);
  }
}

bool platform_stdin_is_terminal() { return isatty(STDIN_FILENO) == 1; }

bool platform_stdout_is_terminal() { return isatty(STDOUT_FILENO) == 1; }

int platform_stdout_columns() {
  struct winsize size;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

// The line discipline echoes a key when it arrives, not when it is read: the
// echo has to be off while the keys are to go unseen.
void platform_hide_typing() {
  if (!platform_stdin_is_terminal() || tcgetattr(STDIN_FILENO, &typing_shown) != 0) return;
  struct termios hidden = typing_shown;
  hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
  typing_hidden = 1;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &hidden) != 0) typing_hidden = 0;
}

void platform_discard_typing() {
  if (!platform_stdin_is_terminal()) return;
  if (typing_hidden) {
    // the old modes back, and the keys typed meanwhile dropped, in one step
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &typing_shown);
    typing_hidden = 0;
  } else {
    tcflush(STDIN_FILENO, TCIFLUSH);
  }
}

// A POSIX terminal interprets the colour sequences as they are. A file-size
// limit would otherwise kill the program in the middle of writing a sheet;
// ignored, it makes the write fail and the sheet writer says so.
void platform_console_setup() {
  signal(SIGXFSZ, SIG_IGN);
  output_is_terminal = platform_stdout_is_terminal();
}
void platform_console_restore() { show_typing_again(); }

namespace {
void (*interrupt_cleanup)() = nullptr;

// A closed terminal (SIGHUP) and Ctrl-\ (SIGQUIT) end the run as Ctrl-C
// does, leaving no half-written sheet behind.
const int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

sigset_t stop_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal_number : kStopSignals) sigaddset(&set, signal_number);
  return set;
}

void on_signal(int signal_number) {
  if (interrupt_cleanup) interrupt_cleanup();
  show_typing_again();
  static const char kReset[] = "\033[0m";  // default colours
  ssize_t ignored = write(STDOUT_FILENO, kReset, sizeof kReset - 1);
  // The shell's prompt starts a line of its own: after a line feed, the line
  // is wiped of what the terminal echoed there ("^C").
  if (output_is_terminal) {
    static const char kNewLine[] = "\n";
    static const char kWipeLine[] = "\r\033[K";  // column one, erase to the end of the line
    if (output_ends_line)
      ignored = write(STDOUT_FILENO, kWipeLine, sizeof kWipeLine - 1);
    else
      ignored = write(STDOUT_FILENO, kNewLine, sizeof kNewLine - 1);
  }
  (void)ignored;
  _exit(128 + signal_number);
}
}  // namespace

void platform_on_interrupt(void (*cleanup)()) {
  interrupt_cleanup = cleanup;
  struct sigaction action = {};
  action.sa_handler = on_signal;
  // A second signal waits until the first one's clean-up has ended the process.
  action.sa_mask = stop_signals();
  for (int signal_number : kStopSignals) sigaction(signal_number, &action, nullptr);
  // A reader that went away is a console that can no longer be written: the
  // write fails (EPIPE) and the run ends as after any failed console write,
  // with the sheet saved, instead of dying wherever the write happened to be.
  signal(SIGPIPE, SIG_IGN);
}

void platform_hold_interrupts() {
  sigset_t held = stop_signals();
  pthread_sigmask(SIG_BLOCK, &held, nullptr);
}

void platform_release_interrupts() {
  sigset_t held = stop_signals();
  pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
}

void platform_fill_standard_descriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // The lowest free descriptor is this one, as the lower ones are open.
    // Should /dev/null be missing, the root directory holds the place: every
    // read and write on it fails.
    if (open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) < 0)
      open("/", O_RDONLY | O_DIRECTORY);
  }
}
