/*
 * Runs the gender screen from a table of three framed options (male, female and fae), each with
 * its modifiers and cue. choose_character_gender redraws the prompt and the options after each
 * rejection and reads with read_option, bounded by gender_count. For a valid entry it prints the
 * name from getCharacterGender, applies the modifiers through take_option and returns the code.
 */
#include "choices/gender_select.h"

#include <iterator>

#include "avatar/avatar.h"
#include "choices/cues.h"
#include "choices/menu.h"
#include "choices/names.h"
#include "console/banners.h"
#include "console/output.h"

namespace {

using enum Attribute;  // the tables name attributes plainly

// clang-format off
constexpr FramedOption kGenders[] = {
    // label, description, changes, cue
    {SGR_BRIGHT_BLUE "1. Male\n" SGR_RESET,
     SGR_BRIGHT_WHITE "Built for strength and resilience, males excel in physical prowess.\n"
     "Positive attributes include:" SGR_BONUS " Attack, Endurance, and Mental Affinity.\n"
     SGR_RESET "However, they may struggle with" SGR_PENALTY " Magic and Third Sense abilities.\n"
     SGR_RESET,
     {{attack, 5}, {endurance, 8}, {mental_affinity, 10}, {magic, -5}, {third_sense, -3}},
     cue_gender_male},
    {SGR_BRIGHT_RED "2. Female\n" SGR_RESET,
     SGR_BRIGHT_WHITE "Females are agile and possess strong magical abilities.\n"
     "Positive attributes include:" SGR_BONUS " Magic, Agility, and Third Sense.\n"
     SGR_RESET "Their physical defense and overall" SGR_PENALTY " Health are weaker areas.\n"
     SGR_RESET,
     {{magic, 5}, {agility, 8}, {third_sense, 10}, {defense, -5}, {health, -3}},
     cue_gender_female},
    {SGR_BRIGHT_MAGENTA "3. Fae\n" SGR_RESET,
     SGR_BRIGHT_WHITE "The Fae are mystical beings with a strong connection to magic and the spiritual realm.\n"
     "Positive attributes include:" SGR_BONUS " Third Sense, Resistance, and Magic.\n"
     SGR_RESET "However, they face challenges with" SGR_PENALTY " Health of Will and Communication.\n"
     SGR_RESET,
     {{third_sense, 5}, {resistance, 8}, {magic, 10}, {health_of_will, -5}, {communication, -3}},
     cue_gender_fae},
};
// clang-format on
static_assert(std::size(kGenders) == gender_count);

// What a rejected entry is told.
constexpr Rejection kRejection{
    Indent::none, SGR_ERROR "Invalid Gender Choice. Please enter a number.\n\n" SGR_RESET};

}  // namespace

int choose_character_gender() {
  clear_screen();
  print_banner(banner_avatar_gender);
  print_section_rule();
  // A rejected entry shows the menu again below its message.
  for (;;) {
    print_newline();
    print_plain(SGR_BRIGHT_GREEN
                "Select your gender by typing in either #1 - 3 option.\n" SGR_RESET);
    print_framed_options(kGenders);
    print_plain("Gender Select #: ");

    // A line that is no number and a number outside 1 to 3 both get the same message, printed
    // plainly and followed by the error cue.
    std::optional<int> entry = read_option(gender_count, kRejection);
    if (entry) {
      // Example: entry 3 selects kGenders[2], the fae, giving third sense +5, resistance +8, magic
      // +10, health of will -5 and communication -3.
      const FramedOption& chosen = kGenders[*entry - 1];
      // No line feed: the body structure screen goes on from this line.
      print_plain(SGR_CONFIRMATION "You have selected %s" SGR_RESET, getCharacterGender(*entry));
      take_option(chosen.changes, chosen.cue);
      // The caller gets the code, not the name, after the confirmation is printed and the cue has
      // finished.
      return *entry;
    }
  }
}
