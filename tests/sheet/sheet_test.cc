/*
 * Checks the save of a character sheet: its exact text against a golden file, the fallbacks for
 * codes out of range, names that could reach outside chara_name, and things on disk that block the
 * save. SheetTest fixes avatar_stats and stat_points_left before every test, so the stat part of
 * each sheet is always the same, and owns a scratch directory in which chara_name is made. Tests
 * compare output_.text, what reached the sink so far, with output(), which also returns what was
 * still pending.
 */
#include "sheet/sheet.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "avatar/avatar.h"
#include "console/platform.h"
#include "test_support.h"

namespace {

class SheetTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    // The golden sheet matches only with exactly these fifteen values and 3 points left.
    avatar_stats.values = {30, 0, -4, -5, -2, 0, 1, -25, 0, 0, 9, 3, 0, 0, 0};
    stat_points_left = 3;
  }
  ScratchDirectory scratch_;
};

// What the save prints for the arguments of the first test, before the height lookup.
const char kDebugLines[] =
    "Debug: character_name = Ayla Vex\n"
    "Debug: character_Gender = 2\n"
    "Debug: adv_body_type = Huge Jugs\n"
    "Debug: eye_Type = 5\n"
    "Debug: chara_Form_Height = 20\n"
    "Debug: weapon_Type = 1\n";

TEST_F(SheetTest, WritesTheWholeSheetExactly) {
  save_character_info_to_file("Ayla Vex", 2, "Huge Jugs", 5, 20, 1);
  EXPECT_EQ(read_file("chara_name/Ayla Vex_stats.txt"),
            read_file(QUORVANE_TEST_DATA "/sheet/golden_sheet.txt"));
  const std::string before_the_disk =
      std::string(kDebugLines) + "Debug: getCharacterFormHeight called with value: 20\n";
  // Before the message that the file was saved, the sink holds only the debug lines and the height
  // lookup.
  EXPECT_EQ(output_.text, before_the_disk);  // shown while the disk works
  EXPECT_EQ(output(),
            before_the_disk + "Character information saved to chara_name/Ayla Vex_stats.txt\n");
  // Nothing but the sheet is left in the directory.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("chara_name"), {}), 1);
}

TEST_F(SheetTest, ComposingTouchesNoDiskAndRefusesWhatDoesNotFit) {
  // Composing gives the same text as the saved file and never creates chara_name.
  EXPECT_EQ(compose_character_sheet("Ayla Vex", 2, "Huge Jugs", 5, 20, 1),
            read_file(QUORVANE_TEST_DATA "/sheet/golden_sheet.txt"));
  EXPECT_FALSE(file_exists("chara_name"));
  const std::string huge_name(10000, 'x');
  // A 10000-byte name gives a sheet that does not fit, so the result is empty rather than a cut
  // sheet.
  EXPECT_TRUE(compose_character_sheet(huge_name.c_str(), 2, "Huge Jugs", 5, 20, 1).empty());
}

TEST_F(SheetTest, FallbacksForCodesOutsideTheirRanges) {
  // Every code is 0 and the name is empty: each field falls back to "Unknown", the file is named
  // "_stats.txt", and the sheet still has its 120 lines.
  save_character_info_to_file("", 0, "", 0, 0, 0);
  std::vector<std::string> lines = split_lines(read_file("chara_name/_stats.txt"));
  ASSERT_EQ(lines.size(), 120u);
  EXPECT_EQ(lines[0], "Character Name: ");
  EXPECT_EQ(lines[2], "Gender: Unknown");
  EXPECT_EQ(lines[4], "ADV Gender Body Type: Unknown");
  EXPECT_EQ(lines[6], "Eye Structure: Unknown");
  EXPECT_EQ(lines[8], "Height: Unknown Feet");
  EXPECT_EQ(lines[10], "Weapon Choice: Unknown");
  EXPECT_EQ(lines[119], "Expect lots on the main project (^_*)");
  std::string console = output();
  // The eye error comes before the height lookup, and the height fallback before the saved
  // message.
  EXPECT_NE(console.find("Error: Invalid eye_Type value: 0\n"
                         "Debug: getCharacterFormHeight called with value: 0\n"
                         "Debug: Invalid height number: 0. Returning 'Unknown Feet'.\n"
                         "Character information saved to chara_name/_stats.txt\n"),
            std::string::npos);
}

TEST_F(SheetTest, AnAbsentBodyNameAndASecondSheetOfTheSameName) {
  save_character_info_to_file("Kell", 1, "Stocky Build", 1, 3, 4);
  // Saving twice under one name overwrites the sheet; a null body name prints "(null)" and writes
  // "Unknown".
  save_character_info_to_file("Kell", 1, nullptr, 1, 3, 4);
  std::vector<std::string> lines = split_lines(read_file("chara_name/Kell_stats.txt"));
  ASSERT_EQ(lines.size(), 120u);
  EXPECT_EQ(lines[4], "ADV Gender Body Type: Unknown");
  EXPECT_NE(output().find("Debug: adv_body_type = (null)\n"), std::string::npos);
}

struct NameCase {
  const char* name;
  const char* file;  // in chara_name
};

// The same on every platform; the names that file systems differ on
// (sheet/file_names.h) run whole in the hostile input tests.
// clang-format off
const NameCase kNameCases[] = {
    // name                 file
    {"../../x",             ".._.._x_stats.txt"},
    {"////",                "_____stats.txt"},
    {"a\\b\x01\x7f",        "a_b___stats.txt"},
};
// clang-format on

TEST_F(SheetTest, NamesCannotLeadOutOfTheSheetDirectory) {
  for (const NameCase& c : kNameCases) {
    SCOPED_TRACE(c.file);
    save_character_info_to_file(c.name, 1, "Muscle Build", 2, 2, 2);
    std::string path = std::string("chara_name/") + c.file;
    std::string sheet = read_file(path);
    EXPECT_EQ(sheet.substr(0, sheet.find('\n')), std::string("Character Name: ") + c.name);
    EXPECT_NE(output().find("saved to " + path + "\n"), std::string::npos);
  }
  EXPECT_EQ(directory_entries("chara_name").size(), std::size(kNameCases));
  // Only chara_name is in the working directory, so no name wrote outside it.
  EXPECT_EQ(directory_entries("."), std::vector<std::string>{"chara_name"});
}

const char kAylaDebugLines[] =
    "Debug: character_name = Ayla\n"
    "Debug: character_Gender = 2\n"
    "Debug: adv_body_type = Big Jugs\n"
    "Debug: eye_Type = 2\n"
    "Debug: chara_Form_Height = 2\n"
    "Debug: weapon_Type = 2\n";

TEST_F(SheetTest, APlainFileInTheWayOfTheDirectory) {
  // With a plain file named chara_name, the error follows the debug lines directly, with no height
  // lookup, and the file is not changed.
  std::ofstream("chara_name") << "in the way\n";
  save_character_info_to_file("Ayla", 2, "Big Jugs", 2, 2, 2);
  EXPECT_EQ(output(), std::string(kAylaDebugLines) +
                          "Error: Could not open file chara_name/Ayla_stats.txt for writing.\n");
  EXPECT_EQ(read_file("chara_name"), "in the way\n");
}

TEST_F(SheetTest, ADirectoryInThePlaceOfTheSheetStopsTheRename) {
  // A directory at the sheet's path makes the last step fail; the directory remains and stays
  // empty, and no temporary file is left beside it.
  ASSERT_TRUE(std::filesystem::create_directories("chara_name/Ayla_stats.txt"));
  save_character_info_to_file("Ayla", 2, "Big Jugs", 2, 2, 2);
  EXPECT_EQ(output(), std::string(kAylaDebugLines) +
                          "Debug: getCharacterFormHeight called with value: 2\n"
                          "Error: Could not write file chara_name/Ayla_stats.txt.\n");
  EXPECT_EQ(directory_entries("chara_name"), std::vector<std::string>{"Ayla_stats.txt"});
  EXPECT_EQ(directory_entries("chara_name/Ayla_stats.txt"), std::vector<std::string>{});
}

}  // namespace
