#include "sound/pacing.h"

#include <algorithm>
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

bool PacingClock::starts_new_chain(Clock::time_point now) const {
  return now - wait_ended_ > kRestartAfter || now - deadline_ > std::chrono::seconds(1);
}

PacingClock::Clock::duration PacingClock::behind() {
  auto now = time_.now();
  if (starts_new_chain(now)) return {};
  return std::max(now - deadline_, Clock::duration{});
}

PacingClock::Clock::time_point PacingClock::advance(int duration_ms) {
  auto now = time_.now();
  if (starts_new_chain(now)) deadline_ = now;
  if (duration_ms > 0) deadline_ += std::chrono::milliseconds(duration_ms);
  return deadline_;
}
