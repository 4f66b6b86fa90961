#include "choices/class_select.h"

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
constexpr FramedOption kClasses[] = {
    // label, description, changes, cue
    {"\033[97m1. Warrior\n\033[0m",
     "\033[97mA master of melee combat, specializing in physical strength and defense.\n"
     "Positive attributes include:\033[92m Attack, Defense, and Endurance.\n"
     "\033[0mHowever, they may struggle with\033[91m Magic and Perception.\n"
     "\033[0m",
     {{attack, 10}, {health, 10}, {defense, 4}, {magic, -10}, {perception, -6}},
     cue_class_warrior},
    {"\033[97m2. Thief\n\033[0m",
     "\033[97mAn agile and cunning character, excelling in speed and stealth.\n"
     "Positive attributes include:\033[92m Agility, Dexterity, Perception and Speed.\n"
     "\033[0mHowever, they may struggle with\033[91m Defense and Resistance.\n"
     "\033[0m",
     {{speed, 15}, {agility, 7}, {dexterity, 5}, {perception, 5}, {health, -5}, {defense, -10}},
     cue_class_thief},
    {"\033[97m3. Archer\n\033[0m",
     "\033[97mA ranged combat specialist, skilled in precision and perception.\n"
     "Positive attributes include:\033[92m Dexterity, Perception, and Speed.\n"
     "\033[0mHowever, they may struggle with\033[91m Endurance and Magic.\n"
     "\033[0m",
     {{dexterity, 15}, {agility, 12}, {perception, 5}, {endurance, -6}, {defense, -12}},
     cue_class_archer},
    {"\033[97m4. Mage\n\033[0m",
     "\033[97mA wielder of magical powers, specializing in spells and mystical abilities.\n"
     "Positive attributes include:\033[92m Magic, Mental Affinity, and Third Sense.\n"
     "\033[0mHowever, they may struggle with\033[91m Attack and Defense.\n"
     "\033[0m",
     {{magic, 18}, {mental_affinity, 12}, {attack, -7}, {defense, -12}},
     cue_class_mage},
    {"\033[97m5. Blaze Mage\n\033[0m",
     "\033[97mA fiery spellcaster, excelling in fire-based magic and offensive spells.\n"
     "Positive attributes include:\033[92m Magic, Resistance, and Attack.\n"
     "\033[0mHowever, they may struggle with\033[91m Endurance and Defense.\n"
     "\033[0m",
     {{magic, 25}, {attack, 10}, {resistance, 12}, {endurance, -15}, {defense, -18}},
     cue_class_blaze_mage},
    {"\033[97m6. Tribalist\n\033[0m",
     "\033[97mA spiritual warrior, harnessing nature and ancestral powers for balance.\n"
     "Positive attributes include:\033[92m Endurance, Communication, and Source Benefactor.\n"
     "\033[0mHowever, they may struggle with\033[91m Speed and Dexterity.\n"
     "\033[0m",
     {{endurance, 34}, {communication, 20}, {third_sense, 10}, {magic, -30}, {speed, -12}},
     cue_class_tribalist},
};
// clang-format on
static_assert(std::size(kClasses) == class_count);

}  // namespace

void choose_character_class(const char* character_name) {
  clear_screen();
  print_banner(banner_avatar_class);
  print_section_rule();
  // A rejected entry shows the whole menu again below its message.
  for (;;) {
    print_framed_options(kClasses);
    // Two pieces on one screen line, each with its own leading space.
    print_indented("\033[92mSelect your class by typing in the corresponding\033[0m");
    print_indented("\033[91m #1 - 6 option.\n\033[0m");
    print_newline();
    print_indented(
        "           Welcome\033[1;96m %s\033[0m, please select your\033[92m Avatar Class.\n\033[0m",
        character_name);
    print_indented("                All selections are\033[31m permanent\033[0m\n\n");
    print_newline();
    print_plain("\033[33mClass Select #: \033[0m");

    std::optional<int> entry = read_menu_number();
    if (is_option(entry, class_count)) {
      const FramedOption& chosen = kClasses[*entry - 1];
      print_plain("\033[33mYou have selected: \033[0m");
      print_plain("\033[96m %s \033[0m", getCharacterClass(*entry));
      apply_modifiers(chosen.changes);
      play_cue(chosen.cue);
      return;
    }
    reject_entry(Indent::none,
                 "\033[31mInvalid choice. Please enter a number between 1 and 6.\n\n\033[0m");
  }
}
