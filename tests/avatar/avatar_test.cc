/*
 * Checks the shared avatar state: reset's fixed baseline and 12 points, modifiers summed in order
 * with no clamping, a raise of every attribute, and names indexed by attribute.
 */
#include "avatar/avatar.h"

#include <gtest/gtest.h>

namespace {

using enum Attribute;

TEST(AvatarTest, ResetAssignsTheBaselineAndTwelvePoints) {
  avatar_stats.values.fill(-40);
  stat_points_left = 3;
  reset_avatar_stats();
  EXPECT_EQ(avatar_stats.values,
            (std::array<int, attribute_count>{5, 0, 1, 10, 1, 0, 1, 0, 0, 0, 0, 3, 0, 0, 0}));
  EXPECT_EQ(stat_points_left, 12);
}

TEST(AvatarTest, ModifiersAddInOrderWithoutBounds) {
  reset_avatar_stats();
  // From baselines of 0, 10 and 1: magic -30 then +5 gives -25, speed -12 gives -2, and endurance
  // +34 gives 35.
  apply_modifiers({{magic, -30}, {speed, -12}, {endurance, 34}, {magic, 5}});
  EXPECT_EQ(avatar_stats[magic], -25);
  EXPECT_EQ(avatar_stats[speed], -2);
  EXPECT_EQ(avatar_stats[endurance], 35);
  EXPECT_EQ(avatar_stats[health], 5);
  raise_all_attributes();
  EXPECT_EQ(avatar_stats[magic], -24);
  EXPECT_EQ(avatar_stats[source_benefactor], 1);
}

TEST(AvatarTest, NamesFollowRecordOrder) {
  EXPECT_STREQ(attribute_names[static_cast<int>(health_of_will)], "Health of Will");
  EXPECT_STREQ(attribute_names[static_cast<int>(source_benefactor)], "Source Benefactor");
}

}  // namespace
