/*
 * Drives the stat allocation screen with typed entries and checks what the run leaves behind. The
 * results checked are points left, attribute changes, tones, the final message, unread input, and
 * how often the screen is cleared, prompted and refused. A table of cases feeds one test. Another
 * test shows that running out of input ends the run but keeps a point already spent. The last test
 * builds the exact expected output from the record before and after one point and compares it byte
 * for byte. A tone hook set up for every test checks that each error cue sounds while its message
 * stands alone on the cleared screen.
 */
#include "choices/stat_allocation.h"

#include <string>
#include <vector>

#include "choices/screen_test.h"

namespace {

// Refusal shown when an attribute is chosen after all twelve points are gone; it is counted per
// case and matched by the tone hook.
constexpr char kNoPoints[] = "\033[31mNo points left to allocate!\n\033[0m";
// Message for any entry outside 1 to 16, including non-numbers such as "abc".
constexpr char kInvalid[] =
    "\033[31mInvalid choice. Please select a number between # 1 - 16\n\n\033[0m";
// The closing message, passed to expect_outcome as the text the run must end with.
constexpr char kSaved[] = " \033[36mCharacter saved!\n\033[0m";
// Tone run for one spent point, written as frequency/duration pairs; each point spent adds one
// copy to the expected tones.
constexpr char kPointCue[] = "660/100 740/100 880/150 740/200";

class StatAllocationTest : public ScreenTest {
 protected:
  // Installs the tone hook after the base setup, so it watches every tone the screen plays in each
  // test of this fixture.
  void SetUp() override {
    ScreenTest::SetUp();
    // While the error cue sounds, its message stands alone on the cleared
    // console.
    on_tone_ = [this](const Tone& tone) {
      // Only the 250 Hz error tone is inspected; the point cue and other tones pass unchecked.
      if (tone.frequency_hz != 250) return;
      // Takes the output from the most recent clear onward, which is what the console shows at the
      // moment the tone plays.
      std::string screen = output_.text.substr(output_.text.rfind(kClearScreen));
      // The message is expected with exactly one leading space after the clear, and nothing else
      // on the screen.
      EXPECT_TRUE(screen == kClearScreen + (" " + std::string(kNoPoints)) ||
                  screen == kClearScreen + (" " + std::string(kInvalid)))
          << screen;
    };
  }
};

// Joins cue strings with single spaces and no leading space; for {"a", "b"} the result is "a b",
// and an empty list gives "".
std::string joined(const std::vector<std::string>& cues) {
  std::string all;
  for (const std::string& cue : cues) all += (all.empty() ? "" : " ") + cue;
  return all;
}

// Concatenates count copies of text; a count of zero or less gives "".
std::string repeated(int count, const std::string& text) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

// One row of the table: what is typed and what must follow from it.
struct AllocationCase {
  std::string typed;
  // Points spent; the test expects 12 - spent points left, so 12 spent on Attack leaves 0.
  int spent;
  int no_points;  // entries refused for want of points
  int invalid;    // entries outside 1 to 16
  // Expected change of each attribute from the record as it stands after the agility penalty is
  // applied.
  Changes changes;
  // Input that must remain unread after the save, such as " Feet\n" when "16 Feet" is typed.
  const char* left;
};

using enum Attribute;

// clang-format off
const AllocationCase kAllocationCases[] = {
    // typed                               spent  no points  invalid
    //   changes, left
    {"16\n",                               0,     0,         0,
       {}, "\n"},
    {"16 Feet\n",                          0,     0,         0,
       {}, " Feet\n"},
    {repeated(13, "3\n") + "1\n16\n",      12,    2,         0,
       {{attack, 12}}, "\n"},
    {"15\n16\n",                           1,     0,         0,
       {{health, 1}, {health_of_will, 1}, {attack, 1}, {speed, 1}, {defense, 1},
        {resistance, 1}, {endurance, 1}, {agility, 1}, {dexterity, 1}, {perception, 1},
        {magic, 1}, {mental_affinity, 1}, {communication, 1}, {third_sense, 1},
        {source_benefactor, 1}}, "\n"},
    {"0\n17\n-2\nabc\n16\n",                0,     0,         4,
       {}, "\n"},
    {"1 2 14\n\n11 16\n",                   4,     0,         0,
       {{health, 1}, {health_of_will, 1}, {third_sense, 1}, {magic, 1}}, "\n"},
    {"8\n8\n16\n",                          2,     0,         0,
       {{agility, 2}}, "\n"},
};
// clang-format on

TEST_F(StatAllocationTest, EntriesToOutcomes) {
  // In the row with thirteen "3" entries, the first twelve spend every point on Attack, and the
  // thirteenth and the "1" are both refused for want of points.
  for (const AllocationCase& c : kAllocationCases) {
    SCOPED_TRACE(testing::Message() << "typed \"" << c.typed << "\"");
    // Starts each case over with its own typed input, so no case sees another's points or leftover
    // text.
    restart(c.typed);
    // Set before count_changes_from_here, so the case "8\n8\n16\n" expects agility +2, from -5 to
    // -3.
    avatar_stats[Attribute::agility] = -5;  // a weapon's penalty: points raise it from there
    count_changes_from_here();

    // Runs the screen until a save (16) is read.
    allocate_stat_points();
    EXPECT_EQ(stat_points_left, 12 - c.spent);
    // One point cue per spent point comes first, then one error cue per refusal or invalid entry.
    // The rows never mix the two kinds in a way that would change this order.
    std::vector<std::string> cues(c.spent, kPointCue);
    cues.insert(cues.end(), c.no_points + c.invalid, "250/300");
    // expect_outcome checks the changes, the joined tones, the closing message and the leftover
    // input, and returns the printed text for the counts below.
    std::string shown = expect_outcome(c.changes, joined(cues), kSaved, c.left);
    // One pass per entry read: each spend, each refusal, each invalid entry, plus the final 16.
    // For "8\n8\n16\n" that is 3 passes.
    int passes = 1 + c.spent + c.no_points + c.invalid;
    // Every pass clears; so does every point spent and every refusal.
    EXPECT_EQ(count_of(shown, kClearScreen), passes + c.spent + c.no_points + c.invalid);
    // The prompt appears once per pass, so it also counts entries read.
    EXPECT_EQ(count_of(shown, "Select an attribute to allocate points"), passes);
    EXPECT_EQ(count_of(shown, kNoPoints), c.no_points);
    EXPECT_EQ(count_of(shown, kInvalid), c.invalid);
  }
}

// The shared helper is given this screen's refusal message, its prompt, and the inputs to cut
// short ("", "0\n", "abc"), each paired with a number.
TEST_F(StatAllocationTest, EndOfInputEndsTheRun) {
  // The last input ends while the rest of its line is being discarded.
  expect_end_of_input_ends_the_run([] { allocate_stat_points(); }, kInvalid,
                                   "Select an attribute to allocate points",
                                   {{"", 0}, {"0\n", 1}, {"abc", 1}});
  // Or after a point is spent: the point stays spent, and the run ends.
  restart("3\n");
  // "3\n" spends one point on Attack, then the next read finds no input and InputEnded is thrown.
  EXPECT_THROW(allocate_stat_points(), InputEnded);
  // The point spent before the input ended stays in the record.
  EXPECT_EQ(changes(), totals({{Attribute::attack, 1}}));
}

// Label and description of one attribute, in the order the screen lists them.
struct AttributeText {
  const char* label;  // "%d" stands for the value
  const char* description;
};

// clang-format off
const AttributeText kAttributeTexts[] = {
    {"\033[92m1. Health: %d\n\033[0m",
     "   \033[0mDetermines the amount of damage a character can take before dying.\n"},
    {"\033[32m2. Health of Will: %d\n\033[0m",
     "   \033[0mHigher number increases the chance of survival when health reaches zero, restoring to 1-5 instead of dying.\n"},
    {"\033[91m3. Attack: %d\n\033[0m",
     "   \033[0mAffects the amount of physical damage a character can inflict on enemies.\n"},
    {"\033[93m4. Speed: %d\n\033[0m",
     "   \033[0mInfluences how fast a character can move and how quickly they can act in combat.\n"},
    {"\033[96m5. Defense: %d\n\033[0m",
     "   \033[0mReduces the amount of physical damage taken from attacks.\n"},
    {"\033[36m6. Resistance: %d\n\033[0m",
     "   \033[0mMitigates specific types of non-physical damage (e.g., fire, poison).\n"},
    {"\033[93m7. Endurance: %d\n\033[0m",
     "   \033[0mDetermines how long a character can sustain physical activity without becoming fatigued.\n"},
    {"\033[95m8. Agility: %d\n\033[0m",
     "   \033[0mAffects a character's ability to dodge attacks and perform acrobatic moves.\n"},
    {"\033[93m9. Dexterity: %d\n\033[0m",
     "   \033[0mInfluences precision, accuracy with ranged weapons, and fine motor skills.\n"},
    {"\033[34m10. Perception: %d\n\033[0m",
     "   \033[0mEnhances the ability to notice and interpret sensory information (e.g., detecting hidden traps or enemies).\n"},
    {"\033[94m11. Magic: %d\n\033[0m",
     "   \033[0mDetermines the potency of magical abilities and spells.\n"},
    {"\033[97m12. Mental Affinity: %d\n\033[0m",
     "   \033[0mAffects mental resilience, psychic abilities, and resistance to mind-affecting effects.\n"},
    {"\033[92m13. Communication: %d\n\033[0m",
     "   \033[0mInfluences interactions with NPCs, persuasion, and leadership skills.\n"},
    {"\033[93m14. Third Sense: %d\n\033[0m",
     "   \033[0mEnhances supernatural awareness and the ability to sense hidden or magical elements.\n"},
    {"\033[33m15. Source Benefactor: %d\n\033[0m",
     "   \033[0mThe closer the player is to the source, then ALL stats are enhanced.\n"},
};
// clang-format on

std::string points_box(int points) {
  // Frame showing the points left; the screen prints it both above and below the list.
  return " \033[1;32m ================\n"
         "   \033[1;4;93mPoints left: " +
         std::to_string(points) +
         "\033[0m"
         "\n"
         " \033[1;32m ================\n";
}

// Renders attributes first to last, using 1-based option numbers, with the current values from
// avatar_stats.
std::string attribute_lines(int first, int last) {
  std::string lines;
  for (int n = first; n <= last; ++n) {
    // Option n is entry n-1 of the table and of avatar_stats.values.
    std::string label = kAttributeTexts[n - 1].label;
    // Replaces only the first "%d"; with Attack at 5, option 3 reads "3. Attack: 5".
    label.replace(label.find("%d"), 2, std::to_string(avatar_stats.values[n - 1]));
    // Each label and each description is preceded by a single space.
    lines += " " + label + " " + kAttributeTexts[n - 1].description;
  }
  return lines;
}

// The screen as it must look for the current record.
std::string stat_screen() {
  // clang-format off
  return std::string(kClearScreen) +
      "    _   _   _        _ _           _            \n"
      "   /_\\ | |_| |_ _ __(_) |__  _   _| |_ ___  ___ \n"
      "  //_\\\\| __| __| '__| | '_ \\| | | | __/ _ \\/ __|\n"
      " /  _  \\ |_| |_| |  | | |_) | |_| | ||  __/\\__ \\\n"
      " \\_/ \\_/\\__|\\__|_|  |_|_.__/ \\__,_|\\__\\___||___/\n"
      " \033[93m-----------------------------------------------------------\n\033[0m"
      "\n" +
      points_box(stat_points_left) +
      " \033[1;4;32mPhysical Attributes:\033[0m" "\n" +
      attribute_lines(1, 6) +
      "\n"
      " \033[1;4;33mAgility and Endurance Attributes:\033[0m" "\n" +
      attribute_lines(7, 10) +
      "\n"
      " \033[1;4;34mMagical and Mental Attributes:\033[0m" "\n" +
      attribute_lines(11, 15) +
      " ===========\n\033[0m"
      " \033[1;96m16. SAVE\n\033[0m" +
      points_box(stat_points_left);
  // clang-format on
}

TEST_F(StatAllocationTest, ExactScreenOfAPointThenSave) {
  // The expected screens come from the record as it stands before and after
  // the point; the run then starts again from the baseline.
  reset_avatar_stats();
  // Prompt printed after each screen, before the entry is read.
  std::string prompt = " \033[92mSelect an attribute to allocate points or save for later: \033[0m";
  // The output begins with a line feed before the first clear; the clear after the prompt comes
  // from spending the point.
  std::string expected = "\n" + stat_screen() + prompt + kClearScreen;
  // Mirrors what entry 3 does to the record, so the second screen shows Attack one higher and one
  // point fewer.
  ++avatar_stats[Attribute::attack];
  --stat_points_left;
  // The save pass prints its screen and prompt, then the closing message, with no clear before it.
  expected += "\n" + stat_screen() + prompt + " \033[36mCharacter saved!\n\033[0m";

  reset_avatar_stats();
  // Spends one point on Attack (3), then saves (16).
  type("3\n16\n");
  allocate_stat_points();
  // The whole output must equal the expectation byte for byte.
  EXPECT_EQ(output(), expected);
}

}  // namespace
