#include "console/platform.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

int platform_write_stdout(const char* data, size_t size) {
  while (size > 0) {
    ssize_t written = write(STDOUT_FILENO, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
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

// A POSIX terminal interprets the colour sequences as they are. A file-size
// limit would otherwise kill the program in the middle of writing a sheet;
// ignored, it makes the write fail and the sheet writer says so.
void platform_console_setup() { signal(SIGXFSZ, SIG_IGN); }
void platform_console_restore() {}

namespace {
void (*interrupt_cleanup)() = nullptr;

void on_signal(int signal_number) {
  if (interrupt_cleanup) interrupt_cleanup();
  static const char kReset[] = "\033[0m";  // default colours
  ssize_t ignored = write(STDOUT_FILENO, kReset, sizeof kReset - 1);
  (void)ignored;
  _exit(128 + signal_number);
}
}  // namespace

void platform_on_interrupt(void (*cleanup)()) {
  interrupt_cleanup = cleanup;
  struct sigaction action = {};
  action.sa_handler = on_signal;
  // A second signal waits until the first one's clean-up has ended the process.
  sigemptyset(&action.sa_mask);
  // A closed terminal (SIGHUP) and Ctrl-\ (SIGQUIT) end the run as Ctrl-C
  // does, leaving no half-written sheet behind.
  const int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
  for (int signal_number : kStopSignals) sigaddset(&action.sa_mask, signal_number);
  for (int signal_number : kStopSignals) sigaction(signal_number, &action, nullptr);
  // A reader that went away is a console that can no longer be written: the
  // write fails (EPIPE) and the run ends as after any failed console write,
  // with the sheet saved, instead of dying wherever the write happened to be.
  signal(SIGPIPE, SIG_IGN);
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
