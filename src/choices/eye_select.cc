/*
 * Runs the eye structure screen from a table of five options, each holding its menu text, its
 * confirmation line and the attribute modifiers it brings. choose_eye_structure prints every
 * option's text and reads a number with read_option. On a valid entry it prints that option's
 * confirmation, applies its modifiers with the one shared cue_eye_selected, and returns the code 1
 * to 5. The static_assert keeps the table's length equal to eye_count, the upper bound read_option
 * checks. A rejected entry prints its message and lists the options again without clearing, and an
 * end of input leaves as InputEnded.
 */
#include "choices/eye_select.h"

#include <iterator>

#include "avatar/avatar.h"
#include "choices/cues.h"
#include "choices/menu.h"
#include "choices/names.h"
#include "console/banners.h"
#include "console/output.h"

namespace {

// Unlike FramedOption, this holds no cue, since every eye option sounds the same one; instead it
// adds a confirmation line of its own.
struct EyeOption {
  const char* text;          // through print_indented, one literal per option
  const char* confirmation;  // printed plainly
  // Added to the record through take_option, and only for the chosen option.
  Modifiers changes;
};

using enum Attribute;  // the tables name attributes plainly

// clang-format off
constexpr EyeOption kEyes[] = {
    // text, confirmation, changes
    {SGR_BRIGHT_WHITE "1. Tired Eyes\n"
     "--------------------\n"
     "Eyes that show signs of fatigue, indicating a life of struggle and endurance.\n"
     "Positive attributes include:" SGR_BONUS " Endurance and Mental Affinity.\n"
     SGR_RESET "However, they may struggle with" SGR_PENALTY " Speed and Agility.\n"
     SGR_RESET,
     SGR_CONFIRMATION "You have selected Tired Eyes." SGR_RESET "\n",
     {{endurance, 12}, {mental_affinity, 7}, {speed, -6}, {agility, -5}}},
    {SGR_BRIGHT_WHITE "2. Normal Eyes\n"
     "--------------------\n"
     "Eyes that are balanced, reflecting a well-rounded character.\n"
     "Positive attributes include:" SGR_BONUS " Perception and Dexterity.\n"
     SGR_RESET "However, they may struggle with" SGR_PENALTY " Magic and Mental Affinity.\n"
     SGR_RESET,
     SGR_CONFIRMATION "You have selected Normal Eyes." SGR_RESET "\n",
     {{perception, 10}, {dexterity, 8}, {magic, -4}, {mental_affinity, -3}}},
    {SGR_BRIGHT_WHITE "3. Sharp Eyes\n"
     "--------------------\n"
     "Keen and observant eyes, capable of noticing even the smallest details.\n"
     "Positive attributes include:" SGR_BONUS " Perception and Agility.\n"
     SGR_RESET "However, they may struggle with" SGR_PENALTY " Endurance and Communication.\n"
     SGR_RESET,
     SGR_CONFIRMATION "You have selected Sharp Eyes." SGR_RESET "\n",
     {{perception, 12}, {agility, 7}, {endurance, -5}, {communication, -5}}},
    {SGR_BRIGHT_WHITE "4. Glowing Eyes\n"
     "--------------------\n"
     "Eyes that emit a faint glow, indicating a strong connection to mystical energies.\n"
     "Positive attributes include:" SGR_BONUS " Magic and Third Sense.\n"
     SGR_RESET "However, they may struggle with" SGR_PENALTY " Defense and Endurance.\n"
     SGR_RESET,
     SGR_CONFIRMATION "You have selected Glowing Eyes." SGR_RESET "\n",
     {{magic, 15}, {third_sense, 10}, {defense, -6}, {endurance, -5}}},
    {SGR_BRIGHT_WHITE "5. Spiral Eyes\n"
     "--------------------\n"
     "Eyes with a swirling pattern, often associated with hypnotic or mesmerizing abilities.\n"
     "Positive attributes include:" SGR_BONUS " Magic and Mental Affinity.\n"
     SGR_RESET "However, they may struggle with" SGR_PENALTY " Perception and Endurance.\n"
     SGR_RESET,
     SGR_CONFIRMATION "You have selected Spiral Eyes." SGR_RESET "\n",
     {{magic, 20}, {mental_affinity, 15}, {perception, -5}, {endurance, -7}}},
};
// clang-format on
static_assert(std::size(kEyes) == eye_count);

// What a rejected entry is told.
constexpr Rejection kRejection{
    Indent::none, SGR_ERROR "Invalid choice. Please select a valid option.\n" SGR_RESET};

}  // namespace

int choose_eye_structure() {
  // The clear, banner, rule and opening line come once; every later attempt prints below them.
  clear_screen();
  print_banner(banner_avatar_eyes);
  print_section_rule();
  print_plain("\n" SGR_BRIGHT_MAGENTA "You are now entering the eye structure selection." SGR_RESET
              "\n");

  // A rejected entry lists the options again below, without clearing.
  for (;;) {
    print_plain(SGR_BRIGHT_YELLOW "\nPlease select an eye structure for your avatar: \n" SGR_RESET);
    for (const EyeOption& option : kEyes) {
      // Each text goes in as the argument of a fixed "%s" format rather than as the format itself.
      print_indented("%s", option.text);
      print_newline();
    }
    print_plain("Eye Structure Option #: ");

    // A line that is no number and a number outside 1 to 5 both get the same plain message and the
    // error cue.
    std::optional<int> eyeOption = read_option(eye_count, kRejection);
    if (eyeOption) {
      // Example: entry 3 selects kEyes[2], Sharp Eyes, giving perception +12, agility +7,
      // endurance -5 and communication -5.
      const EyeOption& chosen = kEyes[*eyeOption - 1];
      print_plain("%s", chosen.confirmation);
      take_option(chosen.changes, cue_eye_selected);
      // The code is returned only after the confirmation is printed and the cue has finished.
      return *eyeOption;
    }
  }
}
