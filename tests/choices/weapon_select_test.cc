/*
 * Drives the weapon selection screen with typed entries and checks choose_weapon's result and its
 * effects. A table of cases compares the returned number, the attribute changes the weapon
 * applies, the tones, the confirmation line and the input left unread. For each case it also
 * counts clears, prompts and rejection messages. Every rejected entry redraws the whole screen
 * once, so each count grows by one per rejection. Running out of input is checked through the
 * shared helper. The last test rebuilds the exact output of one rejection followed by one choice
 * and compares it byte for byte.
 */
#include "choices/weapon_select.h"

#include <string>

#include "choices/screen_test.h"

namespace {

class WeaponSelectTest : public ScreenTest {};

// Shown for any entry that is not a number from 1 to 15, including 0, 16, -1, 99 and "abc".
constexpr char kInvalid[] =
    "\033[31mInvalid Weapon OR Tool Choice. Please enter a number.\n\n\033[0m";

// One row of the table: what is typed and what the selection must produce.
struct WeaponCase {
  const char* typed;
  // The option number choose_weapon must return.
  int chosen;
  // Every out-of-range number and every non-number counts once. Blank lines do not count, since
  // "\n\n10\n" has none.
  int rejections;  // each one: the message, the error cue and the whole screen again
  // Option name as the confirmation line prints it.
  const char* name;
  // Every rejection adds one "250/300" error tone ahead of the weapon's own cue. For
  // "0\n16\n-1\n2\n" that is three error tones, then the Long sword cue.
  const char* tones;
  // The attribute changes the chosen weapon makes to the record.
  Changes changes;
  const char* left;  // for the allocation screen
};

using enum Attribute;

// clang-format off
const WeaponCase kWeaponCases[] = {
    // typed              chosen rejections  name            tones
    //   changes, left
    {"4\n",               4,    0,          "War Hammer",   "500/250",
       {{attack, 20}, {defense, 10}, {speed, -10}, {agility, -5}}, "\n"},
    {"1\n",               1,    0,          "Short sword",  "800/100",
       {{speed, 10}, {agility, 5}, {attack, -5}, {defense, -3}}, "\n"},
    {"0\n16\n-1\n2\n",      2,    3,          "Long sword",   "250/300 250/300 250/300 700/150",
       {{attack, 10}, {defense, 8}, {speed, -5}, {agility, -4}}, "\n"},
    {"abc\n6\n",          6,    1,          "Pike",         "250/300 850/100",
       {{perception, 10}, {defense, 5}, {speed, -5}, {agility, -3}}, "\n"},
    {"12 Feet\n",         12,   0,          "BoomStick",    "600/100 1000/50",
       {{attack, 20}, {dexterity, 5}, {speed, -5}, {defense, -4}}, " Feet\n"},
    {"99 15\n",           15,   1,          "Stone Axe",    "250/300 700/150",
       {{attack, 15}, {defense, 8}, {speed, -6}, {agility, -4}}, "\n"},
    {"\n\n10\n",           10,   0,          "Obsidian Pointed Mage Staff", "1300/100",
       {{magic, 20}, {attack, 5}, {defense, -6}, {endurance, -5}}, "\n"},
};
// clang-format on

TEST_F(WeaponSelectTest, EntriesToOutcomes) {
  // In "99 15\n", 99 is rejected and 15 is then read from the same line, so that row has one
  // rejection and ends on Stone Axe.
  for (const WeaponCase& c : kWeaponCases) {
    SCOPED_TRACE(testing::Message() << "typed \"" << c.typed << "\"");
    // Starts each case over with its own input, so no case sees another's leftover text.
    restart(c.typed);
    EXPECT_EQ(choose_weapon(), c.chosen);
    // The confirmation names the weapon and is followed directly by the debug line carrying the
    // chosen number.
    std::string shown = expect_outcome(
        c.changes, c.tones,
        std::string("\033[33mYou have selected ") + c.name +
            "\033[0mDebug: Selected Weapon Choice = " + std::to_string(c.chosen) + "\n",
        c.left);
    // One clear for the first screen and one more for each redraw after a rejection.
    EXPECT_EQ(count_of(shown, kClearScreen), 1 + c.rejections);
    // Prompt count follows the screen count: one per screen shown.
    EXPECT_EQ(count_of(shown, "Weapon OR Tool Select #: "), 1 + c.rejections);
    // Exactly one rejection message per rejected entry.
    EXPECT_EQ(count_of(shown, kInvalid), c.rejections);
  }
}

// The shared helper is given the rejection message, the prompt, and the inputs to cut short ("",
// "16\n", "sword"), each paired with a number.
TEST_F(WeaponSelectTest, EndOfInputEndsTheRun) {
  // The last input ends while the rest of its line is being discarded.
  expect_end_of_input_ends_the_run([] { choose_weapon(); }, kInvalid, "Weapon OR Tool Select #: ",
                                   {{"", 0}, {"16\n", 1}, {"sword", 1}});
}

// clang-format off
// The fifteen options as the screen shows them.
const std::string kOptions =
    " \033[96m============\n"
    " \033[97m1. Short Sword\n"
    "\033[0m \033[96m============\n"
    " \033[97mA quick and lightweight sword, ideal for close combat.\n"
    "Positive attributes include:\033[92m Speed and Agility.\n"
    "\033[0mHowever, they may struggle with\033[91m Attack and Defense.\n"
    "\033[0m\n"
    " \033[96m============\n"
    " \033[97m2. Long Sword\n"
    "\033[0m \033[96m============\n"
    " \033[97mA versatile weapon with a balanced reach and weight.\n"
    "Positive attributes include:\033[92m Attack and Defense.\n"
    "\033[0mHowever, they may struggle with\033[91m Speed and Agility.\n"
    "\033[0m\n"
    " \033[96m============\n"
    " \033[97m3. Broadsword\n"
    "\033[0m \033[96m============\n"
    " \033[97mA heavy and powerful sword designed for delivering strong blows.\n"
    "Positive attributes include:\033[92m Attack and Endurance.\n"
    "\033[0mHowever, they may struggle with\033[91m Speed and Dexterity.\n"
    "\033[0m\n"
    " \033[96m============\n"
    " \033[97m4. War Hammer\n"
    "\033[0m \033[96m============\n"
    " \033[97mA brutal weapon designed for crushing armor and bones.\n"
    "Positive attributes include:\033[92m Attack and Defense.\n"
    "\033[0mHowever, they may struggle with\033[91m Speed and Agility.\n"
    "\033[0m\n"
    " \033[96m============\n"
    " \033[97m5. Halberd\n"
    "\033[0m \033[96m============\n"
    " \033[97mA long weapon with a blade and hook, excellent for versatile combat.\n"
    "Positive attributes include:\033[92m Attack and Perception.\n"
    "\033[0mHowever, they may struggle with\033[91m Speed and Dexterity.\n"
    "\033[0m\n"
    " \033[96m============\n"
    " \033[97m6. Pike\n"
    "\033[0m \033[96m============\n"
    " \033[97mA long spear designed for keeping enemies at a distance.\n"
    "Positive attributes include:\033[92m Perception and Defense.\n"
    "\033[0mHowever, they may struggle with\033[91m Speed and Agility.\n"
    "\033[0m\n"
    " \033[96m============\n"
    " \033[97m7. Short Bow\n"
    "\033[0m \033[96m============\n"
    " \033[97mA lightweight bow for quick, close-range shots.\n"
    "Positive attributes include:\033[92m Dexterity and Speed.\n"
    "\033[0mHowever, they may struggle with\033[91m Attack and Endurance.\n"
    "\033[0m\n"
    " \033[96m============\n"
    " \033[97m8. Long Bow\n"
    "\033[0m \033[96m============\n"
    " \033[97mA powerful bow designed for long-range precision.\n"
    "Positive attributes include:\033[92m Perception and Dexterity.\n"
    "\033[0mHowever, they may struggle with\033[91m Speed and Agility.\n"
    "\033[0m\n"
    " \033[96m============\n"
    " \033[97m9. Wooden Mage Staff\n"
    "\033[0m \033[96m============\n"
    " \033[97mA basic staff for channeling magical energy.\n"
    "Positive attributes include:\033[92m Magic and Resistance.\n"
    "\033[0mHowever, they may struggle with\033[91m Attack and Defense.\n"
    "\033[0m\n"
    " \033[96m============\n"
    " \033[97m10. Obsidian Pointed Mage Staff\n"
    "\033[0m \033[96m============\n"
    " \033[97mA staff tipped with obsidian, enhancing destructive magic.\n"
    "Positive attributes include:\033[92m Magic and Attack.\n"
    "\033[0mHowever, they may struggle with\033[91m Defense and Endurance.\n"
    "\033[0m\n"
    " \033[96m============\n"
    " \033[97m11. Amethyst Pointed Mage Staff\n"
    "\033[0m \033[96m============\n"
    " \033[97mA staff tipped with amethyst, enhancing defensive magic.\n"
    "Positive attributes include:\033[92m Magic and Defense.\n"
    "\033[0mHowever, they may struggle with\033[91m Speed and Attack.\n"
    "\033[0m\n"
    " \033[96m============\n"
    " \033[97m12. BoomStick\n"
    "\033[0m \033[96m============\n"
    " \033[97mA crude firearm that delivers a powerful, close-range blast.\n"
    "Positive attributes include:\033[92m Attack and Dexterity.\n"
    "\033[0mHowever, they may struggle with\033[91m Speed and Defense.\n"
    "\033[0m\n"
    " \033[96m============\n"
    " \033[97m13. Pickaxe\n"
    "\033[0m \033[96m============\n"
    " \033[97mA tool adapted for combat, useful for both mining and brawling.\n"
    "Positive attributes include:\033[92m Endurance and Attack.\n"
    "\033[0mHowever, they may struggle with\033[91m Speed and Agility.\n"
    "\033[0m\n"
    " \033[96m============\n"
    " \033[97m14. Wooden Axe\n"
    "\033[0m \033[96m============\n"
    " \033[97mA basic axe, more effective for chopping wood than enemies.\n"
    "Positive attributes include:\033[92m Attack and Endurance.\n"
    "\033[0mHowever, they may struggle with\033[91m Speed and Dexterity.\n"
    "\033[0m\n"
    " \033[96m============\n"
    " \033[97m15. Stone Axe\n"
    "\033[0m \033[96m============\n"
    " \033[97mA heavier axe, capable of delivering more powerful strikes.\n"
    "Positive attributes include:\033[92m Attack and Defense.\n"
    "\033[0mHowever, they may struggle with\033[91m Speed and Agility.\n"
    "\033[0m\n";
// clang-format on

TEST_F(WeaponSelectTest, ExactScreenOfARejectionThenAChoice) {
  // 16 is out of range and is rejected, then 12 picks BoomStick.
  type("16\n12\n");
  choose_weapon();

  // clang-format off
  std::string screen = std::string(kClearScreen) +
      "  __ _             _   _                 __           _                            _   \n"
      " / _\\ |_ __ _ _ __| |_(_)_ __   __ _    /__\\_ _ _   _(_)_ __  _ __ ___   ___ _ __ | |_ \n"
      " \\ \\| __/ _` | '__| __| | '_ \\ / _` |  /_\\/ _` | | | | | '_ \\| '_ ` _ \\ / _ \\ '_ \\| __|\n"
      " _\\ \\ || (_| | |  | |_| | | | | (_| | //_| (_| | |_| | | |_) | | | | | |  __/ | | | |_ \n"
      " \\__/\\__\\__,_|_|   \\__|_|_| |_|\\__, | \\__/\\__, |\\__,_|_| .__/|_| |_| |_|\\___|_| |_|\\__|\n"
      "                               |___/         |_|       |_|                             \n"
      " \033[93m-----------------------------------------------------------\n\033[0m"
      "\n"
      "\n"
      "\033[92mSelect your weapon by typing in the corresponding #1 - 15 option.\n\033[0m";
  // clang-format on
  screen += kOptions + "Weapon OR Tool Select #: ";
  // The first screen, the rejection, the whole screen again with its own clear, then the
  // confirmation with no clear before it.
  std::string expected =
      screen + "\033[31mInvalid Weapon OR Tool Choice. Please enter a number.\n\n\033[0m" + screen +
      "\033[33mYou have selected BoomStick\033[0m"
      "Debug: Selected Weapon Choice = 12\n";
  // Compares the entire output byte for byte.
  EXPECT_EQ(output(), expected);
}

}  // namespace
