// Keeps tones and pauses on time.
//
// Every tone and pause advances one shared deadline on a steady clock by its
// duration and then sleeps until it, so that a run of tones keeps time as a
// whole instead of adding up each call's oversleep. When a call comes long
// after the previous wait ended (the player was typing), the chain starts
// afresh; a late wake-up of our own is made up by the next waits instead. An
// output may also start a new chain at will: the silent one does at each cue,
// so that a cue is not cut short by what the one before it overslept.
#ifndef QUORVANE_CONSOLE_PACING_H_
#define QUORVANE_CONSOLE_PACING_H_

#include <chrono>

class PacingClock {
 public:
  using Clock = std::chrono::steady_clock;

  /// Advances the deadline by `duration_ms` and returns it, without waiting.
  Clock::time_point advance(int duration_ms);

  /// Tells the clock that the caller's wait for the deadline has ended.
  void wait_ended() { wait_ended_ = Clock::now(); }

  /// Advances the deadline by `duration_ms` and sleeps until it.
  void wait(int duration_ms);

  /// The next call starts a new chain from its own time.
  void restart() { deadline_ = {}; }

 private:
  Clock::time_point deadline_{};
  Clock::time_point wait_ended_{};
};

#endif  // QUORVANE_CONSOLE_PACING_H_
