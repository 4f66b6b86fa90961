/*
 * Tests the advanced body structure screen for each of the three genders. The screen prints a
 * banner, the gender's intro and its menu, shows the menu again after each refused entry, and
 * returns the option taken along with that body's attribute changes. One test compares whole
 * outputs exactly. A table test checks the return value, changes, tones, confirmations and unread
 * input for many entry patterns. Two more cover unknown genders and input that runs out.
 */
#include "choices/body_structure.h"

#include <string>

#include "choices/screen_test.h"

namespace {

using enum Attribute;

// Derives from ScreenTest with nothing added, so these tests get the fixture's helpers such as
// restart(), output() and tones() under a name of their own.
class BodyStructureTest : public ScreenTest {};

// clang-format off
// Banner and entry message, shown once whatever the gender.
const std::string kHead =
    " \033[93m-----------------------------------------------------------\n"
    "\033[0m\n"
    "    _             _                 _      ___           ___               _           \n"
    "   /_\\__   ____ _| |_ __ _ _ __    /_\\    /   \\/\\   /\\  / _ \\___ _ __   __| | ___ _ __ \n"
    "  //_\\\\ \\ / / _` | __/ _` | '__|  //_\\\\  / /\\ /\\ \\ / / / /_\\/ _ \\ '_ \\ / _` |/ _ \\ '__|\n"
    " /  _  \\ V / (_| | || (_| | |    /  _  \\/ /_//  \\ V / / /_\\\\  __/ | | | (_| |  __/ |   \n"
    " \\_/ \\_/\\_/ \\__,_|\\__\\__,_|_|    \\_/ \\_/___,'    \\_/  \\____/\\___|_| |_|\\__,_|\\___|_|   \n"
    " \033[93m-----------------------------------------------------------\n"
    "\033[0m\n"
    "\n"
    "\033[93mYou are now entering the advanced gender body structure selection.\033[0m\n";
// Indexed by gender minus one: male, female, fae. Each ends on its prompt with no newline, so a
// rejection or a confirmation follows the prompt directly in the output.
const std::string kMenus[] = {
    " \033[92m\n"
    "Please select a body structure for Male:\n"
    "\033[0m \033[97m1. Scruny Build\n"
    "--------------------\n"
    "A slender and thin physique, built for speed and agility.\n"
    "Positive attributes include:\033[92m Agility and Speed.\n"
    "\033[0mHowever, they face challenges with\033[91m Health and Defense.\n"
    "\033[0m\n"
    " \033[97m2. Muscle Built\n"
    "--------------------\n"
    "A physique characterized by well-defined muscles, emphasizing strength.\n"
    "Positive attributes include:\033[92m Attack and Health of Will.\n"
    "\033[0mHowever, they face challenges with\033[91m Speed and Endurance.\n"
    "\033[0m\n"
    " \033[97m3. Stocky Build\n"
    "--------------------\n"
    "A short, broad, and solid build, focused on durability.\n"
    "Positive attributes include:\033[92m Health and Defense.\n"
    "\033[0mHowever, they face challenges with\033[91m Speed and Endurance.\n"
    "\033[0m\n"
    " \033[97m4. Athletic Build\n"
    "--------------------\n"
    "A well-proportioned body with a balance of muscle and agility.\n"
    "Positive attributes include:\033[92m Endurance and Agility.\n"
    "\033[0mHowever, they face challenges with\033[91m Defense and Resistance.\n"
    "\033[0m\n"
    " Male Body Structure Option #: ",
    "\033[92m\n"
    "Please select a body structure for Female:\n"
    "\033[0m \033[97m1. Huge Jugs\n"
    "--------------------\n"
    "A physique characterized by very large breasts, emphasizing magical potency.\n"
    "Positive attributes include:\033[92m Magic and Source Benefactor.\n"
    "\033[0mHowever, they face challenges with\033[91m Speed and Endurance.\n"
    "\033[0m\n"
    " \033[97m2. Big Jugs\n"
    "--------------------\n"
    "A body type with prominently large breasts, offering a balance between physical and magical abilities.\n"
    "Positive attributes include:\033[92m Magic and Dexterity.\n"
    "\033[0mHowever, they may struggle with\033[91m Speed and Endurance.\n"
    "\033[0m\n"
    " \033[97m3. Normal Jugs\n"
    "--------------------\n"
    "A more average or moderate breast size, offering balanced attributes overall.\n"
    "Positive attributes include:\033[92m Endurance and Agility.\n"
    "\033[0mBut they have lower\033[91m Magic and Resistance.\n"
    "\033[0m\n"
    " \033[97m4. Petite Jugs\n"
    "--------------------\n"
    "A smaller chest size with minimal prominence, emphasizing speed and endurance.\n"
    "Positive attributes include:\033[92m Speed and Endurance.\n"
    "\033[0mHowever, they have lower\033[91m Magic and Resistance.\n"
    "\033[0m\n"
    "Female Body Structure Option #: ",
    "\033[92m\n"
    "Please select a body structure for Fae:\n"
    "\033[0m \033[97m1. Ethereal\n"
    "--------------------\n"
    "A delicate and almost otherworldly appearance, emphasizing supernatural abilities.\n"
    "Positive attributes include:\033[92m Magic and Third Sense.\n"
    "\033[0mHowever, they struggle with\033[91m Health and Defense.\n"
    "\033[0m\n"
    " \033[97m2. Physical\n"
    "--------------------\n"
    "A more tangible and solid form, focusing on physical strength and resilience.\n"
    "Positive attributes include:\033[92m Health and Attack.\n"
    "\033[0mHowever, they have lower\033[91m Magic and Perception.\n"
    "\033[0m\n"
    " \033[97m3. Liminal\n"
    "--------------------\n"
    "A form that exists between two states, balancing physical and supernatural abilities.\n"
    "Positive attributes include:\033[92m Agility and Mental Affinity.\n"
    "\033[0mHowever, they may face challenges with\033[91m Health and Resistance.\n"
    "\033[0m\n"
    " \033[97m4. Feywild\n"
    "--------------------\n"
    "A body structure that embodies the wild and untamed nature of the fae, with enhanced senses and agility.\n"
    "Positive attributes include:\033[92m Magic, Speed, Attack, Perception and Agility.\n"
    "\033[0mHowever, they have lower\033[91m Endurance and Communication.\n"
    "\033[0m\n"
    "Fae Body Structure Option #: ",
};
// Also indexed by gender minus one; each intro is printed once, between the banner and the first
// menu.
const std::string kIntros[] = {"\n\033[94mYou are now entering the male body structure selection.\033[0m\n",
                               "\n\033[95mYou are now entering the female body structure selection.\033[0m\n",
                               "\n\033[96mYou are now entering the fae body structure selection.\033[0m\n"};
// Printed after each refused entry, just before the menu shows again; its count must equal a
// case's rejections.
const std::string kInvalidChoice = "\033[31mInvalid choice. Please select a valid option.\n\033[0m";
// clang-format on

TEST_F(BodyStructureTest, ShowsTheMenuOfTheGenderAndBothConfirmations) {
  // Whole outputs are compared exactly here, while the table test below counts pieces; each
  // restart gives fresh input, and output() afterwards holds only that run's text.
  restart("1\n");
  EXPECT_EQ(choose_adv_gender_body_type(1), 1);
  EXPECT_EQ(output(), kHead + kIntros[0] + kMenus[0] +
                          " \033[33mYou have selected Scruny Body Build.\033[0m\n\033[33mYou have "
                          "selected Scruny Build body structure.\n\033[0m");

  // 0 lies outside the options 1 to 4, so the female menu appears twice, with the rejection
  // between the two, before 2 is taken.
  restart("0\n2\n");
  EXPECT_EQ(choose_adv_gender_body_type(2), 2);
  EXPECT_EQ(output(), kHead + kIntros[1] + kMenus[1] + kInvalidChoice + kMenus[1] +
                          "\033[33mYou have selected Big Jugs.\033[0m\n\033[33mYou have selected "
                          "Big Jugs body structure.\n\033[0m");

  // Fae takes option 4 at once: no rejection and a single menu.
  restart("4\n");
  EXPECT_EQ(choose_adv_gender_body_type(3), 4);
  EXPECT_EQ(output(), kHead + kIntros[2] + kMenus[2] +
                          "\033[33mYou have selected Feywild.\033[0m\n\033[33mYou have selected "
                          "Feywild body structure.\n\033[0m");
}

// One entry pattern for one gender, with all that the screen should return, play, print and leave
// unread.
struct BodyCase {
  int gender;
  // The whole input for the screen, which may hold refused entries before the accepted one.
  const char* typed;
  int chosen;
  // Expected tones in play order, separated by spaces; each rejection adds a 250/300 ahead of the
  // gender's own cue.
  const char* tones;
  // Refused entries: the menu is expected rejections + 1 times and the rejection message
  // rejections times.
  int rejections;
  const char* left;           // for the next screen
  const char* confirmations;  // the menu's own, then the body structure name
  // The attribute changes expected from the chosen body; the Huge Jugs list names all fifteen
  // attributes.
  Changes changes;
};

// clang-format off
const BodyCase kBodyCases[] = {
    // gender, typed    body tones                                     rejections left
    //  confirmations
    //  changes
    {1, "1\n",             1, "500/150",                               0, "\n",
     " \033[33mYou have selected Scruny Body Build.\033[0m\n"
     "\033[33mYou have selected Scruny Build body structure.\n"
     "\033[0m",
     {{health, -5}, {speed, 12}, {defense, -7}, {agility, 12}}},
    {1, "2\n",             2, "500/150",                               0, "\n",
     "\033[33mYou have selected Muscle Built.\033[0m\n"
     "\033[33mYou have selected Muscle Build body structure.\n"
     "\033[0m",
     {{health_of_will, 10}, {attack, 15}, {speed, -10}, {endurance, -4}}},
    {1, "3\n",             3, "500/150",                               0, "\n",
     "\033[33mYou have selected Stocky.\033[0m\n"
     "\033[33mYou have selected Stocky Build body structure.\n"
     "\033[0m",
     {{health, 20}, {speed, -10}, {defense, 15}, {endurance, -7}}},
    {1, "4\n",             4, "500/150",                               0, "\n",
     "\033[33mYou have selected Athletic.\033[0m\n"
     "\033[33mYou have selected Athletic Build body structure.\n"
     "\033[0m",
     {{defense, -6}, {resistance, -5}, {endurance, 20}, {agility, 5}}},
    {2, "1\n",             1, "1000/100",                              0, "\n",
     "\033[33mYou have selected Huge Jugs.\033[0m\n"
     "\033[33mYou have selected Huge Jugs body structure.\n"
     "\033[0m",
     {{health, 2}, {health_of_will, 2}, {attack, 2}, {speed, -6}, {defense, 2}, {resistance, 2},
      {endurance, -8}, {agility, 2}, {dexterity, 2}, {perception, 2}, {magic, 17},
      {mental_affinity, 2}, {communication, 2}, {third_sense, 2}, {source_benefactor, 2}}},
    {2, "2\n",             2, "1000/100",                              0, "\n",
     "\033[33mYou have selected Big Jugs.\033[0m\n"
     "\033[33mYou have selected Big Jugs body structure.\n"
     "\033[0m",
     {{speed, -5}, {endurance, -5}, {dexterity, 12}, {magic, 12}}},
    {2, "3\n",             3, "1000/100",                              0, "\n",
     "\033[33mYou have selected Normal Jugs.\033[0m\n"
     "\033[33mYou have selected Normal Jugs body structure.\n"
     "\033[0m",
     {{resistance, -2}, {endurance, 10}, {agility, 5}, {magic, -3}}},
    {2, "4\n",             4, "1000/100",                              0, "\n",
     "\033[33mYou have selected Petite Jugs.\033[0m\n"
     "\033[33mYou have selected Petite Jugs body structure.\n"
     "\033[0m",
     {{speed, 15}, {resistance, -5}, {endurance, 15}, {magic, -4}}},
    {3, "1\n",             1, "1200/100 1400/100 1600/150",            0, "\n",
     "\033[33mYou have selected Ethereal.\033[0m\n"
     "\033[33mYou have selected Ethereal body structure.\n"
     "\033[0m",
     {{health, -9}, {defense, -20}, {magic, 30}, {third_sense, 10}}},
    {3, "2\n",             2, "1200/100 1400/100 1600/150",            0, "\n",
     "\033[33mYou have selected Physical.\033[0m\n"
     "\033[33mYou have selected Physical body structure.\n"
     "\033[0m",
     {{health, 20}, {attack, 10}, {perception, -5}, {magic, -20}}},
    {3, "3\n",             3, "1200/100 1400/100 1600/150",            0, "\n",
     "\033[33mYou have selected Liminal.\033[0m\n"
     "\033[33mYou have selected Liminal body structure.\n"
     "\033[0m",
     {{health, -9}, {resistance, -9}, {agility, 15}, {mental_affinity, 10}}},
    {3, "4\n",             4, "1200/100 1400/100 1600/150",            0, "\n",
     "\033[33mYou have selected Feywild.\033[0m\n"
     "\033[33mYou have selected Feywild body structure.\n"
     "\033[0m",
     {{attack, 15}, {speed, 20}, {endurance, -15}, {agility, 30}, {perception, 10}, {magic, 10},
      {communication, -35}}},
    {1, "0\n5\n-2\n2\n",   2, "250/300 250/300 250/300 500/150",       3, "\n",
     "\033[33mYou have selected Muscle Built.\033[0m\n"
     "\033[33mYou have selected Muscle Build body structure.\n"
     "\033[0m",
     {{health_of_will, 10}, {attack, 15}, {speed, -10}, {endurance, -4}}},
    {2, "abc\n1\n",        1, "250/300 1000/100",                      1, "\n",
     "\033[33mYou have selected Huge Jugs.\033[0m\n"
     "\033[33mYou have selected Huge Jugs body structure.\n"
     "\033[0m",
     {{health, 2}, {health_of_will, 2}, {attack, 2}, {speed, -6}, {defense, 2}, {resistance, 2},
      {endurance, -8}, {agility, 2}, {dexterity, 2}, {perception, 2}, {magic, 17},
      {mental_affinity, 2}, {communication, 2}, {third_sense, 2}, {source_benefactor, 2}}},
    {3, "9 3\n",           3, "250/300 1200/100 1400/100 1600/150",    1, "\n",
     "\033[33mYou have selected Liminal.\033[0m\n"
     "\033[33mYou have selected Liminal body structure.\n"
     "\033[0m",
     {{health, -9}, {resistance, -9}, {agility, 15}, {mental_affinity, 10}}},
    {1, "\n\n4x\n",        4, "500/150",                               0, "x\n",
     "\033[33mYou have selected Athletic.\033[0m\n"
     "\033[33mYou have selected Athletic Build body structure.\n"
     "\033[0m",
     {{defense, -6}, {resistance, -5}, {endurance, 20}, {agility, 5}}},
};
// clang-format on

TEST_F(BodyStructureTest, ReturnsAndAppliesTheChosenBodyStructureOnce) {
  // Covers the four options of each gender, then mixed input: the out-of-range 0, 5 and -2; the
  // word abc; 9 and 3 on one line, where 9 is refused and 3 is taken from the same line; and blank
  // lines before 4x, which cost no rejection and leave x and its newline unread.
  for (const BodyCase& c : kBodyCases) {
    // Many cases run in one test, so each failure is labelled with its gender and typed input.
    SCOPED_TRACE(testing::Message() << "gender " << c.gender << ", typed \"" << c.typed << "\"");
    restart(c.typed);
    EXPECT_EQ(choose_adv_gender_body_type(c.gender), c.chosen);
    // Hands the expected changes, tones, confirmations and unread input to the fixture's check,
    // and takes back the shown text for the counts below.
    std::string shown = expect_outcome(c.changes, c.tones, c.confirmations, c.left);
    // The banner and the intro appear once even after rejections: only the menu is repeated.
    EXPECT_EQ(count_of(shown, kHead), 1);
    EXPECT_EQ(count_of(shown, kIntros[c.gender - 1]), 1);
    // For 0, 5, -2 and then 2 there are three rejections, so the male menu is counted four times
    // and the rejection message three.
    EXPECT_EQ(count_of(shown, kMenus[c.gender - 1]), c.rejections + 1);
    EXPECT_EQ(count_of(shown, kInvalidChoice), c.rejections);
  }
}

// Genders 0, 4 and -1 each fall outside 1 to 3, and each still gets the banner, followed by a
// message where an intro and menu would be.
TEST_F(BodyStructureTest, AnUnknownGenderIsReportedOnceAndNamesNoBody) {
  for (int gender : {0, 4, -1}) {
    SCOPED_TRACE(testing::Message() << "gender " << gender);
    restart("2\n");
    EXPECT_EQ(choose_adv_gender_body_type(gender), 0);
    EXPECT_EQ(output(), kHead + "\033[31mInvalid Gender Selection.\n\033[0m");
    // A single 250/300, the same tone that marks each refused entry in the table test.
    EXPECT_EQ(tones(), "250/300");
    // An empty AttributeValues means that no attribute moved.
    EXPECT_EQ(changes(), AttributeValues{});
    // The screen reads nothing here, so the whole 2 and its newline stay for the next reader.
    EXPECT_EQ(unread(), "2\n");
  }
}

// Checked for each valid gender; the helper is handed the rejection message and the gender's menu,
// the texts the screen shows while it waits for a valid entry.
TEST_F(BodyStructureTest, EndOfInputEndsTheRunWithoutABody) {
  for (int gender : {1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "gender " << gender);
    // Wrapped in a lambda so that the helper runs the screen itself; the return value is not
    // checked here.
    expect_end_of_input_ends_the_run([gender] { choose_adv_gender_body_type(gender); },
                                     kInvalidChoice, kMenus[gender - 1]);
  }
}

}  // namespace
