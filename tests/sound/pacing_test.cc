/*
 * Tests PacingClock on FakeTime: back-to-back waits chain on one deadline, so an oversleep or a
 * slow callback is made up by the next waits, while a long gap or restart() begins a fresh chain.
 * RunLog then checks that each cue and the title melody arrive as one play() run.
 */
#include "sound/pacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "choices/cues.h"
#include "flow/title.h"
#include "sound/fake_time.h"
#include "test_support.h"

namespace {

using std::chrono::milliseconds;
using Clock = PacingClock::Clock;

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
  // Deadlines chain: waits of 150 then 200 put the second deadline 200 ms after the first, a zero
  // wait keeps it, and fake time ends at 350.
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
  // The first deadline is at 10 ms, the gap takes time to 110, and the fresh chain's deadline
  // lands at 120.
  EXPECT_EQ(second - first, milliseconds(110));
}

TEST(PacingTest, AnOverrunIsMadeUpByTheNextWaits) {
  FakeTime time;
  PacingClock clock(time);
  clock.wait(10, [&](Clock::time_point) { time.pass(milliseconds(40)); });
  auto second = wait_for(clock, 10);
  auto third = wait_for(clock, 40);
  // The chained deadlines are at 20 and 60 ms: the callback's overrun to 40 swallows the second
  // wait, and the third still ends at 60.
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
  // Chained, the 100 ms wait would end at 250; restarted, it counts from 180 and ends at 280.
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
  // The leading 200 is logged outside any play() call, before the melody's single run.
  EXPECT_TRUE(runs.log.starts_with("200 | 150 150 150 200 ")) << runs.log;
}

}  // namespace
