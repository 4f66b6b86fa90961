#include "choices/eye_select.h"

#include <iterator>

#include "avatar/avatar.h"
#include "choices/menu.h"
#include "choices/names.h"
#include "console/banners.h"
#include "console/cues.h"
#include "console/output.h"

namespace {

struct EyeOption {
  const char* text;          // through print_indented, one literal per option
  const char* confirmation;  // printed plainly
  Modifiers changes;
};

using enum Attribute;  // the tables name attributes plainly

// clang-format off
constexpr EyeOption kEyes[] = {
    // text, confirmation, changes
    {"\033[97m1. Tired Eyes\n"
     "--------------------\n"
     "Eyes that show signs of fatigue, indicating a life of struggle and endurance.\n"
     "Positive attributes include:\033[92m Endurance and Mental Affinity.\n"
     "\033[0mHowever, they may struggle with\033[91m Speed and Agility.\n"
     "\033[0m",
     "\033[33mYou have selected Tired Eyes.\033[0m\n",
     {{endurance, 12}, {mental_affinity, 7}, {speed, -6}, {agility, -5}}},
    {"\033[97m2. Normal Eyes\n"
     "--------------------\n"
     "Eyes that are balanced, reflecting a well-rounded character.\n"
     "Positive attributes include:\033[92m Perception and Dexterity.\n"
     "\033[0mHowever, they may struggle with\033[91m Magic and Mental Affinity.\n"
     "\033[0m",
     "\033[33mYou have selected Normal Eyes.\033[0m\n",
     {{perception, 10}, {dexterity, 8}, {magic, -4}, {mental_affinity, -3}}},
    {"\033[97m3. Sharp Eyes\n"
     "--------------------\n"
     "Keen and observant eyes, capable of noticing even the smallest details.\n"
     "Positive attributes include:\033[92m Perception and Agility.\n"
     "\033[0mHowever, they may struggle with\033[91m Endurance and Communication.\n"
     "\033[0m",
     "\033[33mYou have selected Sharp Eyes.\033[0m\n",
     {{perception, 12}, {agility, 7}, {endurance, -5}, {communication, -5}}},
    {"\033[97m4. Glowing Eyes\n"
     "--------------------\n"
     "Eyes that emit a faint glow, indicating a strong connection to mystical energies.\n"
     "Positive attributes include:\033[92m Magic and Third Sense.\n"
     "\033[0mHowever, they may struggle with\033[91m Defense and Endurance.\n"
     "\033[0m",
     "\033[33mYou have selected Glowing Eyes.\033[0m\n",
     {{magic, 15}, {third_sense, 10}, {defense, -6}, {endurance, -5}}},
    {"\033[97m5. Spiral Eyes\n"
     "--------------------\n"
     "Eyes with a swirling pattern, often associated with hypnotic or mesmerizing abilities.\n"
     "Positive attributes include:\033[92m Magic and Mental Affinity.\n"
     "\033[0mHowever, they may struggle with\033[91m Perception and Endurance.\n"
     "\033[0m",
     "\033[33mYou have selected Spiral Eyes.\033[0m\n",
     {{magic, 20}, {mental_affinity, 15}, {perception, -5}, {endurance, -7}}},
};
// clang-format on
static_assert(std::size(kEyes) == eye_count);

}  // namespace

int choose_eye_structure() {
  clear_screen();
  print_banner(banner_avatar_eyes);
  print_section_rule();
  print_plain("\n\033[95mYou are now entering the eye structure selection.\033[0m\n");

  // A rejected entry lists the options again below, without clearing.
  for (;;) {
    print_plain("\033[93m\nPlease select an eye structure for your avatar: \n\033[0m");
    for (const EyeOption& option : kEyes) {
      print_indented("%s", option.text);
      print_newline();
    }
    print_plain("Eye Structure Option #: ");

    std::optional<int> eyeOption = read_menu_number();
    if (is_option(eyeOption, eye_count)) {
      const EyeOption& chosen = kEyes[*eyeOption - 1];
      print_plain("%s", chosen.confirmation);
      apply_modifiers(chosen.changes);
      play_cue(cue_eye_selected);
      return *eyeOption;
    }
    reject_entry(Indent::none, "\033[31mInvalid choice. Please select a valid option.\n\033[0m");
  }
}
