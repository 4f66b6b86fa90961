#include "choices/stat_allocation.h"

#include <iterator>

#include "avatar/avatar.h"
#include "choices/cues.h"
#include "choices/menu.h"
#include "console/banners.h"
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
    {SGR_HEADING_GREEN "Physical Attributes:" SGR_RESET, SGR_BRIGHT_GREEN,
     "   " SGR_RESET "Determines the amount of damage a character can take before dying.\n"},
    {nullptr, SGR_GREEN,
     "   " SGR_RESET "Higher number increases the chance of survival when health reaches zero, restoring to 1-5 instead of dying.\n"},
    {nullptr, SGR_BRIGHT_RED,
     "   " SGR_RESET "Affects the amount of physical damage a character can inflict on enemies.\n"},
    {nullptr, SGR_BRIGHT_YELLOW,
     "   " SGR_RESET "Influences how fast a character can move and how quickly they can act in combat.\n"},
    {nullptr, SGR_BRIGHT_CYAN,
     "   " SGR_RESET "Reduces the amount of physical damage taken from attacks.\n"},
    {nullptr, SGR_CYAN,
     "   " SGR_RESET "Mitigates specific types of non-physical damage (e.g., fire, poison).\n"},
    {SGR_HEADING_YELLOW "Agility and Endurance Attributes:" SGR_RESET, SGR_BRIGHT_YELLOW,
     "   " SGR_RESET "Determines how long a character can sustain physical activity without becoming fatigued.\n"},
    {nullptr, SGR_BRIGHT_MAGENTA,
     "   " SGR_RESET "Affects a character's ability to dodge attacks and perform acrobatic moves.\n"},
    {nullptr, SGR_BRIGHT_YELLOW,
     "   " SGR_RESET "Influences precision, accuracy with ranged weapons, and fine motor skills.\n"},
    {nullptr, SGR_BLUE,
     "   " SGR_RESET "Enhances the ability to notice and interpret sensory information (e.g., detecting hidden traps or enemies).\n"},
    {SGR_HEADING_BLUE "Magical and Mental Attributes:" SGR_RESET, SGR_BRIGHT_BLUE,
     "   " SGR_RESET "Determines the potency of magical abilities and spells.\n"},
    {nullptr, SGR_BRIGHT_WHITE,
     "   " SGR_RESET "Affects mental resilience, psychic abilities, and resistance to mind-affecting effects.\n"},
    {nullptr, SGR_BRIGHT_GREEN,
     "   " SGR_RESET "Influences interactions with NPCs, persuasion, and leadership skills.\n"},
    {nullptr, SGR_BRIGHT_YELLOW,
     "   " SGR_RESET "Enhances supernatural awareness and the ability to sense hidden or magical elements.\n"},
    {nullptr, SGR_YELLOW,
     "   " SGR_RESET "The closer the player is to the source, then ALL stats are enhanced.\n"},
};
// clang-format on
static_assert(std::size(kAttributeRows) == attribute_count);

constexpr int kSaveOption = attribute_count + 1;
// The menu's last line and its error message name SAVE's number as text.
#define SAVE_OPTION_TEXT "16"
static_assert(kSaveOption == 16, "SAVE_OPTION_TEXT names SAVE's number");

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
  print_indented(SGR_BOLD_GREEN " ================\n");
  print_indented("  " SGR_HEADING_BRIGHT_YELLOW "Points left: %d" SGR_RESET, stat_points_left);
  print_newline();
  print_indented(SGR_BOLD_GREEN " ================\n");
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
    print_indented("%s%d. %s: %d\n" SGR_RESET, row.colour, i + 1, attribute_names[i],
                   avatar_stats.values[i]);
    print_indented("%s", row.description);
  }
  print_indented("===========\n" SGR_RESET);
  print_indented(SGR_BOLD_BRIGHT_CYAN SAVE_OPTION_TEXT ". SAVE\n" SGR_RESET);
  print_points_left();
}

void allocate_stat_points() {
  for (;;) {
    // The line feed reaches the console just before the menu clears it.
    print_newline();
    show_stat_menu();
    print_indented(SGR_BRIGHT_GREEN
                   "Select an attribute to allocate points or save for later: " SGR_RESET);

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
        reject_entry(Indent::one_space, SGR_ERROR "No points left to allocate!\n" SGR_RESET);
      }
    } else if (stat_alloc_choice == kSaveOption) {
      print_indented(SGR_CYAN "Character saved!\n" SGR_RESET);
      return;
    } else {
      clear_screen();
      reject_entry(Indent::one_space, SGR_ERROR
                   "Invalid choice. Please select a number between # 1 - " SAVE_OPTION_TEXT
                   "\n\n" SGR_RESET);
    }
  }
}
