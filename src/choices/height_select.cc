/*
 * Runs the height screen. Its twenty options use codes 1 to 20, each code standing for that many
 * feet, and each holds a sentence, the names of the attributes it raises and lowers, its
 * modifiers, and one of five cues shared by bands of heights. choose_character_form_height resets
 * the record, redraws the whole screen, prints every option through print_height_option and reads
 * a number with read_option. A valid code indexes the table at code minus one, prints the name
 * from getCharacterFormHeight, and applies the modifiers and cue. A rejection goes round again,
 * resetting and clearing once more.
 */
#include "choices/height_select.h"

#include <iterator>

#include "avatar/avatar.h"
#include "choices/cues.h"
#include "choices/menu.h"
#include "choices/names.h"
#include "console/banners.h"
#include "console/output.h"

namespace {

// The positive and struggle texts are written by hand beside changes, and no code checks the one
// against the other, so an edit to either must be matched in the other.
struct HeightOption {
  // Printed as the first line of the description, below the height heading.
  const char* sentence;
  const char* positive;  // the attributes it raises, as the menu names them
  const char* struggle;  // the attributes it lowers
  Modifiers changes;
  Cue cue;  // the cues fall in pitch as the height rises
};

using enum Attribute;  // the tables name attributes plainly

// clang-format off
constexpr HeightOption kHeights[] = {
    // sentence, positive, struggle, changes, cue
    {"Tiny stature with extreme speed and agility.", "Speed, Agility", "Attack, Defense",
     {{speed, 20}, {agility, 20}, {attack, -10}, {defense, -15}}, cue_height_1_to_4},
    {"Small and quick, perfect for dodging attacks.", "Agility, Dexterity", "Health, Defense",
     {{agility, 15}, {dexterity, 10}, {health, -10}, {defense, -10}}, cue_height_1_to_4},
    {"Nimble and light on their feet, excellent at evasion.", "Speed, Dexterity", "Attack, Endurance",
     {{speed, 10}, {dexterity, 15}, {attack, -5}, {endurance, -10}}, cue_height_1_to_4},
    {"Quick and perceptive, able to react swiftly.", "Perception, Agility", "Attack, Health",
     {{perception, 15}, {agility, 10}, {attack, -5}, {health, -5}}, cue_height_1_to_4},
    {"Balanced height offering a mix of speed and dexterity.", "Dexterity, Perception", "Defense, Endurance",
     {{dexterity, 15}, {perception, 10}, {defense, -10}, {endurance, -5}}, cue_height_5_to_7},
    {"A well-rounded height with solid physical attributes.", "Health, Attack", "Agility, Speed",
     {{health, 10}, {attack, 10}, {agility, -5}, {speed, -5}}, cue_height_5_to_7},
    {"Tall with greater reach and strength.", "Attack, Health", "Speed, Dexterity",
     {{attack, 10}, {health, 15}, {speed, -10}, {dexterity, -10}}, cue_height_5_to_7},
    {"Strong and durable, capable of taking more damage.", "Defense, Health", "Agility, Speed",
     {{defense, 15}, {health, 10}, {agility, -10}, {speed, -10}}, cue_height_8_to_12},
    {"Imposing figure with high resilience.", "Defense, Endurance", "Speed, Dexterity",
     {{defense, 20}, {endurance, 15}, {speed, -15}, {dexterity, -10}}, cue_height_8_to_12},
    {"Powerful and commanding, with strong physical presence.", "Attack, Health", "Agility, Speed",
     {{attack, 15}, {health, 10}, {agility, -15}, {speed, -10}}, cue_height_8_to_12},
    {"Very tall and strong, with enhanced endurance.", "Endurance, Attack", "Dexterity, Speed",
     {{endurance, 20}, {attack, 15}, {dexterity, -10}, {speed, -10}}, cue_height_8_to_12},
    {"Extremely durable, able to withstand heavy attacks.", "Defense, Endurance", "Speed, Agility",
     {{defense, 25}, {endurance, 10}, {speed, -20}, {agility, -15}}, cue_height_8_to_12},
    {"Massive size with high resistance to physical damage.", "Health, Resistance", "Speed, Dexterity",
     {{health, 20}, {resistance, 15}, {speed, -20}, {dexterity, -10}}, cue_height_13_to_16},
    {"Gigantic and strong, with unparalleled attack power.", "Attack, Health", "Speed, Agility",
     {{attack, 20}, {health, 15}, {speed, -20}, {agility, -10}}, cue_height_13_to_16},
    {"Towering figure with immense strength and endurance.", "Endurance, Attack", "Agility, Dexterity",
     {{endurance, 20}, {attack, 20}, {agility, -15}, {dexterity, -10}}, cue_height_13_to_16},
    {"Colossal size, nearly indomitable with high defense.", "Defense, Health", "Speed, Dexterity",
     {{defense, 25}, {health, 20}, {speed, -25}, {dexterity, -15}}, cue_height_13_to_16},
    {"Extremely powerful and resistant to damage.", "Attack, Resistance", "Speed, Agility",
     {{attack, 25}, {resistance, 20}, {speed, -25}, {agility, -10}}, cue_height_17_to_20},
    {"Mighty and durable, capable of withstanding great damage.", "Health, Defense", "Speed, Dexterity",
     {{health, 25}, {defense, 20}, {speed, -30}, {dexterity, -15}}, cue_height_17_to_20},
    {"Almost unstoppable with immense health and endurance.", "Health, Endurance", "Speed, Agility",
     {{health, 30}, {endurance, 25}, {speed, -30}, {agility, -20}}, cue_height_17_to_20},
    {"The ultimate physical giant with unparalleled strength.", "Attack, Health", "Agility, Speed",
     {{attack, 30}, {health, 25}, {agility, -30}, {speed, -25}}, cue_height_17_to_20},
};
// clang-format on
static_assert(std::size(kHeights) == height_count);

// What a rejected entry is told.
constexpr Rejection kRejection{
    Indent::one_space,
    SGR_ERROR "Invalid input. Please enter a valid number between 1 and 20.\n" SGR_RESET,
    SGR_ERROR "Invalid Height Choice. Please enter a number between 1 and 20.\n" SGR_RESET};

// Prints one option: the red number and its bold heading, a blank line, the sentence with the
// raised and lowered attribute names, and a blank line. For code 1 the heading reads "Height: 1
// Foot"; every other code uses "Feet", so code 2 gives "Height: 2 Feet".
void print_height_option(int code, const HeightOption& height) {
  // The number and the heading share one screen line.
  print_indented(SGR_RED "%d." SGR_RESET, code);
  print_indented(SGR_BOLD_BRIGHT_YELLOW "Height: %d %s\n" SGR_RESET, code,
                 code == 1 ? "Foot" : "Feet");
  print_newline();
  // The sentence and both name lists go in as arguments to one fixed format.
  print_indented(SGR_BRIGHT_WHITE "%s\nPositive attributes include:" SGR_BONUS " %s\n" SGR_RESET
                                  "However, they may struggle with" SGR_PENALTY " %s\n" SGR_RESET,
                 height.sentence, height.positive, height.struggle);
  print_newline();
}

}  // namespace

int choose_character_form_height() {
  for (;;) {
    // Every pass starts from the baseline: whatever the earlier screens
    // changed is gone once the heights are shown.
    reset_avatar_stats();
    print_newline();
    print_newline();
    clear_screen();
    print_banner(banner_avatar_height);
    print_section_rule();
    // The loop variable is the code shown, and the row is code minus one, so code 20 prints
    // kHeights[19].
    for (int code = 1; code <= height_count; ++code) print_height_option(code, kHeights[code - 1]);
    print_newline();
    print_indented("Height Select #: ");

    // This kRejection holds two messages, both indented by one space. A line that is no number
    // gets the first, and a number outside 1 to 20, such as 0 or 21, gets the second.
    std::optional<int> chara_Form_Height = read_option(height_count, kRejection);
    if (chara_Form_Height) {
      // Example: code 9 gives kHeights[8], with defense +20, endurance +15, speed -15 and
      // dexterity -10, and the 8-to-12 cue.
      const HeightOption& chosen = kHeights[*chara_Form_Height - 1];
      // The lookup prints its trace line before the confirmation.
      const char* height_name = getCharacterFormHeight(*chara_Form_Height);
      print_indented(SGR_CONFIRMATION "You have selected %s\n" SGR_RESET, height_name);
      // Only the accepted pass applies modifiers; a rejected pass adds nothing before the next
      // reset.
      take_option(chosen.changes, chosen.cue);
      return *chara_Form_Height;
    }
  }
}
