/*
 * Checks choose_character_species by restarting the ScreenTest fixture with typed input, calling
 * the chooser with an avatar name, and comparing the printed screen, the tones, the attribute
 * changes and the input left unread against expected values. The expected screen is built from
 * fixed pieces. The banner appears once. The menu, which ends in the prompt, appears once per
 * entry read, with a rejection message between repeats. Because kMenu ends in kPrompt, counting
 * prompts in the screen counts how many times the menu was shown. The case table drives the main
 * test, and each row also fixes the exact tone sequence, including one error tone per rejected
 * entry.
 */
#include "choices/character_species.h"

#include <string>

#include "choices/names.h"
#include "choices/screen_test.h"

namespace {

using enum Attribute;

// Adds nothing to ScreenTest; it only gives these tests their own suite name.
class SpeciesSelectTest : public ScreenTest {};

// clang-format off
const std::string kBanner =
    "  __                 _             __      _           _   \n"
    " / _\\_ __   ___  ___(_) ___  ___  / _\\ ___| | ___  ___| |_ \n"
    " \\ \\| '_ \\ / _ \\/ __| |/ _ \\/ __| \\ \\ / _ \\ |/ _ \\/ __| __|\n"
    " _\\ \\ |_) |  __/ (__| |  __/\\__ \\ _\\ \\  __/ |  __/ (__| |_ \n"
    " \\__/ .__/ \\___|\\___|_|\\___||___/ \\__/\\___|_|\\___|\\___|\\__|\n"
    "    |_|                                                    \n";
// The same text closes kMenu, so its count in the screen equals the number of menu displays, which
// is one per entry read.
const std::string kPrompt = " Species Select #: ";
// Printed for an entry that does not parse as a number, such as abc or x; the escape codes turn it
// red and then reset the colour.
const std::string kNotANumber = " \033[31mInvalid input. Please enter a valid number between 1 and 10.\n\033[0m";
// Printed for a number outside 1 to 10, such as 0, 11, -3, 99 or 12. It is a separate message from
// kNotANumber, so the table can count each kind of rejection on its own.
const std::string kOutOfRange = " \033[31mInvalid Species Choice. Please enter a number between 1 and 10.\n\033[0m";
// The menu for an avatar whose name looks like a format: the name is an
// argument, never a format.
const std::string kMenu =
    " \033[93m-----------------------------------------------------------\n"
    "\033[0m\n"
    "\n"
    "\n"
    " \033[93m1. Human\n"
    "\033[0m--------------------\n"
    "\033[97mHumans are versatile and adaptable, with balanced attributes across the board.\n"
    "Positive attributes include:\033[92m Health, Attack, Defense, Mental Affinity, Agility, Communication,\n"
    "Endurance, Health of Will, Dexterity, Perception, Source Benefactor.\n"
    "\033[0mHowever, they may struggle with\033[91m Speed, Magic, Resistance.\n"
    "\033[0m\n"
    " \033[93m2. Elf\n"
    "\033[0m--------------------\n"
    "\033[97mElves are known for their agility and keen senses. They excel in magic and archery.\n"
    "Positive attributes include:\033[92m Health, Defense, Speed, Agility, Magic, Attack,\n"
    "Communication, Resistance, Perception, Dexterity.\n"
    "\033[0mHowever, they may struggle with\033[91m Mental Affinity, Third Sense, Endurance, Health of Will.\n"
    "\033[0m\n"
    " \033[93m3. Dwarf\n"
    "\033[0m--------------------\n"
    "\033[97mDwarves are sturdy and strong, with high defense and endurance. They are master craftsmen.\n"
    "Positive attributes include:\033[92m Health, Attack, Endurance, Mental Affinity, Communication,\n"
    "Magic, Health of Will, Dexterity.\n"
    "\033[0mHowever, they may struggle with\033[91m Third Sense, Agility, Speed, Resistance.\n"
    "\033[0m\n"
    " \033[93m4. Goblin\n"
    "\033[0m--------------------\n"
    "\033[97mGoblins are small, quick, and cunning. They excel in stealth and agility.\n"
    "Positive attributes include:\033[92m Attack, Defense, Agility, Speed, Communication,\n"
    "Mental Affinity, Endurance, Dexterity, Health of Will, Perception.\n"
    "\033[0mHowever, they may struggle with\033[91m Magic, Third Sense, Resistance.\n"
    "\033[0m\n"
    " \033[93m5. Orc\n"
    "\033[0m--------------------\n"
    "\033[97mOrcs are powerful and fierce warriors with high attack strength and resilience.\n"
    "Positive attributes include:\033[92m Health, Defense, Attack, Endurance, Communication,\n"
    "Third Sense, Health of Will.\n"
    "\033[0mHowever, they may struggle with\033[91m Mental Affinity, Agility, Speed, Magic, Dexterity,\n"
    "Perception, Resistance.\n"
    "\033[0m\n"
    " \033[93m6. Small Fairy\n"
    "\033[0m--------------------\n"
    "\033[97mSmall fairies are tiny, winged creatures resembling miniature humans with delicate features.\n"
    "Positive attributes include:\033[92m Magic, Third Sense, Communication, Mental Affinity,\n"
    "Agility, Speed, Resistance.\n"
    "\033[0mHowever, they may struggle with\033[91m Health, Defense, Health of Will, Perception.\n"
    "\033[0m\n"
    " \033[93m7. Human-size Fairy\n"
    "\033[0m--------------------\n"
    "\033[97mFairies that appear in human-sized forms, often still retaining their ethereal and magical characteristics.\n"
    "Positive attributes include:\033[92m Health, Defense, Agility, Speed, Mental Affinity,\n"
    "Communication, Third Sense, Resistance, Magic, Dexterity, Perception.\n"
    "\033[0mHowever, they may struggle with\033[91m Attack, Endurance, Health of Will.\n"
    "\033[0m\n"
    " \033[93m8. Large Fairy\n"
    "\033[0m --------------------\n"
    "\033[97mLarge fairies are larger, more fantastical fairies that can appear more wild and imposing.\n"
    "Positive attributes include:\033[92m Health, Attack, Magic, Third Sense, Defense,\n"
    "Resistance.\n"
    "\033[0mHowever, they may struggle with\033[91m Agility, Mental Affinity, Speed, Dexterity,\n"
    "Health of Will, Endurance, Perception.\n"
    "\033[0m\n"
    " \033[93m9. Peri\n"
    "\033[0m --------------------\n"
    "\033[97mPeris are often depicted as beautiful, ethereal beings with delicate features.\n"
    "They thrive in natural biomes and settings such as lush gardens, marble palaces, and other life-filled environments.\n"
    "Positive attributes include:\033[92m Attack, Speed, Agility, Magic, Third Sense,\n"
    "Perception, Resistance.\n"
    "\033[0mHowever, they may struggle with\033[91m Speed, Communication, Health of Will.\n"
    "\033[0m\n"
    " \033[93m10. Gnome\n"
    "\033[0m --------------------\n"
    "\033[97mGnomes are small, clever, and resourceful beings known for their craftsmanship and affinity with nature.\n"
    "Positive attributes include:\033[92m Speed, Agility, Magic, Third Sense, Resistance.\n"
    "\033[0mHowever, they may struggle with\033[91m Attack, Defense.\n"
    "\033[0m\n"
    "\n"
    " \033[93mPlease select a species # for your avatar \033[0m\033[92mAyla %s%d\033[0m\n"
    " Species Select #: ";
// clang-format on

TEST_F(SpeciesSelectTest, ShowsTheMenuAgainAfterARejection) {
  // abc is rejected as not a number and 2 is read from the next line. The screen is therefore the
  // banner once, then the menu, the message and the menu again, then the Elf confirmation with no
  // trailing newline.
  restart("abc\n2\n");
  choose_character_species("Ayla %s%d");
  EXPECT_EQ(output(),
            kBanner + kMenu + kNotANumber + kMenu + " \033[33mYou have selected Elf\033[0m");
}

// One scenario: the input, the species number that must be accepted, the tones, the two rejection
// counts, the input that must stay unread, and the attribute changes the accepted species applies.
struct SpeciesCase {
  const char* typed;
  int chosen;
  // These are space-separated tones. Each rejected entry adds 250/300 before the chosen species'
  // own cue, so x, 99, 8 gives 250/300 250/300 850/150.
  const char* tones;
  // Entries that are not numbers, such as abc and x; the expected prompt count is this plus
  // out_of_range plus one.
  int not_numbers;
  // Numeric entries outside 1 to 10. In 12 4, the 12 counts here and 4 is then taken from the same
  // line with no new line typed.
  int out_of_range;
  // Only the text after the accepted number on its line stays unread. 3abc leaves abc and a
  // newline, while blank lines and leading spaces before 10 are consumed without a rejection.
  const char* left;  // for the next screen
  // Rows that reach a species after rejections list exactly the same changes as that species'
  // plain row. Rejected entries must therefore add no attribute changes, and the accepted species
  // must not be applied twice.
  Changes changes;
};

// clang-format off
const SpeciesCase kSpeciesCases[] = {
    // typed            species tones                     rejections: not numbers, out of range; left
    //  changes
    {"1\n",              1, "600/150",                   0, 0, "\n",
     {{health, 20}, {health_of_will, 25}, {attack, 10}, {speed, -3}, {defense, 12},
      {resistance, -6}, {endurance, 30}, {agility, 5}, {dexterity, 6}, {perception, 12},
      {magic, -9}, {mental_affinity, 30}, {communication, 10}, {source_benefactor, 1}}},
    {"2\n",              2, "800/100",                   0, 0, "\n",
     {{health, 10}, {health_of_will, -19}, {attack, 6}, {speed, 20}, {defense, 5},
      {resistance, 7}, {endurance, -8}, {agility, 15}, {dexterity, 20}, {perception, 10},
      {magic, 12}, {mental_affinity, -10}, {communication, 10}, {third_sense, -4}}},
    {"3\n",              3, "400/200",                   0, 0, "\n",
     {{health, 15}, {health_of_will, 9}, {attack, 10}, {speed, -5}, {resistance, -6},
      {endurance, 20}, {agility, -15}, {dexterity, 2}, {magic, 4}, {mental_affinity, 15},
      {communication, 8}, {third_sense, -15}}},
    {"4\n",              4, "700/120",                   0, 0, "\n",
     {{health_of_will, 5}, {attack, 5}, {speed, 14}, {defense, 3}, {resistance, -5},
      {endurance, 30}, {agility, 10}, {dexterity, 15}, {perception, 6}, {magic, -25},
      {mental_affinity, 3}, {communication, 10}, {third_sense, -20}}},
    {"5\n",              5, "500/250",                   0, 0, "\n",
     {{health, 20}, {health_of_will, 10}, {attack, 13}, {speed, -3}, {defense, 10},
      {resistance, -6}, {endurance, 25}, {agility, -10}, {dexterity, -4}, {perception, -3},
      {magic, -15}, {mental_affinity, -5}, {communication, 5}, {third_sense, 5}}},
    {"6\n",              6, "1000/80",                   0, 0, "\n",
     {{health, -2}, {health_of_will, 17}, {speed, 15}, {defense, -12}, {resistance, 25},
      {agility, 25}, {perception, -5}, {magic, 20}, {mental_affinity, 2}, {communication, 5},
      {third_sense, 20}}},
    {"7\n",              7, "950/100",                   0, 0, "\n",
     {{health, 8}, {health_of_will, -15}, {attack, -7}, {speed, 7}, {defense, 10},
      {resistance, 15}, {endurance, -3}, {agility, 6}, {dexterity, 7}, {perception, 5},
      {magic, 16}, {mental_affinity, 7}, {communication, 15}, {third_sense, 15}}},
    {"8\n",              8, "850/150",                   0, 0, "\n",
     {{health, 35}, {health_of_will, -20}, {attack, 8}, {speed, -4}, {defense, 15},
      {resistance, 20}, {endurance, -10}, {agility, -30}, {dexterity, -3}, {perception, -16},
      {magic, 17}, {mental_affinity, -3}, {third_sense, 24}}},
    {"9\n",              9, "1100/90",                   0, 0, "\n",
     {{health_of_will, -30}, {attack, 10}, {speed, -8}, {defense, 5}, {resistance, 30},
      {agility, 31}, {perception, 10}, {magic, 35}, {mental_affinity, 10}, {communication, -20},
      {third_sense, 35}}},
    {"10\n",            10, "750/140",                   0, 0, "\n",
     {{health_of_will, -10}, {attack, -4}, {speed, 18}, {defense, -3}, {resistance, 15},
      {agility, 21}, {magic, 30}, {third_sense, 35}}},
    {"0\n11\n-3\n5\n",   5, "250/300 250/300 250/300 500/250", 0, 3, "\n",
     {{health, 20}, {health_of_will, 10}, {attack, 13}, {speed, -3}, {defense, 10},
      {resistance, -6}, {endurance, 25}, {agility, -10}, {dexterity, -4}, {perception, -3},
      {magic, -15}, {mental_affinity, -5}, {communication, 5}, {third_sense, 5}}},
    {"abc\n1\n",         1, "250/300 600/150",           1, 0, "\n",
     {{health, 20}, {health_of_will, 25}, {attack, 10}, {speed, -3}, {defense, 12},
      {resistance, -6}, {endurance, 30}, {agility, 5}, {dexterity, 6}, {perception, 12},
      {magic, -9}, {mental_affinity, 30}, {communication, 10}, {source_benefactor, 1}}},
    {"x\n99\n8\n",       8, "250/300 250/300 850/150",   1, 1, "\n",
     {{health, 35}, {health_of_will, -20}, {attack, 8}, {speed, -4}, {defense, 15},
      {resistance, 20}, {endurance, -10}, {agility, -30}, {dexterity, -3}, {perception, -16},
      {magic, 17}, {mental_affinity, -3}, {third_sense, 24}}},
    {"12 4\n",           4, "250/300 700/120",           0, 1, "\n",
     {{health_of_will, 5}, {attack, 5}, {speed, 14}, {defense, 3}, {resistance, -5},
      {endurance, 30}, {agility, 10}, {dexterity, 15}, {perception, 6}, {magic, -25},
      {mental_affinity, 3}, {communication, 10}, {third_sense, -20}}},
    {"3abc\n",           3, "400/200",                   0, 0, "abc\n",
     {{health, 15}, {health_of_will, 9}, {attack, 10}, {speed, -5}, {resistance, -6},
      {endurance, 20}, {agility, -15}, {dexterity, 2}, {magic, 4}, {mental_affinity, 15},
      {communication, 8}, {third_sense, -15}}},
    {"+7\n",             7, "950/100",                   0, 0, "\n",
     {{health, 8}, {health_of_will, -15}, {attack, -7}, {speed, 7}, {defense, 10},
      {resistance, 15}, {endurance, -3}, {agility, 6}, {dexterity, 7}, {perception, 5},
      {magic, 16}, {mental_affinity, 7}, {communication, 15}, {third_sense, 15}}},
    {"\n  10\n",        10, "750/140",                   0, 0, "\n",
     {{health_of_will, -10}, {attack, -4}, {speed, 18}, {defense, -3}, {resistance, 15},
      {agility, 21}, {magic, 30}, {third_sense, 35}}},
};
// clang-format on

TEST_F(SpeciesSelectTest, AppliesTheChosenSpeciesOnce) {
  // All rows run inside one test, so restart is called with each row's input before the chooser
  // runs again.
  for (const SpeciesCase& c : kSpeciesCases) {
    // Tags any failure with the row's typed text, since otherwise every row would report under the
    // same test name.
    SCOPED_TRACE(testing::Message() << "typed \"" << c.typed << "\"");
    restart(c.typed);
    choose_character_species("Ayla");
    // The expected confirmation uses the name lookup, so the table stores only the species number.
    // Input 2 must confirm Elf, as the first test also shows.
    std::string confirmation =
        " \033[33mYou have selected " + std::string(getCharacterSpecies(c.chosen)) + "\033[0m";
    // expect_outcome receives the changes, tones, confirmation and leftover input, and returns the
    // screen text that the counts below inspect.
    std::string shown = expect_outcome(c.changes, c.tones, confirmation, c.left);
    // The banner is printed once even when rejections make the menu repeat.
    EXPECT_EQ(count_of(shown, kBanner), 1);
    // One prompt per entry read. For 0, 11, -3, 5 that is 0 not-a-number plus 3 out-of-range plus
    // 1, giving 4 prompts.
    EXPECT_EQ(count_of(shown, kPrompt), c.not_numbers + c.out_of_range + 1);
    // Each rejected entry prints exactly one message of its own kind. x, 99, 8 yields one
    // kNotANumber and one kOutOfRange.
    EXPECT_EQ(count_of(shown, kNotANumber), c.not_numbers);
    EXPECT_EQ(count_of(shown, kOutOfRange), c.out_of_range);
  }
}

// When input runs out before a valid species is entered, the run ends with no species chosen. The
// helper receives the call to make, the not-a-number message and the prompt.
TEST_F(SpeciesSelectTest, EndOfInputEndsTheRunWithoutASpecies) {
  expect_end_of_input_ends_the_run([] { choose_character_species("Ayla"); }, kNotANumber, kPrompt);
}

}  // namespace
