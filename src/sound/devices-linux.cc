// The device APIs of a Linux build: PipeWire's own, where a PipeWire server
// answers (with or without its PulseAudio server); PulseAudio's own, where a
// PulseAudio server answers; ALSA otherwise (a sound card, or a server behind
// one of ALSA's plugins). Without any, the tones keep their time in silence.
// The build lists those whose headers it found (QUORVANE_LINUX_APIS), in
// that order.
#include "sound/device.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>

namespace sound_device {

namespace {
constexpr Open kApis[] = {QUORVANE_LINUX_APIS};
}  // namespace

std::span<const Open> apis() { return kApis; }

// Below the sound server's own threads (PipeWire's run at 83 and 88), above
// every ordinary thread: a busy desktop no longer delays the player's rounds.
// SCHED_RESET_ON_FORK: nothing the program starts inherits it.
void raise_feeding_priority() {
  constexpr int kPriority = 10;
  rlimit limit = {};
  int priority = kPriority;
  if (getrlimit(RLIMIT_RTPRIO, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      limit.rlim_cur > 0)
    priority = std::min(kPriority, static_cast<int>(limit.rlim_cur));
  sched_param parameters = {};
  parameters.sched_priority = priority;
  // Refused (EPERM) where neither the limit nor a capability allows it.
  pthread_setschedparam(pthread_self(), SCHED_FIFO | SCHED_RESET_ON_FORK, &parameters);
}

ToneOutput* fallback_output() { return nullptr; }

}  // namespace sound_device
