#include "avatar/avatar.h"

const char* const attribute_names[attribute_count] = {
    "Health",     "Health of Will",  "Attack",        "Speed",       "Defense",
    "Resistance", "Endurance",       "Agility",       "Dexterity",   "Perception",
    "Magic",      "Mental Affinity", "Communication", "Third Sense", "Source Benefactor",
};

namespace {
// What the height screen restores, in record order.
constexpr std::array<int, attribute_count> kBaseline = {5, 0, 1, 10, 1, 0, 1, 0,
                                                        0, 0, 0, 3,  0, 0, 0};
constexpr int kStartingPoints = 12;
}  // namespace

AvatarStats avatar_stats;
int stat_points_left = kStartingPoints;

void reset_avatar_stats() {
  avatar_stats.values = kBaseline;
  stat_points_left = kStartingPoints;
}

void apply_modifiers(const Modifiers& modifiers) {
  for (const Modifier& modifier : modifiers) avatar_stats[modifier.attribute] += modifier.amount;
}

void raise_all_attributes() {
  for (int& value : avatar_stats.values) ++value;
}

void clear_avatar_record() {
  avatar_stats = AvatarStats{};
  stat_points_left = kStartingPoints;
}
