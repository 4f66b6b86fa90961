// A tone output over a platform call that blocks while its tone sounds, such
// as Windows' Beep.
//
// Such a call may return late (it opens the sound device each time) or at
// once (there is no device, or Wine). Each tone therefore asks the call for
// the time left until its deadline, less what the call overran last time,
// and the pacing clock then sleeps out whatever is left: a late return is
// made up by the next tone instead of delaying every tone after it.
#ifndef QUORVANE_SOUND_BACKENDS_BEEP_BEEP_OUTPUT_H_
#define QUORVANE_SOUND_BACKENDS_BEEP_BEEP_OUTPUT_H_

#include "sound/pacing.h"
#include "sound/tone.h"

class BeepToneOutput : public ToneOutput {
 public:
  /// Plays one tone and returns when it has ended, or earlier.
  using Beep = void (*)(int frequency_hz, int duration_ms);

  explicit BeepToneOutput(Beep beep, PacingClock::Time& time = PacingClock::steady_time())
      : beep_(beep), time_(time), clock_(time) {}

  void beep(int frequency_hz, int duration_ms) override;
  void sleep(int duration_ms) override { clock_.wait(duration_ms); }

 private:
  Beep beep_;
  PacingClock::Time& time_;
  PacingClock clock_;
  // How much later than asked the last call returned (never negative).
  PacingClock::Clock::duration overrun_{};
};

#endif  // QUORVANE_SOUND_BACKENDS_BEEP_BEEP_OUTPUT_H_
