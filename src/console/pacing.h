// Keeps tones and pauses on time.
//
// Every tone and pause advances one shared deadline on a steady clock by its
// duration and then sleeps until it, so that a run of tones keeps time as a
// whole instead of adding up each call's oversleep. A new run (a cue, the
// title music) starts afresh, so that it is not cut short by what the last
// one overslept; so does a call that comes long after the last deadline.
#ifndef QUORVANE_CONSOLE_PACING_H_
#define QUORVANE_CONSOLE_PACING_H_

#include <chrono>

class PacingClock {
 public:
  using Clock = std::chrono::steady_clock;

  /// Advances the deadline by `duration_ms` and returns it, without waiting.
  Clock::time_point advance(int duration_ms);

  /// Advances the deadline by `duration_ms` and sleeps until it.
  void wait(int duration_ms);

  /// The next call starts a new chain from its own time.
  void restart() { deadline_ = {}; }

 private:
  Clock::time_point deadline_{};
};

#endif  // QUORVANE_CONSOLE_PACING_H_
