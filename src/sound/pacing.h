// Keeps tones and pauses on time.
//
// Every tone and pause advances one shared deadline on a steady clock by its
// duration and then sleeps until it, so that a run of tones keeps time as a
// whole instead of adding up each call's oversleep. When a call comes long
// after the previous wait ended (the player was typing), the chain starts
// afresh; a late wake-up of our own is made up by the next waits instead. An
// output may also start a new chain at will: the silent one does at each cue,
// so that a cue is not cut short by what the one before it overslept, and the
// device's does for a run that comes too late to be heard from its start.
//
// A wait is one call that takes all of its steps (advance, play, sleep, mark
// the end), so no tone output can leave one out: an output that forgot to
// mark a wait's end would start a new chain at every tone and add up every
// overrun, which is how a melody drifts.
#ifndef QUORVANE_SOUND_PACING_H_
#define QUORVANE_SOUND_PACING_H_

#include <chrono>

class PacingClock {
 public:
  using Clock = std::chrono::steady_clock;

  /// Where the clock reads the time and sleeps: the steady clock, or a
  /// test's own.
  class Time {
   public:
    virtual Clock::time_point now() = 0;
    virtual void sleep_until(Clock::time_point deadline) = 0;

   protected:
    ~Time() = default;
  };
  static Time& steady_time();

  explicit PacingClock(Time& time = steady_time()) : time_(time) {}

  /// One tone's or pause's wait: advances the deadline by `duration_ms`,
  /// hands it to `play` (which starts the sound and returns, or blocks while
  /// it sounds), sleeps until the deadline and marks the end of the wait.
  template <typename Play>
  void wait(int duration_ms, Play&& play) {
    Clock::time_point deadline = advance(duration_ms);
    play(deadline);
    time_.sleep_until(deadline);
    wait_ended_ = time_.now();
  }
  /// A wait with nothing to play.
  void wait(int duration_ms) {
    wait(duration_ms, [](Clock::time_point) {});
  }

  /// The next wait starts a new chain from its own time.
  void restart() { deadline_ = {}; }

  /// How far a wait starting now would start past the deadline it chains
  /// on: what the chain has to make up (the program woke late, or was
  /// stopped). Zero when it would start a new chain.
  Clock::duration behind();

 private:
  bool starts_new_chain(Clock::time_point now) const;
  Clock::time_point advance(int duration_ms);

  Time& time_;
  Clock::time_point deadline_{};
  Clock::time_point wait_ended_{};
};

#endif  // QUORVANE_SOUND_PACING_H_
