// The tone output of a build without sound: every tone and pause keeps its
// duration in silence, because the pacing of the screens depends on them.
#include "sound/pacing.h"
#include "sound/tone.h"

namespace {

class SilentToneOutput final : public ToneOutput {
 public:
  void beep(int, int duration_ms) override { clock_.wait(duration_ms); }
  void sleep(int duration_ms) override { clock_.wait(duration_ms); }
  // Nothing happens between the tones of a silent run, so it is one wait for
  // their sum: exact to the end, and one wake-up instead of one per tone.
  // A run starts from its own time, not from where the last one ended.
  void play(std::span<const Tone> tones) override {
    int total_ms = 0;
    for (const Tone& tone : tones) total_ms += tone.duration_ms;
    clock_.restart();
    clock_.wait(total_ms);
  }

 private:
  PacingClock clock_;
};

}  // namespace

ToneOutput& platform_tone_output() {
  static SilentToneOutput output;
  return output;
}

void finish_sound() {}

void stop_sound() {}
