/*
 * Tests the height choice screen, which takes a number from 1 to 20. Each case starts from the
 * baseline record, then deliberately spoils the record and the point count before calling
 * choose_character_form_height. The case passes only if the screen rebuilds both and applies
 * exactly the listed changes. Each pass starts with a clear screen and prompt. Non-numbers and
 * out-of-range numbers get different red messages, and the error tone hook spoils the record again
 * before the next pass. The exact-screen test pins down the full text of one rejected pass
 * followed by an accepted one.
 */
#include "choices/height_select.h"

#include <string>

#include "choices/screen_test.h"

namespace {

// Adds an on_tone_ hook so every rejection also damages the shared record, which checks that each
// pass starts over.
class HeightSelectTest : public ScreenTest {
 protected:
  void SetUp() override {
    // Runs the base SetUp first, since that restarts with empty input and the hook must be
    // installed after it.
    ScreenTest::SetUp();
    // Scrambles the record while the error cue sounds: the expected values
    // come out only if the next pass resets the record again.
    on_tone_ = [](const Tone& tone) {
      // Only the 250 Hz error tone triggers the damage; the tone that confirms a choice is left
      // alone.
      if (tone.frequency_hz != 250) return;
      avatar_stats.values.fill(99);
      // The screen must bring this back to 12, as the loop below checks.
      stat_points_left = 1;
    };
  }
};

// Shown when the entry is not a number at all, for example "abc" or "x1".
constexpr char kInvalidInput[] =
    "\033[31mInvalid input. Please enter a valid number between 1 and 20.\n\033[0m";
// Shown when the entry is a number outside 1 to 20, for example 0, 21, -4 or 25.
constexpr char kInvalidHeight[] =
    "\033[31mInvalid Height Choice. Please enter a number between 1 and 20.\n\033[0m";

struct HeightCase {
  const char* typed;
  int chosen;
  int invalid_inputs;
  // Counts the out-of-range rejections, kept apart from invalid_inputs because each kind has its
  // own message.
  int invalid_heights;
  // One entry per tone played; each rejection adds a "250/300" before the confirming tone.
  const char* tones;
  Changes changes;
  const char* left;  // for the weapon screen
};

using enum Attribute;

// clang-format off
const HeightCase kHeightCases[] = {
    // typed          chosen not a number  out of range  tones
    //   changes, left
    {"20\n",          20,   0,            0,            "200/250",
       {{attack, 30}, {health, 25}, {agility, -30}, {speed, -25}}, "\n"},
    {"1\n",           1,    0,            0,            "1000/100",
       {{speed, 20}, {agility, 20}, {attack, -10}, {defense, -15}}, "\n"},
    {"0\n21\n-4\n5\n",  5,    0,            3,            "250/300 250/300 250/300 800/150",
       {{dexterity, 15}, {perception, 10}, {defense, -10}, {endurance, -5}}, "\n"},
    {"abc\n\n9\n",     9,    1,            0,            "250/300 600/200",
       {{defense, 20}, {endurance, 15}, {speed, -15}, {dexterity, -10}}, "\n"},
    {"25 7\n",        7,    0,            1,            "250/300 800/150",
       {{attack, 10}, {health, 15}, {speed, -10}, {dexterity, -10}}, "\n"},
    {"7 Feet\n",      7,    0,            0,            "800/150",
       {{attack, 10}, {health, 15}, {speed, -10}, {dexterity, -10}}, " Feet\n"},
    {"x1\n16\n",      16,   1,            0,            "250/300 400/250",
       {{defense, 25}, {health, 20}, {speed, -25}, {dexterity, -15}}, "\n"},
    {"12\n",          12,   0,            0,            "600/200",
       {{defense, 25}, {endurance, 10}, {speed, -20}, {agility, -15}}, "\n"},
};
// clang-format on

TEST_F(HeightSelectTest, EntriesToOutcomesFromTheBaseline) {
  // In the table, "25 7\n" rejects 25 and then accepts 7 from the same line, "7 Feet\n" leaves "
  // Feet\n" unread, and "abc\n\n9\n" counts one non-number while the blank line causes no
  // rejection.
  for (const HeightCase& c : kHeightCases) {
    SCOPED_TRACE(testing::Message() << "typed \"" << c.typed << "\"");
    // Whatever the earlier screens left is replaced by the baseline, which
    // changes() counts from.
    restart(c.typed);
    avatar_stats.values.fill(-7);
    // A point count other than 12, so the check below fails if the screen keeps whatever it finds.
    stat_points_left = 3;

    EXPECT_EQ(choose_character_form_height(), c.chosen);
    // Holds even after rejections, although the hook sets the count to 1 on every error tone.
    EXPECT_EQ(stat_points_left, 12);
    // Matches the "N Feet" form that getCharacterFormHeight returns for valid heights.
    std::string name = std::to_string(c.chosen) + " Feet";
    // The last words include the debug trace printed by getCharacterFormHeight, followed by the
    // indented yellow confirmation.
    std::string shown = expect_outcome(
        c.changes, c.tones,
        "Debug: getCharacterFormHeight called with value: " + std::to_string(c.chosen) +
            "\n \033[33mYou have selected " + name + "\n\033[0m",
        c.left);
    // One pass per entry looked at; for "0\n21\n-4\n5\n" this is 1 + 0 + 3 = 4.
    int passes = 1 + c.invalid_inputs + c.invalid_heights;
    // Each pass opens with two newlines and then the clear screen, which sets a pass apart from
    // anything else in the output.
    EXPECT_EQ(count_of(shown, std::string("\n\n") + kClearScreen), passes);
    EXPECT_EQ(count_of(shown, " Height Select #: "), passes);
    EXPECT_EQ(count_of(shown, kInvalidInput), c.invalid_inputs);
    EXPECT_EQ(count_of(shown, kInvalidHeight), c.invalid_heights);
  }
}

TEST_F(HeightSelectTest, EndOfInputEndsTheRun) {
  // The last input ends while the rest of its line is being discarded. Both
  // rejections start alike.
  expect_end_of_input_ends_the_run([] { choose_character_form_height(); }, "\033[31mInvalid ",
                                   " Height Select #: ", {{"", 0}, {"25\n", 1}, {"Feet", 1}});
}

// clang-format off
// The twenty heights as the screen shows them.
const std::string kOptions =
    " \033[31m1.\033[0m \033[1;93mHeight: 1 Foot\n"
    "\033[0m\n"
    " \033[97mTiny stature with extreme speed and agility.\n"
    "Positive attributes include:\033[92m Speed, Agility\n"
    "\033[0mHowever, they may struggle with\033[91m Attack, Defense\n"
    "\033[0m\n"
    " \033[31m2.\033[0m \033[1;93mHeight: 2 Feet\n"
    "\033[0m\n"
    " \033[97mSmall and quick, perfect for dodging attacks.\n"
    "Positive attributes include:\033[92m Agility, Dexterity\n"
    "\033[0mHowever, they may struggle with\033[91m Health, Defense\n"
    "\033[0m\n"
    " \033[31m3.\033[0m \033[1;93mHeight: 3 Feet\n"
    "\033[0m\n"
    " \033[97mNimble and light on their feet, excellent at evasion.\n"
    "Positive attributes include:\033[92m Speed, Dexterity\n"
    "\033[0mHowever, they may struggle with\033[91m Attack, Endurance\n"
    "\033[0m\n"
    " \033[31m4.\033[0m \033[1;93mHeight: 4 Feet\n"
    "\033[0m\n"
    " \033[97mQuick and perceptive, able to react swiftly.\n"
    "Positive attributes include:\033[92m Perception, Agility\n"
    "\033[0mHowever, they may struggle with\033[91m Attack, Health\n"
    "\033[0m\n"
    " \033[31m5.\033[0m \033[1;93mHeight: 5 Feet\n"
    "\033[0m\n"
    " \033[97mBalanced height offering a mix of speed and dexterity.\n"
    "Positive attributes include:\033[92m Dexterity, Perception\n"
    "\033[0mHowever, they may struggle with\033[91m Defense, Endurance\n"
    "\033[0m\n"
    " \033[31m6.\033[0m \033[1;93mHeight: 6 Feet\n"
    "\033[0m\n"
    " \033[97mA well-rounded height with solid physical attributes.\n"
    "Positive attributes include:\033[92m Health, Attack\n"
    "\033[0mHowever, they may struggle with\033[91m Agility, Speed\n"
    "\033[0m\n"
    " \033[31m7.\033[0m \033[1;93mHeight: 7 Feet\n"
    "\033[0m\n"
    " \033[97mTall with greater reach and strength.\n"
    "Positive attributes include:\033[92m Attack, Health\n"
    "\033[0mHowever, they may struggle with\033[91m Speed, Dexterity\n"
    "\033[0m\n"
    " \033[31m8.\033[0m \033[1;93mHeight: 8 Feet\n"
    "\033[0m\n"
    " \033[97mStrong and durable, capable of taking more damage.\n"
    "Positive attributes include:\033[92m Defense, Health\n"
    "\033[0mHowever, they may struggle with\033[91m Agility, Speed\n"
    "\033[0m\n"
    " \033[31m9.\033[0m \033[1;93mHeight: 9 Feet\n"
    "\033[0m\n"
    " \033[97mImposing figure with high resilience.\n"
    "Positive attributes include:\033[92m Defense, Endurance\n"
    "\033[0mHowever, they may struggle with\033[91m Speed, Dexterity\n"
    "\033[0m\n"
    " \033[31m10.\033[0m \033[1;93mHeight: 10 Feet\n"
    "\033[0m\n"
    " \033[97mPowerful and commanding, with strong physical presence.\n"
    "Positive attributes include:\033[92m Attack, Health\n"
    "\033[0mHowever, they may struggle with\033[91m Agility, Speed\n"
    "\033[0m\n"
    " \033[31m11.\033[0m \033[1;93mHeight: 11 Feet\n"
    "\033[0m\n"
    " \033[97mVery tall and strong, with enhanced endurance.\n"
    "Positive attributes include:\033[92m Endurance, Attack\n"
    "\033[0mHowever, they may struggle with\033[91m Dexterity, Speed\n"
    "\033[0m\n"
    " \033[31m12.\033[0m \033[1;93mHeight: 12 Feet\n"
    "\033[0m\n"
    " \033[97mExtremely durable, able to withstand heavy attacks.\n"
    "Positive attributes include:\033[92m Defense, Endurance\n"
    "\033[0mHowever, they may struggle with\033[91m Speed, Agility\n"
    "\033[0m\n"
    " \033[31m13.\033[0m \033[1;93mHeight: 13 Feet\n"
    "\033[0m\n"
    " \033[97mMassive size with high resistance to physical damage.\n"
    "Positive attributes include:\033[92m Health, Resistance\n"
    "\033[0mHowever, they may struggle with\033[91m Speed, Dexterity\n"
    "\033[0m\n"
    " \033[31m14.\033[0m \033[1;93mHeight: 14 Feet\n"
    "\033[0m\n"
    " \033[97mGigantic and strong, with unparalleled attack power.\n"
    "Positive attributes include:\033[92m Attack, Health\n"
    "\033[0mHowever, they may struggle with\033[91m Speed, Agility\n"
    "\033[0m\n"
    " \033[31m15.\033[0m \033[1;93mHeight: 15 Feet\n"
    "\033[0m\n"
    " \033[97mTowering figure with immense strength and endurance.\n"
    "Positive attributes include:\033[92m Endurance, Attack\n"
    "\033[0mHowever, they may struggle with\033[91m Agility, Dexterity\n"
    "\033[0m\n"
    " \033[31m16.\033[0m \033[1;93mHeight: 16 Feet\n"
    "\033[0m\n"
    " \033[97mColossal size, nearly indomitable with high defense.\n"
    "Positive attributes include:\033[92m Defense, Health\n"
    "\033[0mHowever, they may struggle with\033[91m Speed, Dexterity\n"
    "\033[0m\n"
    " \033[31m17.\033[0m \033[1;93mHeight: 17 Feet\n"
    "\033[0m\n"
    " \033[97mExtremely powerful and resistant to damage.\n"
    "Positive attributes include:\033[92m Attack, Resistance\n"
    "\033[0mHowever, they may struggle with\033[91m Speed, Agility\n"
    "\033[0m\n"
    " \033[31m18.\033[0m \033[1;93mHeight: 18 Feet\n"
    "\033[0m\n"
    " \033[97mMighty and durable, capable of withstanding great damage.\n"
    "Positive attributes include:\033[92m Health, Defense\n"
    "\033[0mHowever, they may struggle with\033[91m Speed, Dexterity\n"
    "\033[0m\n"
    " \033[31m19.\033[0m \033[1;93mHeight: 19 Feet\n"
    "\033[0m\n"
    " \033[97mAlmost unstoppable with immense health and endurance.\n"
    "Positive attributes include:\033[92m Health, Endurance\n"
    "\033[0mHowever, they may struggle with\033[91m Speed, Agility\n"
    "\033[0m\n"
    " \033[31m20.\033[0m \033[1;93mHeight: 20 Feet\n"
    "\033[0m\n"
    " \033[97mThe ultimate physical giant with unparalleled strength.\n"
    "Positive attributes include:\033[92m Attack, Health\n"
    "\033[0mHowever, they may struggle with\033[91m Agility, Speed\n"
    "\033[0m\n";
// clang-format on

TEST_F(HeightSelectTest, ExactScreenOfANonNumberThenAChoice) {
  type("abc\n7 Feet\n");
  choose_character_form_height();

  // clang-format off
  std::string pass = std::string("\n\n") + kClearScreen +
      "    _             _                          _       _     _   \n"
      "   /_\\__   ____ _| |_ __ _ _ __    /\\  /\\___(_) __ _| |__ | |_ \n"
      "  //_\\\\ \\ / / _` | __/ _` | '__|  / /_/ / _ \\ |/ _` | '_ \\| __|\n"
      " /  _  \\ V / (_| | || (_| | |    / __  /  __/ | (_| | | | | |_ \n"
      " \\_/ \\_/\\_/ \\__,_|\\__\\__,_|_|    \\/ /_/ \\___|_|\\__, |_| |_|\\__|\n"
      "                                               |___/           \n"
      " \033[93m-----------------------------------------------------------\n\033[0m"
      "\n";
  // clang-format on
  pass += kOptions;
  // The prompt follows a blank line after the twentieth option and has no newline, so the typed
  // answer goes on the same line.
  pass += "\n Height Select #: ";
  // Between the two passes the only output is the indented red non-number message.
  std::string expected = pass +
                         " \033[31mInvalid input. Please enter a valid number between 1 and "
                         "20.\n\033[0m" +
                         pass +
                         "Debug: getCharacterFormHeight called with value: 7\n"
                         " \033[33mYou have selected 7 Feet\n\033[0m";
  EXPECT_EQ(output(), expected);
  // The screen reads only the number, leaving " Feet\n" for the weapon screen.
  EXPECT_EQ(unread(), " Feet\n");
}

}  // namespace
