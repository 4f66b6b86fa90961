// The tone output of a build without sound: every tone and pause keeps its
// duration in silence, because the pacing of the screens depends on them.
#include "console/pacing.h"
#include "console/tone.h"

namespace {

class SilentToneOutput final : public ToneOutput {
 public:
  void beep(int, int duration_ms) override { clock_.wait(duration_ms); }
  void sleep(int duration_ms) override { clock_.wait(duration_ms); }

 private:
  PacingClock clock_;
};

}  // namespace

ToneOutput& platform_tone_output() {
  static SilentToneOutput output;
  return output;
}

void stop_sound() {}
