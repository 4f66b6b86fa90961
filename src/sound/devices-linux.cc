// The device APIs of a Linux build: PulseAudio's own, where a PulseAudio or
// PipeWire server answers, and ALSA otherwise (a sound card, or PipeWire
// through its ALSA plugin where no PulseAudio server runs). Without either,
// the tones keep their time in silence.
#include "sound/device.h"

namespace sound_device {

namespace {
constexpr Open kApis[] = {open_pulse, open_alsa};
}  // namespace

std::span<const Open> apis() { return kApis; }

ToneOutput* fallback_output() { return nullptr; }

}  // namespace sound_device
