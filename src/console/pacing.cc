#include "console/pacing.h"

#include <thread>

namespace {
// A call this late is a new chain: the wait before it was the player's, not
// the oversleep of the previous tone.
constexpr auto kRestartAfter = std::chrono::milliseconds(50);
}  // namespace

PacingClock::Clock::time_point PacingClock::advance(int duration_ms) {
  auto now = Clock::now();
  if (now - deadline_ > kRestartAfter) deadline_ = now;
  if (duration_ms > 0) deadline_ += std::chrono::milliseconds(duration_ms);
  return deadline_;
}

void PacingClock::wait(int duration_ms) { std::this_thread::sleep_until(advance(duration_ms)); }
