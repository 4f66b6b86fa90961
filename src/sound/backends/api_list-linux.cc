// The device APIs of a Linux build: PipeWire's own, where a PipeWire server
// answers (with or without its PulseAudio server); PulseAudio's own, where a
// PulseAudio server answers; ALSA otherwise (a sound card, or a server behind
// one of ALSA's plugins). Without any, the tones keep their time in silence.
// The build lists those whose headers it found (QUORVANE_LINUX_APIS), in
// that order.
#include "sound/device.h"

namespace sound_device {

namespace {
constexpr Open kApis[] = {QUORVANE_LINUX_APIS};
}  // namespace

std::span<const Open> apis() { return kApis; }

ToneOutput* fallback_output() { return nullptr; }

}  // namespace sound_device
