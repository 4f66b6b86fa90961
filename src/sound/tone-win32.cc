// The tone output of Windows: each tone through Beep, the system's own tone
// call, kept on the shared pacing deadline whatever Beep does (beep_output.h).
#include <windows.h>

#include "sound/beep_output.h"

namespace {

void beep_on_speakers(int frequency_hz, int duration_ms) {
  Beep(static_cast<DWORD>(frequency_hz), static_cast<DWORD>(duration_ms));
}

class WindowsToneOutput final : public BeepToneOutput {
 public:
  // The default timer tick of 15.6 ms would let each short tone stray by
  // most of a tick; a 1 ms tick keeps every tone close to its deadline.
  WindowsToneOutput() : BeepToneOutput(beep_on_speakers) { timeBeginPeriod(1); }
  ~WindowsToneOutput() override { timeEndPeriod(1); }
};

}  // namespace

ToneOutput& platform_tone_output() {
  static WindowsToneOutput output;
  return output;
}

// Each Beep has ended when it returns: nothing is left to be heard out.
void finish_sound() {}

// Beep offers no way to cut a tone short: a sounding tone (half a second at
// the most) runs out on its own while the interrupted program ends.
void stop_sound() {}
