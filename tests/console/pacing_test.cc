#include "console/pacing.h"

#include <gtest/gtest.h>

#include <thread>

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

}  // namespace
