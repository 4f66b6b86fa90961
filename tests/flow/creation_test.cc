/*
 * Runs the whole character creation flow from typed answers. One test follows a complete run: it
 * checks the debug trace, the save messages, and the first 29 lines of the sheet written under
 * chara_name. The other test cuts the input after every number of answers short of the last. It
 * requires a return of 1, a closing notice, and no chara_name directory.
 */
#include "flow/creation.h"

#include "avatar/avatar.h"
#include "test_support.h"

namespace {

// Name, class, species, gender, body, eyes, height, weapon, three points on
// Attack, save.
const char* const kAnswers[] = {"Ayla Vex\n", "1\n", "1\n", "2\n", "3\n", "2\n",
                                "7\n",        "5\n", "3\n", "3\n", "3\n", "16\n"};

// Concatenates every answer in order into one typed input.
std::string all_answers() {
  std::string typed;
  for (const char* answer : kAnswers) typed += answer;
  return typed;
}

// Collects each text from "Debug: " up to, but not including, its next line feed. One with no line
// feed after it runs to the end of the console. Searching again from at + 1 finds every occurrence
// in turn.
std::vector<std::string> debug_lines(const std::string& console) {
  std::vector<std::string> lines;
  for (size_t at = console.find("Debug: "); at != std::string::npos;
       at = console.find("Debug: ", at + 1))
    lines.push_back(console.substr(at, console.find('\n', at) - at));
  return lines;
}

class CreationTest : public ConsoleTest {
 protected:
  // Held for the length of each test; the sheet is read back from the relative path
  // chara_name/Ayla Vex_stats.txt.
  ScratchDirectory scratch_;
};

// A complete run must return 0.
TEST_F(CreationTest, AWholeRunTracesEachStepAndWritesTheSheet) {
  type(all_answers());
  EXPECT_EQ(run_creation(), 0);
  std::string console = output();

  EXPECT_EQ(debug_lines(console), (std::vector<std::string>{
                                      "Debug: Selected Advanced Gender Body Type = 3",
                                      "Debug: Selected eye_Type is 2",
                                      "Debug: getCharacterFormHeight called with value: 7",
                                      "Debug: Selected Height is 7",
                                      "Debug: getCharacterFormHeight called with value: 7",
                                      "Debug: Character Height String: 7 Feet",
                                      "Debug: Selected Weapon Choice = 5",
                                      "Debug: Selected Weapon Choice: 5",
                                      "Debug: Passing body_Type = 3, eye_Type = 2 to "
                                      "save_character_info_to_file",
                                      "Debug: character_name = Ayla Vex",
                                      "Debug: character_Gender = 2",
                                      "Debug: adv_body_type = Normal Jugs",
                                      "Debug: eye_Type = 2",
                                      "Debug: chara_Form_Height = 7",
                                      "Debug: weapon_Type = 5",
                                      "Debug: getCharacterFormHeight called with value: 7",
                                  }));
  // The stats screen's saved message is followed immediately by the trace of passing the values to
  // the save.
  EXPECT_NE(console.find("\033[36mCharacter saved!\n\033[0mDebug: Passing"), std::string::npos);
  const std::string saved = "Character information saved to chara_name/Ayla Vex_stats.txt\n";
  // The console must end with the notice naming the written sheet.
  EXPECT_EQ(console.substr(console.size() - saved.size()), saved);

  std::vector<std::string> sheet = split_lines(read_file("chara_name/Ayla Vex_stats.txt"));
  // The sheet has 120 lines; only the first 29 are compared.
  ASSERT_EQ(sheet.size(), 120u);
  // The height screen restored the baseline: what shows is the baseline plus
  // height 7, the halberd and three points on Attack.
  const std::vector<std::string> record(sheet.begin(), sheet.begin() + 29);
  // "Stat Points Left: 9" is the twelve starting points less the three spent on Attack.
  EXPECT_EQ(record, (std::vector<std::string>{"Character Name: Ayla Vex",
                                              std::string(38, '='),
                                              "Gender: Female",
                                              std::string(38, '='),
                                              "Gender Essence Body Form: Normal Jugs",
                                              std::string(38, '='),
                                              "Eye Structure: Normal Eyes",
                                              std::string(38, '='),
                                              "Height: 7 Feet",
                                              std::string(38, '='),
                                              "Weapon Choice: Halberd",
                                              std::string(38, '='),
                                              "Stat Points Left: 9",
                                              std::string(38, '='),
                                              "Health: 20",
                                              "Health of Will: 0",
                                              "Attack: 26",
                                              "Speed: -6",
                                              "Defense: 1",
                                              "Resistance: 0",
                                              "Endurance: 1",
                                              "Agility: 0",
                                              "Dexterity: -14",
                                              "Perception: 5",
                                              "Magic: 0",
                                              "Mental Affinity: 3",
                                              "Communication: 0",
                                              "Third Sense: 0",
                                              "Source Benefactor: 0"}));
}

TEST_F(CreationTest, InputEndingAtAnyScreenSavesNothing) {
  // answered runs from 0 to one short of the full list, so the final save ("16") is never typed
  // and the run never finishes.
  for (size_t answered = 0; answered < std::size(kAnswers); ++answered) {
    SCOPED_TRACE(testing::Message() << answered << " answers");
    // Clears the input and output from the previous iteration before typing that many answers.
    start_over("");
    for (size_t i = 0; i < answered; ++i) type(kAnswers[i]);
    // An unfinished run returns 1.
    EXPECT_EQ(run_creation(), 1);
    std::string console = output();
    const std::string end = "\nInput ended before the avatar was finished; nothing was saved.\n";
    EXPECT_EQ(console.substr(console.size() - end.size()), end);
    // No sheet directory may exist after any cut-short run.
    EXPECT_FALSE(file_exists("chara_name"));
  }
}

}  // namespace
