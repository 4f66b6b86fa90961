/*
 * Tests the gender choice screen on top of ScreenTest. Each case restarts with its typed input,
 * calls choose_character_gender and checks the number returned. It then checks how often the
 * banner, the menu and the rejection message were printed, which tones played, how the record
 * changed and what input was left unread. An out-of-range or non-numeric entry prints the red
 * rejection and then the menu again, and running out of input throws InputEnded with nothing
 * applied.
 */
#include "choices/gender_select.h"

#include <string>

#include "choices/names.h"
#include "choices/screen_test.h"

namespace {

using enum Attribute;

// Adds nothing of its own; it exists so TEST_F cases get ScreenTest's restart, changes,
// expect_outcome and end-of-input helpers.
class GenderSelectTest : public ScreenTest {};

// clang-format off
const std::string kBanner =
    "    _             _                 ___               _           \n"
    "   /_\\__   ____ _| |_ __ _ _ __    / _ \\___ _ __   __| | ___ _ __ \n"
    "  //_\\\\ \\ / / _` | __/ _` | '__|  / /_\\/ _ \\ '_ \\ / _` |/ _ \\ '__|\n"
    " /  _  \\ V / (_| | || (_| | |    / /_\\\\  __/ | | | (_| |  __/ |   \n"
    " \\_/ \\_/\\_/ \\__,_|\\__\\__,_|_|    \\____/\\___|_| |_|\\__,_|\\___|_|   \n";
// Printed once per attempt, so the number of times it occurs in the output is the number of
// rejections plus one.
const std::string kMenu =
    "\n"
    "\033[92mSelect your gender by typing in either #1 - 3 option.\n"
    "\033[0m \033[96m============\n"
    " \033[94m1. Male\n"
    "\033[0m \033[96m============\n"
    " \033[97mBuilt for strength and resilience, males excel in physical prowess.\n"
    "Positive attributes include:\033[92m Attack, Endurance, and Mental Affinity.\n"
    "\033[0mHowever, they may struggle with\033[91m Magic and Third Sense abilities.\n"
    "\033[0m\n"
    " \033[96m============\n"
    " \033[91m2. Female\n"
    "\033[0m \033[96m============\n"
    " \033[97mFemales are agile and possess strong magical abilities.\n"
    "Positive attributes include:\033[92m Magic, Agility, and Third Sense.\n"
    "\033[0mTheir physical defense and overall\033[91m Health are weaker areas.\n"
    "\033[0m\n"
    " \033[96m============\n"
    " \033[95m3. Fae\n"
    "\033[0m \033[96m============\n"
    " \033[97mThe Fae are mystical beings with a strong connection to magic and the spiritual realm.\n"
    "Positive attributes include:\033[92m Third Sense, Resistance, and Magic.\n"
    "\033[0mHowever, they face challenges with\033[91m Health of Will and Communication.\n"
    "\033[0m\n"
    "Gender Select #: ";
// Printed once for each rejected entry, just before the menu is shown again.
const std::string kInvalidChoice = "\033[31mInvalid Gender Choice. Please enter a number.\n\n\033[0m";
// clang-format on

TEST_F(GenderSelectTest, ShowsTheMenuAgainAfterARejection) {
  // "4" is out of range and is rejected once; "1" is then accepted.
  restart("4\n1\n");
  EXPECT_EQ(choose_character_gender(), 1);
  // The clear screen, banner and separator come only once, at the top; only the menu repeats after
  // the rejection, and the confirmation ends the output.
  EXPECT_EQ(output(),
            std::string(kClearScreen) + kBanner +
                " \033[93m-----------------------------------------------------------\n\033[0m\n" +
                kMenu + kInvalidChoice + kMenu + "\033[33mYou have selected Male\033[0m");
}

// clang-format off
const MenuCase kGenderCases[] = {
    // typed          gender tones                         rejections left
    //  changes
    {"1\n",             1, "500/150",                         0, "\n",
     {{attack, 5}, {endurance, 8}, {magic, -5}, {mental_affinity, 10}, {third_sense, -3}}},
    {"2\n",             2, "1000/100",                        0, "\n",
     {{health, -3}, {defense, -5}, {agility, 8}, {magic, 5}, {third_sense, 10}}},
    {"3\n",             3, "1200/100 1400/100 1600/150",      0, "\n",
     {{health_of_will, -5}, {resistance, 8}, {magic, 10}, {communication, -3}, {third_sense, 5}}},
    {"0\n4\n-1\n2\n",   2, "250/300 250/300 250/300 1000/100", 3, "\n",
     {{health, -3}, {defense, -5}, {agility, 8}, {magic, 5}, {third_sense, 10}}},
    {"abc\n3\n",        3, "250/300 1200/100 1400/100 1600/150", 1, "\n",
     {{health_of_will, -5}, {resistance, 8}, {magic, 10}, {communication, -3}, {third_sense, 5}}},
    {"5 2\n",           2, "250/300 1000/100",                1, "\n",
     {{health, -3}, {defense, -5}, {agility, 8}, {magic, 5}, {third_sense, 10}}},
    {"1abc\n",          1, "500/150",                         0, "abc\n",
     {{attack, 5}, {endurance, 8}, {magic, -5}, {mental_affinity, 10}, {third_sense, -3}}},
    {"\n\n1\n",         1, "500/150",                         0, "\n",
     {{attack, 5}, {endurance, 8}, {magic, -5}, {mental_affinity, 10}, {third_sense, -3}}},
};
// clang-format on

TEST_F(GenderSelectTest, ReturnsAndAppliesTheChosenGenderOnce) {
  // In the table, "5 2\n" rejects 5 and then takes 2 from the same line, "1abc\n" leaves "abc\n"
  // for the next screen, and "\n\n1\n" skips the blank lines without a rejection or an error tone.
  for (const MenuCase& c : kGenderCases) {
    SCOPED_TRACE(testing::Message() << "typed \"" << c.typed << "\"");
    restart(c.typed);
    EXPECT_EQ(choose_character_gender(), c.chosen);
    std::string confirmation =
        "\033[33mYou have selected " + std::string(getCharacterGender(c.chosen)) + "\033[0m";
    std::string shown = expect_outcome(c.changes, c.tones, confirmation, c.left);
    // The banner printed once shows that the whole screen is not redrawn after a rejection.
    EXPECT_EQ(count_of(shown, kBanner), 1);
    EXPECT_EQ(count_of(shown, kMenu), c.rejections + 1);
    EXPECT_EQ(count_of(shown, kInvalidChoice), c.rejections);
  }
}

TEST_F(GenderSelectTest, EndOfInputEndsTheRunWithoutAGender) {
  // Uses the default cases: "" and "\n" end with no rejection, and "abc" ends after one.
  expect_end_of_input_ends_the_run([] { choose_character_gender(); }, kInvalidChoice, kMenu);
}

}  // namespace
