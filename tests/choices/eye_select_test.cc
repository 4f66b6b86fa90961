/*
 * Checks choose_eye_structure, which returns the accepted option number. Each row of kEyeCases is
 * fed to the ScreenTest fixture, and the test compares the return value, attribute changes, tones,
 * confirmation and unread input. Every accepted choice plays the same kEyeCue, preceded by one
 * 250/300 tone per rejected entry. The clear screen and the intro line appear once per call, while
 * the option list and prompt repeat for every entry read. The last test pins down the exact screen
 * for one rejection followed by a choice.
 */
#include "choices/eye_select.h"

#include <string>

#include "choices/screen_test.h"

namespace {

// An empty subclass that gives these tests their own suite name.
class EyeSelectTest : public ScreenTest {};

// One message for both non-numbers and numbers outside 1 to 5, printed once per rejected entry.
constexpr char kInvalid[] = "\033[31mInvalid choice. Please select a valid option.\n\033[0m";
constexpr char kPrompt[] = "Eye Structure Option #: ";
// Played after any accepted option; only the error tones in front of it vary from row to row.
constexpr char kEyeCue[] = "800/100 1000/100 1200/150 1000/100";

struct EyeCase {
  const char* typed;
  int chosen;
  int rejections;  // each one: the message, the error cue and the options again
  // Holds only the option name; the test adds the yellow codes, the full stop and the newline
  // around it.
  const char* confirmation;
  Changes changes;
  const char* left;  // for the height screen
};

using enum Attribute;

// clang-format off
const EyeCase kEyeCases[] = {
    // typed            chosen rejections confirmation
    //   changes, left
    {"1\n",             1,    0,          "Tired Eyes",
       {{endurance, 12}, {mental_affinity, 7}, {speed, -6}, {agility, -5}}, "\n"},
    {"0\n6\n-1\n2\n",    2,    3,          "Normal Eyes",
       {{perception, 10}, {dexterity, 8}, {magic, -4}, {mental_affinity, -3}}, "\n"},
    {"abc\n3xyz\n",      3,    1,          "Sharp Eyes",
       {{perception, 12}, {agility, 7}, {endurance, -5}, {communication, -5}}, "xyz\n"},
    {"9 2\n",           2,    1,          "Normal Eyes",
       {{perception, 10}, {dexterity, 8}, {magic, -4}, {mental_affinity, -3}}, "\n"},
    {"\n\n  4\n",        4,    0,          "Glowing Eyes",
       {{magic, 15}, {third_sense, 10}, {defense, -6}, {endurance, -5}}, "\n"},
    {"5 Feet\n",        5,    0,          "Spiral Eyes",
       {{magic, 20}, {mental_affinity, 15}, {perception, -5}, {endurance, -7}}, " Feet\n"},
};
// clang-format on

TEST_F(EyeSelectTest, EntriesToOutcomes) {
  for (const EyeCase& c : kEyeCases) {
    SCOPED_TRACE(testing::Message() << "typed \"" << c.typed << "\"");
    restart(c.typed);
    // The accepted number is checked directly from the return value, as well as through the
    // confirmation text.
    EXPECT_EQ(choose_eye_structure(), c.chosen);
    std::string expected_tones;
    // For 0, 6, -1, 2 this adds three 250/300 tones, so the full list is those three followed by
    // kEyeCue.
    for (int i = 0; i < c.rejections; ++i) expected_tones += "250/300 ";
    std::string shown = expect_outcome(
        c.changes, expected_tones + kEyeCue,
        std::string("\033[33mYou have selected ") + c.confirmation + ".\033[0m\n", c.left);
    // The screen is cleared only once per call, even when rejections make the options repeat.
    EXPECT_EQ(count_of(shown, kClearScreen), 1);
    EXPECT_EQ(count_of(shown, kInvalid), c.rejections);
    EXPECT_EQ(count_of(shown, kPrompt), c.rejections + 1);
    EXPECT_EQ(count_of(shown, "You are now entering"), 1);
    // The option list is reprinted with every prompt, so its last entry counts prompts too.
    EXPECT_EQ(count_of(shown, "5. Spiral Eyes"), c.rejections + 1);
  }
}

// The number paired with each input matches how many of its entries are invalid: none for empty
// input, and one each for a lone 0 and for abc.
TEST_F(EyeSelectTest, EndOfInputEndsTheRun) {
  // The last input ends while the rest of its line is being discarded.
  expect_end_of_input_ends_the_run([] { choose_eye_structure(); }, kInvalid, kPrompt,
                                   {{"", 0}, {"0\n", 1}, {"abc", 1}});
}

TEST_F(EyeSelectTest, ExactScreenOfARejectionThenAChoice) {
  // 0 is rejected and 5 accepted, so the option block must appear twice around a single invalid
  // message.
  type("0\n5\n");
  choose_eye_structure();

  // clang-format off
  std::string menu =
      "\033[93m\nPlease select an eye structure for your avatar: \n\033[0m"
      " \033[97m1. Tired Eyes\n"
      "--------------------\n"
      "Eyes that show signs of fatigue, indicating a life of struggle and endurance.\n"
      "Positive attributes include:\033[92m Endurance and Mental Affinity.\n"
      "\033[0mHowever, they may struggle with\033[91m Speed and Agility.\n"
      "\033[0m"
      "\n"
      " \033[97m2. Normal Eyes\n"
      "--------------------\n"
      "Eyes that are balanced, reflecting a well-rounded character.\n"
      "Positive attributes include:\033[92m Perception and Dexterity.\n"
      "\033[0mHowever, they may struggle with\033[91m Magic and Mental Affinity.\n"
      "\033[0m"
      "\n"
      " \033[97m3. Sharp Eyes\n"
      "--------------------\n"
      "Keen and observant eyes, capable of noticing even the smallest details.\n"
      "Positive attributes include:\033[92m Perception and Agility.\n"
      "\033[0mHowever, they may struggle with\033[91m Endurance and Communication.\n"
      "\033[0m"
      "\n"
      " \033[97m4. Glowing Eyes\n"
      "--------------------\n"
      "Eyes that emit a faint glow, indicating a strong connection to mystical energies.\n"
      "Positive attributes include:\033[92m Magic and Third Sense.\n"
      "\033[0mHowever, they may struggle with\033[91m Defense and Endurance.\n"
      "\033[0m"
      "\n"
      " \033[97m5. Spiral Eyes\n"
      "--------------------\n"
      "Eyes with a swirling pattern, often associated with hypnotic or mesmerizing abilities.\n"
      "Positive attributes include:\033[92m Magic and Mental Affinity.\n"
      "\033[0mHowever, they may struggle with\033[91m Perception and Endurance.\n"
      "\033[0m"
      "\n"
      "Eye Structure Option #: ";
  // The expected screen is the clear screen, the banner, the rule and the intro line once, then
  // menu, message and menu, and finally the Spiral Eyes confirmation ending in a newline.
  std::string expected = std::string(kClearScreen) +
      "    _             _                 __                \n"
      "   /_\\__   ____ _| |_ __ _ _ __    /__\\   _  ___  ___ \n"
      "  //_\\\\ \\ / / _` | __/ _` | '__|  /_\\| | | |/ _ \\/ __|\n"
      " /  _  \\ V / (_| | || (_| | |    //__| |_| |  __/\\__ \\\n"
      " \\_/ \\_/\\_/ \\__,_|\\__\\__,_|_|    \\__/ \\__, |\\___||___/\n"
      "                                      |___/           \n"
      " \033[93m-----------------------------------------------------------\n\033[0m"
      "\n"
      "\n\033[95mYou are now entering the eye structure selection.\033[0m\n" +
      menu + "\033[31mInvalid choice. Please select a valid option.\n\033[0m" + menu +
      "\033[33mYou have selected Spiral Eyes.\033[0m\n";
  // clang-format on
  EXPECT_EQ(output(), expected);
}

}  // namespace
