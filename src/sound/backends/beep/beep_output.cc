#include "sound/backends/beep/beep_output.h"

#include <algorithm>

namespace {
using std::chrono::milliseconds;
// A longer overrun is a stall of the machine, not the call's habit, and is
// not held against the next tone.
constexpr milliseconds kMostOverrun{50};
}  // namespace

void BeepToneOutput::beep(int frequency_hz, int duration_ms) {
  clock_.wait(duration_ms, [&](PacingClock::Clock::time_point deadline) {
    auto start = time_.now();
    auto asked = std::chrono::duration_cast<milliseconds>(deadline - start - overrun_);
    if (frequency_hz <= 0 || asked <= milliseconds(0)) return;
    beep_(frequency_hz, static_cast<int>(asked.count()));
    auto overrun = time_.now() - (start + asked);
    if (overrun <= kMostOverrun) overrun_ = std::max<PacingClock::Clock::duration>(overrun, {});
  });
}
