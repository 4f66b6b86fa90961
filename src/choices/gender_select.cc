#include "choices/gender_select.h"

#include <iterator>

#include "avatar/avatar.h"
#include "choices/menu.h"
#include "choices/names.h"
#include "console/banners.h"
#include "console/cues.h"
#include "console/output.h"

namespace {

using enum Attribute;  // the tables name attributes plainly

// clang-format off
constexpr FramedOption kGenders[] = {
    // label, description, changes, cue
    {"\033[94m1. Male\n\033[0m",
     "\033[97mBuilt for strength and resilience, males excel in physical prowess.\n"
     "Positive attributes include:\033[92m Attack, Endurance, and Mental Affinity.\n"
     "\033[0mHowever, they may struggle with\033[91m Magic and Third Sense abilities.\n"
     "\033[0m",
     {{attack, 5}, {endurance, 8}, {mental_affinity, 10}, {magic, -5}, {third_sense, -3}},
     cue_gender_male},
    {"\033[91m2. Female\n\033[0m",
     "\033[97mFemales are agile and possess strong magical abilities.\n"
     "Positive attributes include:\033[92m Magic, Agility, and Third Sense.\n"
     "\033[0mTheir physical defense and overall\033[91m Health are weaker areas.\n"
     "\033[0m",
     {{magic, 5}, {agility, 8}, {third_sense, 10}, {defense, -5}, {health, -3}},
     cue_gender_female},
    {"\033[95m3. Fae\n\033[0m",
     "\033[97mThe Fae are mystical beings with a strong connection to magic and the spiritual realm.\n"
     "Positive attributes include:\033[92m Third Sense, Resistance, and Magic.\n"
     "\033[0mHowever, they face challenges with\033[91m Health of Will and Communication.\n"
     "\033[0m",
     {{third_sense, 5}, {resistance, 8}, {magic, 10}, {health_of_will, -5}, {communication, -3}},
     cue_gender_fae},
};
// clang-format on
static_assert(std::size(kGenders) == gender_count);

}  // namespace

int choose_character_gender() {
  clear_screen();
  print_banner(banner_avatar_gender);
  print_section_rule();
  // A rejected entry shows the menu again below its message.
  for (;;) {
    print_newline();
    print_plain("\033[92mSelect your gender by typing in either #1 - 3 option.\n\033[0m");
    print_framed_options(kGenders);
    print_plain("Gender Select #: ");

    std::optional<int> entry = read_menu_number();
    if (is_option(entry, gender_count)) {
      const FramedOption& chosen = kGenders[*entry - 1];
      // No line feed: the body structure screen goes on from this line.
      print_plain("\033[33mYou have selected %s\033[0m", getCharacterGender(*entry));
      apply_modifiers(chosen.changes);
      play_cue(chosen.cue);
      return *entry;
    }
    reject_entry(Indent::none, "\033[31mInvalid Gender Choice. Please enter a number.\n\n\033[0m");
  }
}
