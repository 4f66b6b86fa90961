/*
 * Defines the one avatar record and stat_points_left, with the tables behind them; static_asserts
 * tie the names and the baseline to attribute_count. Resetting copies the baseline and gives back
 * all twelve points, while clearing zeroes every attribute.
 */
#include "avatar/avatar.h"

#include <algorithm>
#include <iterator>

const char* const attribute_names[] = {
    "Health",     "Health of Will",  "Attack",        "Speed",       "Defense",
    "Resistance", "Endurance",       "Agility",       "Dexterity",   "Perception",
    "Magic",      "Mental Affinity", "Communication", "Third Sense", "Source Benefactor",
};
static_assert(std::size(attribute_names) == attribute_count);

namespace {
// What the height screen restores, in record order.
constexpr int kBaseline[] = {5, 0, 1, 10, 1, 0, 1, 0, 0, 0, 0, 3, 0, 0, 0};
static_assert(std::size(kBaseline) == attribute_count);
constexpr int kStartingPoints = 12;
}  // namespace

AvatarStats avatar_stats;
int stat_points_left = kStartingPoints;

void reset_avatar_stats() {
  std::copy(std::begin(kBaseline), std::end(kBaseline), avatar_stats.values.begin());
  stat_points_left = kStartingPoints;
}

void apply_modifiers(const Modifiers& modifiers) {
  // Nothing clamps here: repeated entries for one attribute each add, and values may drop below
  // zero, e.g. the baseline Speed of 10 plus Muscle Built's -10 gives 0.
  for (const Modifier& modifier : modifiers) avatar_stats[modifier.attribute] += modifier.amount;
}

void raise_all_attributes() {
  for (int& value : avatar_stats.values) ++value;
}

void clear_avatar_record() {
  avatar_stats = AvatarStats{};
  stat_points_left = kStartingPoints;
}
