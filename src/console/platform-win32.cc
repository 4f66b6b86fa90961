// The console as Windows offers it. Standard output and input go through the
// Win32 handles, which move bytes as they are: output reaches a pipe or a
// file exactly as on any other platform, and a console, switched to
// virtual-terminal processing and UTF-8, shows the colour sequences and any
// name the player typed. Console control events (Ctrl-C, closing the window)
// arrive on a thread of their own, not as signals.
#include "console/platform.h"

#include <windows.h>

#include <errno.h>

namespace {

// Held by every write to standard output; a control event takes it for good,
// so that nothing the program prints can follow the colour reset.
SRWLOCK output_lock = SRWLOCK_INIT;

// Whether the last byte that reached standard output was a line feed, for the
// line that a control event ends.
volatile LONG output_ends_line = 1;

// What the console was before setup; restored at exit.
struct ConsoleState {
  bool saved = false;
  DWORD output_mode = 0;
  UINT output_code_page = 0;
};
ConsoleState original;

bool is_console(HANDLE handle) {
  DWORD mode;
  return GetConsoleMode(handle, &mode) != 0;
}

// The errno value of a failed write, for the report at the end of the run.
int write_error() {
  switch (GetLastError()) {
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:  // the reading end of a pipe was closed
      return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    default:
      return EIO;
  }
}

// A process started without standard output has no handle for it: its output
// goes nowhere, as to /dev/null. Files the program opens never take the
// place of a standard handle on Windows.
int write_all(HANDLE handle, const char* data, size_t size) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return 0;
  while (size > 0) {
    DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(handle, data, chunk, &written, nullptr)) return write_error();
    if (written == 0) return EIO;
    output_ends_line = data[written - 1] == '\n';
    data += written;
    size -= written;
  }
  return 0;
}

// A line typed at the console arrives as UTF-16 with CR LF at its end and is
// handed on as UTF-8. A line that starts with Ctrl-Z is the console's end of
// input, as Ctrl-D is on a POSIX terminal.
long read_console(HANDLE console, char* buffer, size_t capacity) {
  constexpr char kEndOfInput = 0x1a;  // Ctrl-Z
  // Every UTF-16 unit becomes at most three bytes of UTF-8; the readers ask
  // for thousands of bytes, so a console read always has room for some.
  wchar_t typed[1024];
  DWORD wanted = static_cast<DWORD>(capacity / 3 < 1024 ? capacity / 3 : 1024);
  if (wanted == 0) return -1;
  for (;;) {
    DWORD count = 0;
    if (!ReadConsoleW(console, typed, wanted, &count, nullptr)) return -1;
    // Nothing read: the read was broken off by Ctrl-C, whose handler is
    // ending the process. Ask again rather than report an end of input.
    if (count == 0) continue;
    if (typed[0] == kEndOfInput) return 0;
    int bytes = WideCharToMultiByte(CP_UTF8, 0, typed, static_cast<int>(count), buffer,
                                    static_cast<int>(capacity), nullptr, nullptr);
    return bytes > 0 ? bytes : -1;
  }
}

long read_raw(char* buffer, size_t capacity) {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (is_console(input)) return read_console(input, buffer, capacity);
  DWORD chunk = capacity > 0x40000000 ? 0x40000000 : static_cast<DWORD>(capacity);
  DWORD got = 0;
  if (ReadFile(input, buffer, chunk, &got, nullptr)) return static_cast<long>(got);
  // The writing end of a pipe was closed: the input has ended.
  return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
}

// A CR that ended the previous read, held back until the next byte shows
// whether it begins a CR LF line end.
bool held_carriage_return = false;

}  // namespace

int platform_write_stdout(const char* data, size_t size) {
  AcquireSRWLockExclusive(&output_lock);
  int error = write_all(GetStdHandle(STD_OUTPUT_HANDLE), data, size);
  ReleaseSRWLockExclusive(&output_lock);
  return error;
}

// Windows text ends its lines with CR LF, at the console and in most files;
// the readers expect a line feed alone, so each CR LF is handed on as LF.
// Every other byte, a lone CR included, passes unchanged.
long platform_read_stdin(char* buffer, size_t capacity) {
  if (capacity < 2) return read_raw(buffer, capacity);
  for (;;) {
    size_t start = 0;
    if (held_carriage_return) buffer[start++] = '\r';
    long got = read_raw(buffer + start, capacity - start);
    if (got < 0) return got;
    if (got == 0) {
      // The input ended after a CR: it was a lone one after all.
      if (!held_carriage_return) return 0;
      held_carriage_return = false;
      return 1;
    }
    held_carriage_return = false;
    size_t end = start + static_cast<size_t>(got);
    size_t kept = 0;
    for (size_t i = 0; i < end; ++i) {
      if (buffer[i] == '\r') {
        if (i + 1 == end) {
          held_carriage_return = true;
          break;
        }
        if (buffer[i + 1] == '\n') continue;
      }
      buffer[kept++] = buffer[i];
    }
    // A read of nothing but a held CR gives nothing yet; read on.
    if (kept > 0) return static_cast<long>(kept);
  }
}

bool platform_stdin_is_terminal() { return is_console(GetStdHandle(STD_INPUT_HANDLE)); }

bool platform_stdout_is_terminal() { return is_console(GetStdHandle(STD_OUTPUT_HANDLE)); }

int platform_stdout_columns() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) return 0;
  return info.srWindow.Right - info.srWindow.Left + 1;
}

// The console echoes a key only when a read takes it, so keys typed while
// the program does not read stay unseen without any change of mode.
void platform_hide_typing() {}

void platform_discard_typing() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (is_console(input)) FlushConsoleInputBuffer(input);
}

// The console of Windows 10 and later interprets the colour and clearing
// sequences once virtual-terminal processing is on; an older one cannot, and
// then the text is printed with the sequences as they are. UTF-8 output lets
// a name typed in any script appear as typed.
//
// The timer tick goes to 1 ms for the run: at the default 15.6 ms, each
// sleep of the pacing clock would overshoot by most of a tick.
void platform_console_setup() {
  timeBeginPeriod(1);
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode;
  if (!GetConsoleMode(output, &mode)) return;  // a pipe or a file
  original.output_mode = mode;
  original.output_code_page = GetConsoleOutputCP();
  original.saved = true;
  SetConsoleMode(output, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  SetConsoleOutputCP(CP_UTF8);
}

void platform_console_restore() {
  timeEndPeriod(1);
  if (!original.saved) return;
  SetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), original.output_mode);
  SetConsoleOutputCP(original.output_code_page);
}

namespace {

void (*interrupt_cleanup)() = nullptr;

// Runs on a thread that Windows starts for the event, while the program's
// own thread goes on; once the cleanup is done, the output lock keeps that
// thread from printing after the colour reset.
BOOL WINAPI on_console_event(DWORD event) {
  int signal_number;
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      signal_number = 2;  // SIGINT, as Ctrl-C is on a POSIX terminal
      break;
    case CTRL_CLOSE_EVENT:
      signal_number = 15;  // SIGTERM: the window is going away
      break;
    default:
      return FALSE;
  }
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (interrupt_cleanup) interrupt_cleanup();
  AcquireSRWLockExclusive(&output_lock);   // never released: the process ends here
  static const char kReset[] = "\033[0m";  // default colours
  write_all(output, kReset, sizeof kReset - 1);
  // The prompt starts a line of its own: after a line feed, the line is
  // wiped of what the console echoed there ("^C").
  if (original.saved) {
    static const char kNewLine[] = "\n";
    static const char kWipeLine[] = "\r\033[K";  // column one, erase to the end of the line
    if (output_ends_line)
      write_all(output, kWipeLine, sizeof kWipeLine - 1);
    else
      write_all(output, kNewLine, sizeof kNewLine - 1);
  }
  platform_console_restore();
  // Like _exit: nothing of the C or C++ runtime runs after the handler.
  TerminateProcess(GetCurrentProcess(), 128 + signal_number);
  return TRUE;
}

}  // namespace

void platform_on_interrupt(void (*cleanup)()) {
  interrupt_cleanup = cleanup;
  SetConsoleCtrlHandler(on_console_event, TRUE);
}

// Nothing to fill: the console goes through the standard handles, which no
// file the program opens can take (see write_all).
void platform_fill_standard_descriptors() {}

void platform_hold_interrupts() {}
void platform_release_interrupts() {}
