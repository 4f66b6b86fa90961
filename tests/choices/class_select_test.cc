/*
 * Checks choose_character_class by restarting the ScreenTest fixture with typed input, calling the
 * chooser, and comparing the screen, tones, attribute changes and unread input for each case. The
 * screen starts once with the clear-screen sequence, the banner and a rule line. After that comes
 * kMenu, which ends in kPrompt, once for every entry read. One kInvalidChoice message covers both
 * non-numbers and numbers outside 1 to 6, so each case carries a single rejection count.
 */
#include "choices/class_select.h"

#include <string>

#include "choices/names.h"
#include "choices/screen_test.h"

namespace {

using enum Attribute;

// An empty subclass that gives these tests their own suite name on ScreenTest.
class ClassSelectTest : public ScreenTest {};

// clang-format off
const std::string kBanner =
    "    _             _                 ___ _               \n"
    "   /_\\__   ____ _| |_ __ _ _ __    / __\\ | __ _ ___ ___ \n"
    "  //_\\\\ \\ / / _` | __/ _` | '__|  / /  | |/ _` / __/ __|\n"
    " /  _  \\ V / (_| | || (_| | |    / /___| | (_| \\__ \\__ \\\n"
    " \\_/ \\_/\\_/ \\__,_|\\__\\__,_|_|    \\____/|_|\\__,_|___/___/\n";
// It is coloured and also ends kMenu, so its count in the screen equals the number of menu
// displays.
const std::string kPrompt = "\033[33mClass Select #: \033[0m";
// Printed for every rejected entry, whether abc, 0, 7, -1 or 9. It ends with a blank line before
// the menu is shown again.
const std::string kInvalidChoice = "\033[31mInvalid choice. Please enter a number between 1 and 6.\n\n\033[0m";
// The menu for an avatar whose name looks like a format: the name is an
// argument, never a format.
const std::string kMenu =
    " \033[96m============\n"
    " \033[97m1. Warrior\n"
    "\033[0m \033[96m============\n"
    " \033[97mA master of melee combat, specializing in physical strength and defense.\n"
    "Positive attributes include:\033[92m Attack, Defense, and Endurance.\n"
    "\033[0mHowever, they may struggle with\033[91m Magic and Perception.\n"
    "\033[0m\n"
    " \033[96m============\n"
    " \033[97m2. Thief\n"
    "\033[0m \033[96m============\n"
    " \033[97mAn agile and cunning character, excelling in speed and stealth.\n"
    "Positive attributes include:\033[92m Agility, Dexterity, Perception and Speed.\n"
    "\033[0mHowever, they may struggle with\033[91m Defense and Resistance.\n"
    "\033[0m\n"
    " \033[96m============\n"
    " \033[97m3. Archer\n"
    "\033[0m \033[96m============\n"
    " \033[97mA ranged combat specialist, skilled in precision and perception.\n"
    "Positive attributes include:\033[92m Dexterity, Perception, and Speed.\n"
    "\033[0mHowever, they may struggle with\033[91m Endurance and Magic.\n"
    "\033[0m\n"
    " \033[96m============\n"
    " \033[97m4. Mage\n"
    "\033[0m \033[96m============\n"
    " \033[97mA wielder of magical powers, specializing in spells and mystical abilities.\n"
    "Positive attributes include:\033[92m Magic, Mental Affinity, and Third Sense.\n"
    "\033[0mHowever, they may struggle with\033[91m Attack and Defense.\n"
    "\033[0m\n"
    " \033[96m============\n"
    " \033[97m5. Blaze Mage\n"
    "\033[0m \033[96m============\n"
    " \033[97mA fiery spellcaster, excelling in fire-based magic and offensive spells.\n"
    "Positive attributes include:\033[92m Magic, Resistance, and Attack.\n"
    "\033[0mHowever, they may struggle with\033[91m Endurance and Defense.\n"
    "\033[0m\n"
    " \033[96m============\n"
    " \033[97m6. Tribalist\n"
    "\033[0m \033[96m============\n"
    " \033[97mA spiritual warrior, harnessing nature and ancestral powers for balance.\n"
    "Positive attributes include:\033[92m Endurance, Communication, and Source Benefactor.\n"
    "\033[0mHowever, they may struggle with\033[91m Speed and Dexterity.\n"
    "\033[0m\n"
    " \033[92mSelect your class by typing in the corresponding\033[0m \033[91m #1 - 6 option.\n"
    "\033[0m\n"
    "            Welcome\033[1;96m Ayla %s%d\033[0m, please select your\033[92m Avatar Class.\n"
    "\033[0m                 All selections are\033[31m permanent\033[0m\n"
    "\n"
    "\n"
    "\033[33mClass Select #: \033[0m";
// clang-format on

TEST_F(ClassSelectTest, ShowsTheWholeMenuAgainAfterARejection) {
  // 0 is out of range and 4 is accepted, so the whole menu must appear twice with one
  // invalid-choice message between the copies.
  restart("0\n4\n");
  choose_character_class("Ayla %s%d");
  // The clear-screen sequence, the banner and the rule line come only before the first menu and
  // are not repeated after the rejection.
  EXPECT_EQ(output(),
            std::string(kClearScreen) + kBanner +
                " \033[93m-----------------------------------------------------------\n\033[0m\n" +
                kMenu + kInvalidChoice + kMenu +
                "\033[33mYou have selected: \033[0m\033[96m Mage \033[0m");
}

// clang-format off
const MenuCase kClassCases[] = {
    // typed               class tones                           rejections left
    //  changes
    {"1\n",                1, "380/450",                           0, "\n",
     {{health, 10}, {attack, 10}, {defense, 4}, {perception, -6}, {magic, -10}}},
    {"2\n",                2, "853/130",                           0, "\n",
     {{health, -5}, {speed, 15}, {defense, -10}, {agility, 7}, {dexterity, 5}, {perception, 5}}},
    {"3\n",                3, "672/170",                           0, "\n",
     {{defense, -12}, {endurance, -6}, {agility, 12}, {dexterity, 15}, {perception, 5}}},
    {"4\n",                4, "2000/150",                          0, "\n",
     {{attack, -7}, {defense, -12}, {magic, 18}, {mental_affinity, 12}}},
    {"5\n",                5, "2200/200",                          0, "\n",
     {{attack, 10}, {defense, -18}, {resistance, 12}, {endurance, -15}, {magic, 25}}},
    {"6\n",                6, "220/250 320/150 220/250",           0, "\n",
     {{speed, -12}, {endurance, 34}, {magic, -30}, {communication, 20}, {third_sense, 10}}},
    {"0\n7\n-1\n4\n",      4, "250/300 250/300 250/300 2000/150",  3, "\n",
     {{attack, -7}, {defense, -12}, {magic, 18}, {mental_affinity, 12}}},
    {"abc\n2\n",           2, "250/300 853/130",                   1, "\n",
     {{health, -5}, {speed, 15}, {defense, -10}, {agility, 7}, {dexterity, 5}, {perception, 5}}},
    {"9 3\n",              3, "250/300 672/170",                   1, "\n",
     {{defense, -12}, {endurance, -6}, {agility, 12}, {dexterity, 15}, {perception, 5}}},
    {"2x\n",               2, "853/130",                           0, "x\n",
     {{health, -5}, {speed, 15}, {defense, -10}, {agility, 7}, {dexterity, 5}, {perception, 5}}},
    {"\n\n5\n",            5, "2200/200",                          0, "\n",
     {{attack, 10}, {defense, -18}, {resistance, 12}, {endurance, -15}, {magic, 25}}},
};
// clang-format on

TEST_F(ClassSelectTest, AppliesTheChosenClassOnce) {
  // Rows share one test, so each restarts the fixture with its input and tags failures with that
  // input.
  for (const MenuCase& c : kClassCases) {
    SCOPED_TRACE(testing::Message() << "typed \"" << c.typed << "\"");
    restart(c.typed);
    choose_character_class("Ayla");
    // The class name comes from getCharacterClass and is padded by one space on each side inside
    // the cyan codes.
    std::string confirmation = "\033[33mYou have selected: \033[0m\033[96m " +
                               std::string(getCharacterClass(c.chosen)) + " \033[0m";
    std::string shown = expect_outcome(c.changes, c.tones, confirmation, c.left);
    EXPECT_EQ(count_of(shown, kBanner), 1);
    // One prompt per entry read. 0, 7, -1, 4 gives 3 + 1 = 4 prompts, while the blank lines before
    // 5 add none.
    EXPECT_EQ(count_of(shown, kPrompt), c.rejections + 1);
    EXPECT_EQ(count_of(shown, kInvalidChoice), c.rejections);
  }
}

// When input runs out before a valid class is entered, the run ends with no class chosen. The
// helper gets the chooser call together with the invalid-choice message and the prompt.
TEST_F(ClassSelectTest, EndOfInputEndsTheRunWithoutAClass) {
  expect_end_of_input_ends_the_run([] { choose_character_class("Ayla"); }, kInvalidChoice, kPrompt);
}

}  // namespace
