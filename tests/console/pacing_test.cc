#include "console/pacing.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using std::chrono::milliseconds;

TEST(PacingTest, BackToBackCallsChainOnOneDeadline) {
  PacingClock clock;
  auto first = clock.advance(150);
  auto second = clock.advance(200);
  auto third = clock.advance(0);
  EXPECT_EQ(second - first, milliseconds(200));
  EXPECT_EQ(third, second);
}

TEST(PacingTest, ALateCallStartsAFreshChain) {
  PacingClock clock;
  auto first = clock.advance(10);
  std::this_thread::sleep_for(milliseconds(100));  // the player typing
  auto second = clock.advance(10);
  EXPECT_GT(second - first, milliseconds(60));
}

}  // namespace
