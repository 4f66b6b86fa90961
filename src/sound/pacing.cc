#include "sound/pacing.h"

#include <thread>

namespace {
// A call this long after the previous wait ended starts a new chain: the
// time in between was the player's, not the tones'.
constexpr auto kRestartAfter = std::chrono::milliseconds(50);

class SteadyTime final : public PacingClock::Time {
 public:
  PacingClock::Clock::time_point now() override { return PacingClock::Clock::now(); }
  void sleep_until(PacingClock::Clock::time_point deadline) override {
    std::this_thread::sleep_until(deadline);
  }
};
}  // namespace

PacingClock::Time& PacingClock::steady_time() {
  static SteadyTime time;
  return time;
}

PacingClock::Clock::time_point PacingClock::advance(int duration_ms) {
  auto now = time_.now();
  if (now - wait_ended_ > kRestartAfter || now - deadline_ > std::chrono::seconds(1))
    deadline_ = now;
  if (duration_ms > 0) deadline_ += std::chrono::milliseconds(duration_ms);
  return deadline_;
}
