#include "console/pacing.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "console/cues.h"
#include "flow/title.h"
#include "test_support.h"

namespace {

using std::chrono::milliseconds;

TEST(PacingTest, BackToBackCallsChainOnOneDeadline) {
  PacingClock clock;
  // Each wait ends at once here; what counts is that the deadlines chain.
  auto first = clock.advance(150);
  clock.wait_ended();
  auto second = clock.advance(200);
  clock.wait_ended();
  auto third = clock.advance(0);
  EXPECT_EQ(second - first, milliseconds(200));
  EXPECT_EQ(third, second);
}

TEST(PacingTest, ACallLongAfterTheLastWaitStartsAFreshChain) {
  PacingClock clock;
  auto first = clock.advance(10);
  clock.wait_ended();
  std::this_thread::sleep_for(milliseconds(100));  // the player typing
  auto second = clock.advance(10);
  EXPECT_GT(second - first, milliseconds(60));
}

TEST(PacingTest, AWaitThatEndedLateIsMadeUpByTheNextOnes) {
  PacingClock clock;
  auto first = clock.advance(10);
  std::this_thread::sleep_for(milliseconds(100));  // woken late
  clock.wait_ended();
  auto second = clock.advance(10);
  EXPECT_EQ(second - first, milliseconds(10));
}

TEST(PacingTest, ARestartedChainCountsFromItsOwnStart) {
  PacingClock clock;
  auto first = clock.advance(150);
  clock.wait_ended();
  clock.restart();  // a new cue, while the last deadline is still ahead
  auto second = clock.advance(100);
  EXPECT_LT(second, first);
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
