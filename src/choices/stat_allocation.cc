#include "choices/stat_allocation.h"

#include <iterator>

#include "avatar/avatar.h"
#include "choices/menu.h"
#include "console/banners.h"
#include "console/cues.h"
#include "console/output.h"

namespace {

struct AttributeRow {
  const char* group_heading;  // the group that starts with this attribute, if any
  const char* colour;         // of the attribute's number, name and value
  const char* description;
};

// clang-format off
// One row per attribute, in record order: option N is attribute N.
constexpr AttributeRow kAttributeRows[] = {
    // group heading, colour, description
    {"\033[1;4;32mPhysical Attributes:\033[0m",
     "\033[92m",
     "   \033[0mDetermines the amount of damage a character can take before dying.\n"},
    {nullptr,
     "\033[32m",
     "   \033[0mHigher number increases the chance of survival when health reaches zero, restoring to 1-5 instead of dying.\n"},
    {nullptr,
     "\033[91m",
     "   \033[0mAffects the amount of physical damage a character can inflict on enemies.\n"},
    {nullptr,
     "\033[93m",
     "   \033[0mInfluences how fast a character can move and how quickly they can act in combat.\n"},
    {nullptr,
     "\033[96m",
     "   \033[0mReduces the amount of physical damage taken from attacks.\n"},
    {nullptr,
     "\033[36m",
     "   \033[0mMitigates specific types of non-physical damage (e.g., fire, poison).\n"},
    {"\033[1;4;33mAgility and Endurance Attributes:\033[0m",
     "\033[93m",
     "   \033[0mDetermines how long a character can sustain physical activity without becoming fatigued.\n"},
    {nullptr,
     "\033[95m",
     "   \033[0mAffects a character's ability to dodge attacks and perform acrobatic moves.\n"},
    {nullptr,
     "\033[93m",
     "   \033[0mInfluences precision, accuracy with ranged weapons, and fine motor skills.\n"},
    {nullptr,
     "\033[34m",
     "   \033[0mEnhances the ability to notice and interpret sensory information (e.g., detecting hidden traps or enemies).\n"},
    {"\033[1;4;34mMagical and Mental Attributes:\033[0m",
     "\033[94m",
     "   \033[0mDetermines the potency of magical abilities and spells.\n"},
    {nullptr,
     "\033[97m",
     "   \033[0mAffects mental resilience, psychic abilities, and resistance to mind-affecting effects.\n"},
    {nullptr,
     "\033[92m",
     "   \033[0mInfluences interactions with NPCs, persuasion, and leadership skills.\n"},
    {nullptr,
     "\033[93m",
     "   \033[0mEnhances supernatural awareness and the ability to sense hidden or magical elements.\n"},
    {nullptr,
     "\033[33m",
     "   \033[0mThe closer the player is to the source, then ALL stats are enhanced.\n"},
};
// clang-format on
static_assert(std::size(kAttributeRows) == attribute_count);

constexpr int kSaveOption = attribute_count + 1;

void spend_point_on(Attribute attribute) {
  // Being close to the source enhances every attribute, itself included.
  if (attribute == Attribute::source_benefactor)
    raise_all_attributes();
  else
    ++avatar_stats[attribute];
}

}  // namespace

void print_attributes_banner() { print_banner(banner_attributes); }

void print_points_left() {
  print_indented("\033[1;32m ================\n");
  print_indented("  \033[1;4;93mPoints left: %d\033[0m", stat_points_left);
  print_newline();
  print_indented("\033[1;32m ================\n");
}

void show_stat_menu() {
  clear_screen();
  print_attributes_banner();
  print_section_rule();
  print_points_left();
  for (int i = 0; i < attribute_count; ++i) {
    const AttributeRow& row = kAttributeRows[i];
    if (row.group_heading) {
      if (i > 0) print_newline();
      print_indented("%s", row.group_heading);
      print_newline();
    }
    // A literal format; the name is the record's own.
    print_indented("%s%d. %s: %d\n\033[0m", row.colour, i + 1, attribute_names[i],
                   avatar_stats.values[i]);
    print_indented("%s", row.description);
  }
  print_indented("===========\n\033[0m");
  print_indented("\033[1;96m16. SAVE\n\033[0m");
  print_points_left();
}

void allocate_stat_points() {
  for (;;) {
    // The line feed reaches the console just before the menu clears it.
    print_newline();
    show_stat_menu();
    print_indented("\033[92mSelect an attribute to allocate points or save for later: \033[0m");

    // The range is tested first, the points second: SAVE never runs out.
    std::optional<int> stat_alloc_choice = read_menu_number();
    if (is_option(stat_alloc_choice, attribute_count)) {
      if (stat_points_left > 0) {
        --stat_points_left;
        spend_point_on(static_cast<Attribute>(*stat_alloc_choice - 1));
        play_cue(cue_point_spent);
        clear_screen();
      } else {
        // The message stands alone on the cleared console while the cue sounds.
        clear_screen();
        reject_entry(Indent::one_space, "\033[31mNo points left to allocate!\n\033[0m");
      }
    } else if (stat_alloc_choice == kSaveOption) {
      print_indented("\033[36mCharacter saved!\n\033[0m");
      return;
    } else {
      clear_screen();
      reject_entry(Indent::one_space,
                   "\033[31mInvalid choice. Please select a number between # 1 - 16\n\n\033[0m");
    }
  }
}
