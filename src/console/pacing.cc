#include "console/pacing.h"

#include <thread>

namespace {
// A call this long after the previous wait ended starts a new chain: the
// time in between was the player's, not the tones'.
constexpr auto kRestartAfter = std::chrono::milliseconds(50);
}  // namespace

PacingClock::Clock::time_point PacingClock::advance(int duration_ms) {
  auto now = Clock::now();
  if (now - wait_ended_ > kRestartAfter || now - deadline_ > std::chrono::seconds(1))
    deadline_ = now;
  if (duration_ms > 0) deadline_ += std::chrono::milliseconds(duration_ms);
  return deadline_;
}

void PacingClock::wait(int duration_ms) {
  std::this_thread::sleep_until(advance(duration_ms));
  wait_ended();
}
