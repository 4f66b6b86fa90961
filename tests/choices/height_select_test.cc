#include "choices/height_select.h"

#include <string>

#include "choices/screen_test.h"

namespace {

class HeightSelectTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Scrambles the record while the error cue sounds: the expected values
    // come out only if the next pass resets the record again.
    on_tone_ = [](const Tone& tone) {
      if (tone.frequency_hz != 250) return;
      avatar_stats.values.fill(99);
      stat_points_left = 1;
    };
  }
};

constexpr char kInvalidInput[] =
    "\033[31mInvalid input. Please enter a valid number between 1 and 20.\n\033[0m";
constexpr char kInvalidHeight[] =
    "\033[31mInvalid Height Choice. Please enter a number between 1 and 20.\n\033[0m";

struct HeightCase {
  const char* typed;
  int chosen;
  int invalid_inputs;
  int invalid_heights;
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
  for (const HeightCase& c : kHeightCases) {
    SCOPED_TRACE(testing::Message() << "typed \"" << c.typed << "\"");
    // Whatever the earlier screens left is replaced by the baseline, which
    // changes() counts from.
    restart(c.typed);
    avatar_stats.values.fill(-7);
    stat_points_left = 3;

    EXPECT_EQ(choose_character_form_height(), c.chosen);
    EXPECT_EQ(changes(), totals(c.changes));
    EXPECT_EQ(stat_points_left, 12);
    EXPECT_EQ(tones(), c.tones);

    std::string shown = output();
    int passes = 1 + c.invalid_inputs + c.invalid_heights;
    EXPECT_EQ(count_of(shown, std::string("\n\n") + kClearScreen), passes);
    EXPECT_EQ(count_of(shown, " Height Select #: "), passes);
    EXPECT_EQ(count_of(shown, kInvalidInput), c.invalid_inputs);
    EXPECT_EQ(count_of(shown, kInvalidHeight), c.invalid_heights);
    std::string name = std::to_string(c.chosen) + " Feet";
    EXPECT_TRUE(shown.ends_with(
        "Debug: getCharacterFormHeight called with value: " + std::to_string(c.chosen) +
        "\n \033[33mYou have selected " + name + "\n\033[0m"));
    EXPECT_EQ(unread(), c.left);
  }
}

TEST_F(HeightSelectTest, EndOfInputEndsTheRun) {
  // The last input ends while the rest of its line is being discarded. Both
  // rejections start alike.
  expect_end_of_input_ends_the_run([] { choose_character_form_height(); }, "\033[31mInvalid ",
                                   " Height Select #: ", {{"", 0}, {"25\n", 1}, {"Feet", 1}});
}

struct HeightText {
  const char* sentence;
  const char* positive;
  const char* struggle;
};

// clang-format off
const HeightText kHeightTexts[] = {
    {"Tiny stature with extreme speed and agility.", "Speed, Agility", "Attack, Defense"},
    {"Small and quick, perfect for dodging attacks.", "Agility, Dexterity", "Health, Defense"},
    {"Nimble and light on their feet, excellent at evasion.", "Speed, Dexterity", "Attack, Endurance"},
    {"Quick and perceptive, able to react swiftly.", "Perception, Agility", "Attack, Health"},
    {"Balanced height offering a mix of speed and dexterity.", "Dexterity, Perception", "Defense, Endurance"},
    {"A well-rounded height with solid physical attributes.", "Health, Attack", "Agility, Speed"},
    {"Tall with greater reach and strength.", "Attack, Health", "Speed, Dexterity"},
    {"Strong and durable, capable of taking more damage.", "Defense, Health", "Agility, Speed"},
    {"Imposing figure with high resilience.", "Defense, Endurance", "Speed, Dexterity"},
    {"Powerful and commanding, with strong physical presence.", "Attack, Health", "Agility, Speed"},
    {"Very tall and strong, with enhanced endurance.", "Endurance, Attack", "Dexterity, Speed"},
    {"Extremely durable, able to withstand heavy attacks.", "Defense, Endurance", "Speed, Agility"},
    {"Massive size with high resistance to physical damage.", "Health, Resistance", "Speed, Dexterity"},
    {"Gigantic and strong, with unparalleled attack power.", "Attack, Health", "Speed, Agility"},
    {"Towering figure with immense strength and endurance.", "Endurance, Attack", "Agility, Dexterity"},
    {"Colossal size, nearly indomitable with high defense.", "Defense, Health", "Speed, Dexterity"},
    {"Extremely powerful and resistant to damage.", "Attack, Resistance", "Speed, Agility"},
    {"Mighty and durable, capable of withstanding great damage.", "Health, Defense", "Speed, Dexterity"},
    {"Almost unstoppable with immense health and endurance.", "Health, Endurance", "Speed, Agility"},
    {"The ultimate physical giant with unparalleled strength.", "Attack, Health", "Agility, Speed"},
};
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
  for (int n = 1; n <= 20; ++n) {
    const HeightText& text = kHeightTexts[n - 1];
    pass += " \033[31m" + std::to_string(n) + ".\033[0m";
    pass += n == 1 ? " \033[1;93mHeight: 1 Foot\n\033[0m"
                   : " \033[1;93mHeight: " + std::to_string(n) + " Feet\n\033[0m";
    pass += "\n";
    pass += std::string(" \033[97m") + text.sentence + "\nPositive attributes include:\033[92m " +
            text.positive + "\n\033[0mHowever, they may struggle with\033[91m " + text.struggle +
            "\n\033[0m";
    pass += "\n";
  }
  pass += "\n Height Select #: ";
  std::string expected = pass +
                         " \033[31mInvalid input. Please enter a valid number between 1 and "
                         "20.\n\033[0m" +
                         pass +
                         "Debug: getCharacterFormHeight called with value: 7\n"
                         " \033[33mYou have selected 7 Feet\n\033[0m";
  EXPECT_EQ(output(), expected);
  EXPECT_EQ(unread(), " Feet\n");
}

}  // namespace
