/*
 * Runs the class screen from a fixed table of six framed options, each pairing a label and
 * description with the attribute modifiers and tone cue it brings. choose_character_class prints
 * the table through print_framed_options and reads a number through read_option. On a valid entry
 * it indexes the table with that number minus one and hands the row's modifiers and cue to
 * take_option. The static_assert ties the table's length to class_count, the highest number
 * read_option accepts, so the two cannot drift apart. A rejection comes back as no value and the
 * loop redraws the menu, while an end of input leaves as InputEnded from read_option.
 */
#include "choices/class_select.h"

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
constexpr FramedOption kClasses[] = {
    // label, description, changes, cue
    {SGR_BRIGHT_WHITE "1. Warrior\n" SGR_RESET,
     SGR_BRIGHT_WHITE "A master of melee combat, specializing in physical strength and defense.\n"
     "Positive attributes include:" SGR_BONUS " Attack, Defense, and Endurance.\n"
     SGR_RESET "However, they may struggle with" SGR_PENALTY " Magic and Perception.\n"
     SGR_RESET,
     {{attack, 10}, {health, 10}, {defense, 4}, {magic, -10}, {perception, -6}},
     cue_class_warrior},
    {SGR_BRIGHT_WHITE "2. Thief\n" SGR_RESET,
     SGR_BRIGHT_WHITE "An agile and cunning character, excelling in speed and stealth.\n"
     "Positive attributes include:" SGR_BONUS " Agility, Dexterity, Perception and Speed.\n"
     SGR_RESET "However, they may struggle with" SGR_PENALTY " Defense and Resistance.\n"
     SGR_RESET,
     {{speed, 15}, {agility, 7}, {dexterity, 5}, {perception, 5}, {health, -5}, {defense, -10}},
     cue_class_thief},
    {SGR_BRIGHT_WHITE "3. Archer\n" SGR_RESET,
     SGR_BRIGHT_WHITE "A ranged combat specialist, skilled in precision and perception.\n"
     "Positive attributes include:" SGR_BONUS " Dexterity, Perception, and Speed.\n"
     SGR_RESET "However, they may struggle with" SGR_PENALTY " Endurance and Magic.\n"
     SGR_RESET,
     {{dexterity, 15}, {agility, 12}, {perception, 5}, {endurance, -6}, {defense, -12}},
     cue_class_archer},
    {SGR_BRIGHT_WHITE "4. Mage\n" SGR_RESET,
     SGR_BRIGHT_WHITE "A wielder of magical powers, specializing in spells and mystical abilities.\n"
     "Positive attributes include:" SGR_BONUS " Magic, Mental Affinity, and Third Sense.\n"
     SGR_RESET "However, they may struggle with" SGR_PENALTY " Attack and Defense.\n"
     SGR_RESET,
     {{magic, 18}, {mental_affinity, 12}, {attack, -7}, {defense, -12}},
     cue_class_mage},
    {SGR_BRIGHT_WHITE "5. Blaze Mage\n" SGR_RESET,
     SGR_BRIGHT_WHITE "A fiery spellcaster, excelling in fire-based magic and offensive spells.\n"
     "Positive attributes include:" SGR_BONUS " Magic, Resistance, and Attack.\n"
     SGR_RESET "However, they may struggle with" SGR_PENALTY " Endurance and Defense.\n"
     SGR_RESET,
     {{magic, 25}, {attack, 10}, {resistance, 12}, {endurance, -15}, {defense, -18}},
     cue_class_blaze_mage},
    {SGR_BRIGHT_WHITE "6. Tribalist\n" SGR_RESET,
     SGR_BRIGHT_WHITE "A spiritual warrior, harnessing nature and ancestral powers for balance.\n"
     "Positive attributes include:" SGR_BONUS " Endurance, Communication, and Source Benefactor.\n"
     SGR_RESET "However, they may struggle with" SGR_PENALTY " Speed and Dexterity.\n"
     SGR_RESET,
     {{endurance, 34}, {communication, 20}, {third_sense, 10}, {magic, -30}, {speed, -12}},
     cue_class_tribalist},
};
// clang-format on
static_assert(std::size(kClasses) == class_count);

// What a rejected entry is told.
constexpr Rejection kRejection{
    Indent::none, SGR_ERROR "Invalid choice. Please enter a number between 1 and 6.\n\n" SGR_RESET};

}  // namespace

void choose_character_class(const char* character_name) {
  // The clear, banner and rule are printed once, before the loop, so later attempts stack below a
  // single header.
  clear_screen();
  print_banner(banner_avatar_class);
  print_section_rule();
  // A rejected entry shows the whole menu again below its message.
  for (;;) {
    print_framed_options(kClasses);
    // Two pieces on one screen line, each with its own leading space.
    print_indented(SGR_BRIGHT_GREEN "Select your class by typing in the corresponding" SGR_RESET);
    print_indented(SGR_BRIGHT_RED " #1 - 6 option.\n" SGR_RESET);
    print_newline();
    // character_name only fills the %s, so it must point to a terminated string for the whole
    // call.
    print_indented("           Welcome" SGR_BOLD_BRIGHT_CYAN " %s" SGR_RESET
                   ", please select your" SGR_BRIGHT_GREEN " Avatar Class.\n" SGR_RESET,
                   character_name);
    print_indented("                All selections are" SGR_RED " permanent" SGR_RESET "\n\n");
    print_newline();
    print_plain(SGR_YELLOW "Class Select #: " SGR_RESET);

    // The one kRejection message, printed without indent, answers both a line that is no number
    // and a number outside 1 to 6, and no value comes back; only a valid entry returns a number.
    std::optional<int> entry = read_option(class_count, kRejection);
    if (entry) {
      // Codes start at 1, so entry 1 maps to kClasses[0], the warrior, and entry 6 to kClasses[5],
      // the tribalist.
      const FramedOption& chosen = kClasses[*entry - 1];
      print_plain(SGR_CONFIRMATION "You have selected: " SGR_RESET);
      // The name shown comes from getCharacterClass by code, not from the table's label, so that
      // lookup must number the classes the same way as kClasses.
      print_plain(SGR_BRIGHT_CYAN " %s " SGR_RESET, getCharacterClass(*entry));
      // The modifiers are applied before the cue sounds, and the function returns only once the
      // cue has finished.
      take_option(chosen.changes, chosen.cue);
      return;
    }
  }
}
