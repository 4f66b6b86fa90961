#include "sound/pacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "choices/cues.h"
#include "flow/title.h"
#include "sound/beep_output.h"
#include "test_support.h"

namespace {

using std::chrono::milliseconds;
using Clock = PacingClock::Clock;

// Time that passes only when the test says so: a sleep ends at its deadline
// (plus `late_wake`), a sounding tone takes what the fake call makes it take.
class FakeTime final : public PacingClock::Time {
 public:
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

// The deadline a wait was given.
Clock::time_point wait_for(PacingClock& clock, int duration_ms) {
  Clock::time_point deadline;
  clock.wait(duration_ms, [&](Clock::time_point given) { deadline = given; });
  return deadline;
}

TEST(PacingTest, BackToBackWaitsChainOnOneDeadline) {
  FakeTime time;
  PacingClock clock(time);
  auto first = wait_for(clock, 150);
  auto second = wait_for(clock, 200);
  auto third = wait_for(clock, 0);
  EXPECT_EQ(second - first, milliseconds(200));
  EXPECT_EQ(third, second);
  EXPECT_EQ(time.elapsed_ms(), 350);
}

TEST(PacingTest, AWaitLongAfterTheLastOneStartsAFreshChain) {
  FakeTime time;
  PacingClock clock(time);
  auto first = wait_for(clock, 10);
  time.pass(milliseconds(100));  // the player typing
  auto second = wait_for(clock, 10);
  EXPECT_EQ(second - first, milliseconds(110));
}

TEST(PacingTest, AnOverrunIsMadeUpByTheNextWaits) {
  FakeTime time;
  PacingClock clock(time);
  clock.wait(10, [&](Clock::time_point) { time.pass(milliseconds(40)); });
  auto second = wait_for(clock, 10);
  auto third = wait_for(clock, 40);
  EXPECT_EQ(third - second, milliseconds(40));
  EXPECT_EQ(time.elapsed_ms(), 60);
}

TEST(PacingTest, ARestartedChainCountsFromItsOwnStart) {
  FakeTime time;
  PacingClock clock(time);
  time.late_wake = milliseconds(30);
  clock.wait(150);
  time.late_wake = {};
  clock.restart();  // a new cue: not shortened by what the last one overslept
  clock.wait(100);
  EXPECT_EQ(time.elapsed_ms(), 150 + 30 + 100);
}

TEST(PacingTest, BehindTellsHowLateAWaitWouldStartOnItsChain) {
  FakeTime time;
  PacingClock clock(time);
  EXPECT_EQ(clock.behind(), Clock::duration{});  // no chain yet
  time.late_wake = milliseconds(30);
  clock.wait(100);
  EXPECT_EQ(clock.behind(), milliseconds(30));
  time.pass(milliseconds(30));  // held up: still on the chain
  EXPECT_EQ(clock.behind(), milliseconds(60));
  time.pass(milliseconds(100));  // the player typing: a new chain
  EXPECT_EQ(clock.behind(), Clock::duration{});
}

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

TEST(PacingTest, AMelodyOfBlockingBeepsKeepsTimeWhateverTheCallDoes) {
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

// Notes where each run of tones starts ("|") and how long each tone is.
class RunLog final : public ToneOutput {
 public:
  void beep(int, int duration_ms) override { log += std::to_string(duration_ms) + " "; }
  void sleep(int duration_ms) override { log += std::to_string(duration_ms) + " "; }
  void play(std::span<const Tone> tones) override {
    log += "| ";
    ToneOutput::play(tones);
  }
  std::string log;
};

class ToneRunTest : public ConsoleTest {};

TEST_F(ToneRunTest, EachCueAndTheTitleMelodyArePlayedAsOneRun) {
  RunLog runs;
  set_tone_output(&runs);
  play_cue(cue_class_tribalist);
  play_cue(cue_point_spent);
  EXPECT_EQ(runs.log, "| 250 150 250 | 100 100 150 200 ");

  runs.log.clear();
  play_intro();
  EXPECT_EQ(count_of(runs.log, "|"), 1);
  EXPECT_TRUE(runs.log.starts_with("200 | 150 150 150 200 ")) << runs.log;
}

}  // namespace
