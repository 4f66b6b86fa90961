#include "sound/backends/beep/beep_output.h"

#include <gtest/gtest.h>

#include "flow/title.h"
#include "sound/fake_time.h"

namespace {

using std::chrono::milliseconds;
using Clock = PacingClock::Clock;

// A blocking tone call (Windows' Beep) that returns `overrun` after the time
// it was asked for; a negative overrun returns at once.
FakeTime* beep_time = nullptr;
Clock::duration beep_overrun{};
void fake_beep(int, int duration_ms) {
  if (beep_overrun >= Clock::duration{}) beep_time->pass(milliseconds(duration_ms) + beep_overrun);
}

// The title melody's 75 tones and 7 rests, from its first tone to the end of
// its last rest.
constexpr double kMelodyMs = 14'750;

double melody_ms_through(ToneOutput& output) {
  double start = beep_time->elapsed_ms();
  output.play(title_melody());
  return beep_time->elapsed_ms() - start;
}

TEST(BeepOutputTest, AMelodyOfBlockingBeepsKeepsTimeWhateverTheCallDoes) {
  const struct {
    const char* call;
    Clock::duration overrun;
  } kCalls[] = {
      {"returns on time", {}},
      {"overruns by 3 ms", milliseconds(3)},
      {"overruns by 12.5 ms", std::chrono::microseconds(12'500)},
      {"returns at once", milliseconds(-1)},
  };
  for (const auto& [call, overrun] : kCalls) {
    FakeTime time;
    beep_time = &time;
    beep_overrun = overrun;
    BeepToneOutput output(fake_beep, time);
    EXPECT_NEAR(melody_ms_through(output), kMelodyMs, 2) << "a Beep that " << call;
  }
}

}  // namespace
