// Time that passes only when a test says so, for the pacing clock.
#ifndef QUORVANE_TESTS_SOUND_FAKE_TIME_H_
#define QUORVANE_TESTS_SOUND_FAKE_TIME_H_

#include <algorithm>
#include <chrono>

#include "sound/pacing.h"

// A sleep ends at its deadline (plus `late_wake`); a sounding tone takes what
// the fake call makes it take.
class FakeTime final : public PacingClock::Time {
 public:
  using Clock = PacingClock::Clock;

  Clock::time_point now() override { return now_; }
  void sleep_until(Clock::time_point deadline) override {
    now_ = std::max(now_, deadline) + late_wake;
  }
  void pass(Clock::duration duration) { now_ += duration; }
  double elapsed_ms() const {
    return std::chrono::duration<double, std::milli>(now_ - start_).count();
  }

  Clock::duration late_wake{};

 private:
  const Clock::time_point start_ = Clock::time_point{} + std::chrono::hours(1);
  Clock::time_point now_ = start_;
};

#endif  // QUORVANE_TESTS_SOUND_FAKE_TIME_H_
