// The tone output of Windows: each tone through Beep, the system's own tone
// call. Beep may come back before the tone's time is up (it does at once
// where there is no sound device, and under Wine), so every tone is followed
// by a sleep until the shared deadline, which keeps the durations and the
// pacing of the screens whatever Beep did.
#include <windows.h>

#include <thread>

#include "console/pacing.h"
#include "console/tone.h"

namespace {

class WindowsToneOutput final : public ToneOutput {
 public:
  // The default timer tick of 15.6 ms would let each short tone stray by
  // most of a tick; a 1 ms tick keeps every tone close to its deadline.
  WindowsToneOutput() { timeBeginPeriod(1); }
  ~WindowsToneOutput() override { timeEndPeriod(1); }

  void beep(int frequency_hz, int duration_ms) override {
    PacingClock::Clock::time_point deadline = clock_.advance(duration_ms);
    if (duration_ms > 0) Beep(static_cast<DWORD>(frequency_hz), static_cast<DWORD>(duration_ms));
    std::this_thread::sleep_until(deadline);
  }
  void sleep(int duration_ms) override { clock_.wait(duration_ms); }

 private:
  PacingClock clock_;
};

}  // namespace

ToneOutput& platform_tone_output() {
  static WindowsToneOutput output;
  return output;
}

// Beep offers no way to cut a tone short: a sounding tone (half a second at
// the most) runs out on its own while the interrupted program ends.
void stop_sound() {}
