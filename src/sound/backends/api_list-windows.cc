// The device API of a Windows build: WASAPI, and where no endpoint opens
// (no audio device, or its service is not running), Beep, the system's own
// tone call.
#include <windows.h>

#include "sound/backends/beep/beep_output.h"
#include "sound/device.h"

namespace sound_device {

namespace {
constexpr Open kApis[] = {open_wasapi};

void beep_on_speakers(int frequency_hz, int duration_ms) {
  Beep(static_cast<DWORD>(frequency_hz), static_cast<DWORD>(duration_ms));
}
}  // namespace

std::span<const Open> apis() { return kApis; }

ToneOutput* fallback_output() {
  static BeepToneOutput output(beep_on_speakers);
  return &output;
}

}  // namespace sound_device
