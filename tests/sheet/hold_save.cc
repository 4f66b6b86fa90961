// Preloaded into the program by the save's signal test: holds the main
// thread inside one step of the save until the test says go, so that the
// test can send the process a signal while it is there.
//
// $HOLD_SAVE_CALL names the step: "openat" (the temporary file has just been
// created), "renameat" (the sheet has just taken its place) or "unlinkat"
// (the temporary file has just been removed after a failed sync, which this
// library then makes fail). Once the call has returned, one byte goes to the
// descriptor $HOLD_SAVE_HELD_FD, and the thread waits for one byte from
// $HOLD_SAVE_GO_FD before it goes on.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {

template <typename Function>
Function real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool holds(const char* call) {
  const char* held = getenv("HOLD_SAVE_CALL");
  return held && strcmp(held, call) == 0;
}

int descriptor(const char* variable) {
  const char* value = getenv(variable);
  return value ? atoi(value) : -1;
}

void hold() {
  char byte = 'h';
  if (write(descriptor("HOLD_SAVE_HELD_FD"), &byte, 1) != 1) return;
  while (read(descriptor("HOLD_SAVE_GO_FD"), &byte, 1) < 0 && errno == EINTR) {
  }
}

bool is_temporary_sheet(const char* name) { return strstr(name, "_stats.txt.") != nullptr; }

}  // namespace

extern "C" int openat(int directory, const char* name, int flags, ...) {
  static auto call = real<int (*)(int, const char*, int, ...)>("openat");
  mode_t mode = 0;
  if (flags & O_CREAT) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, int));
    va_end(arguments);
  }
  int fd = call(directory, name, flags, mode);
  if (fd >= 0 && (flags & O_CREAT) && is_temporary_sheet(name) && holds("openat")) hold();
  return fd;
}

extern "C" int renameat(int from_directory, const char* from, int to_directory, const char* to) {
  static auto call = real<int (*)(int, const char*, int, const char*)>("renameat");
  int result = call(from_directory, from, to_directory, to);
  if (result == 0 && is_temporary_sheet(from) && holds("renameat")) hold();
  return result;
}

extern "C" int fsync(int fd) {
  static auto call = real<int (*)(int)>("fsync");
  if (!holds("unlinkat")) return call(fd);
  errno = EIO;
  return -1;
}

extern "C" int unlinkat(int directory, const char* name, int flags) {
  static auto call = real<int (*)(int, const char*, int)>("unlinkat");
  int result = call(directory, name, flags);
  if (result == 0 && is_temporary_sheet(name) && holds("unlinkat")) hold();
  return result;
}
