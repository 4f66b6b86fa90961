// For a child process that is to play through ALSA alone, configured by one
// file: no sound server answers it, whatever the machine runs.
#ifndef QUORVANE_TESTS_SOUND_ALSA_ONLY_H_
#define QUORVANE_TESTS_SOUND_ALSA_ONLY_H_

#include <stdlib.h>

/// Has ALSA read its whole configuration from `alsa_config_path` (/dev/null:
/// no device at all) and points PulseAudio's and PipeWire's clients at
/// sockets that do not exist. Called in the child, before its first sound.
inline void use_alsa_only(const char* alsa_config_path) {
  setenv("ALSA_CONFIG_PATH", alsa_config_path, 1);
  setenv("PULSE_SERVER", "unix:/nonexistent/pulse", 1);
  setenv("PIPEWIRE_REMOTE", "/nonexistent/pipewire", 1);
}

#endif  // QUORVANE_TESTS_SOUND_ALSA_ONLY_H_
