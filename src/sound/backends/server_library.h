// What the back ends that reach a sound server through its own client
// library (pipewire/pipewire.cc, pulse/pulse.cc) share: the library is loaded
// at run time, and only where the server's socket is there.
#ifndef QUORVANE_SOUND_BACKENDS_SERVER_LIBRARY_H_
#define QUORVANE_SOUND_BACKENDS_SERVER_LIBRARY_H_

#include <dlfcn.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>

namespace sound_device {

/// The longest the player's thread waits for a server to take the stream on,
/// per step of opening it: one that was stopped, or is still starting, is
/// tried again on the next retry.
inline constexpr std::chrono::milliseconds kConnectWait{300};

/// Sets `function` to the library's function `name`; false where it has none.
template <typename Function>
bool look_up(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

/// Whether the version that a client library reports of itself ("0.3.65",
/// "16.1") is `major`.`minor`.`micro` or later. The library loaded may be
/// older than the headers the program was built with: what it lacks must not
/// be called, nor read from its structures.
inline bool version_at_least(const char* version, int major, int minor, int micro) {
  int have[3] = {0, 0, 0};
  if (!version || std::sscanf(version, "%d.%d.%d", &have[0], &have[1], &have[2]) < 1) return false;
  const int want[3] = {major, minor, micro};
  for (int i = 0; i < 3; ++i)
    if (have[i] != want[i]) return have[i] > want[i];
  return true;
}

/// Whether `path` is a socket: where a server listens, or listened last.
inline bool is_socket(const char* path) {
  struct stat status;
  return stat(path, &status) == 0 && S_ISSOCK(status.st_mode);
}

}  // namespace sound_device

#endif  // QUORVANE_SOUND_BACKENDS_SERVER_LIBRARY_H_
