// The device APIs of a Linux build: PulseAudio's own, where a PulseAudio
// server answers, and ALSA otherwise (a sound card; PipeWire, through its own
// ALSA plugin or ALSA's pulse plugin). Without either, the tones keep their
// time in silence.
#include "sound/device.h"

namespace sound_device {

namespace {
constexpr Open kApis[] = {open_pulse, open_alsa};
}  // namespace

std::span<const Open> apis() { return kApis; }

ToneOutput* fallback_output() { return nullptr; }

}  // namespace sound_device
