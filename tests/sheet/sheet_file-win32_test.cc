// The Windows sheet files: CR LF on disk, UTF-8 names, nothing left behind.
#include "sheet/sheet_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary mode so that the CR LF pairs on disk reach the comparison as they are, with no
// translation back to LF.
std::string read_bytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

// Counts every entry in the directory, so a temporary file left beside the sheet would raise the
// count above 1.
long count_entries(const fs::path& directory) {
  return static_cast<long>(std::distance(fs::directory_iterator(directory), {}));
}

// Takes the two steps of a save in order: the temporary sheet must be open before commit writes
// the text and moves it onto `path`, and the && skips the commit when opening fails. The length is
// the byte count up to the terminating NUL.
bool commit(const char* text, const char* path) {
  return open_temporary_sheet(path) &&
         commit_temporary_sheet(text, std::char_traits<char>::length(text), path);
}

class SheetFileWin32Test : public testing::Test {
 protected:
  // The relative "sheets" path resolves against the working directory; `scratch_` is built with
  // the fixture, before SetUp runs.
  void SetUp() override { ASSERT_TRUE(create_sheet_directory("sheets")); }
  ScratchDirectory scratch_;
};

TEST_F(SheetFileWin32Test, LinesEndInCrLfOnDisk) {
  ASSERT_TRUE(commit("Character Name: Ayla\n===\nlast line", "sheets/Ayla_stats.txt"));
  // Both line feeds become CR LF, and the last line, which has none, is written as given; one
  // entry shows no temporary file remains.
  EXPECT_EQ(read_bytes("sheets/Ayla_stats.txt"), "Character Name: Ayla\r\n===\r\nlast line");
  EXPECT_EQ(count_entries("sheets"), 1);
}

TEST_F(SheetFileWin32Test, ASecondSheetReplacesTheFirst) {
  ASSERT_TRUE(commit("first\n", "sheets/s.txt"));
  ASSERT_TRUE(commit("second\n", "sheets/s.txt"));
  // Still one entry: the second commit replaced the sheet rather than adding a file beside it.
  EXPECT_EQ(read_bytes("sheets/s.txt"), "second\r\n");
  EXPECT_EQ(count_entries("sheets"), 1);
}

TEST_F(SheetFileWin32Test, AFailedCommitLeavesTheEarlierSheetAndNoTemporaryFile) {
  ASSERT_TRUE(commit("first\n", "sheets/s.txt"));
  // No such directory; a name Windows refuses.
  EXPECT_FALSE(commit("second\n", "sheets/missing/s.txt"));
  // Windows refuses "?" in a name, so this commit fails too, and the earlier sheet's bytes stay as
  // they were.
  EXPECT_FALSE(commit("second\n", "sheets/a?b.txt"));
  EXPECT_EQ(read_bytes("sheets/s.txt"), "first\r\n");
  // A temporary opened and then removed without a commit must leave nothing, so the count below
  // stays at the one sheet.
  ASSERT_TRUE(open_temporary_sheet("sheets/t.txt"));
  remove_temporary_sheet();
  EXPECT_EQ(count_entries("sheets"), 1);
}

TEST_F(SheetFileWin32Test, NamesAreUtf8) {
  // The name is passed as UTF-8 bytes, and the file is found under the same characters spelled as
  // a u8 path.
  ASSERT_TRUE(commit("x\n", "sheets/\xc3\x84yla \xe6\x98\x9f_stats.txt"));
  EXPECT_TRUE(fs::exists(fs::path(u8"sheets/\u00c4yla \u661f_stats.txt")));
  // 0xFF never occurs in UTF-8, so the name is refused and nothing is created.
  EXPECT_FALSE(commit("x\n", "sheets/\xff_stats.txt"));  // not UTF-8
  EXPECT_EQ(count_entries("sheets"), 1);
}

TEST_F(SheetFileWin32Test, AnExistingDirectoryIsNoFailure) {
  EXPECT_TRUE(create_sheet_directory("sheets"));
  std::ofstream("in the way") << "a plain file\n";
  // Succeeds even where a plain file holds the name; the failure appears only at
  // open_temporary_sheet below.
  EXPECT_TRUE(create_sheet_directory("in the way"));  // opening a file in it fails later
  // A missing parent directory is not created.
  EXPECT_FALSE(create_sheet_directory("missing/sheets"));
  EXPECT_FALSE(open_temporary_sheet("in the way/s.txt"));
}

}  // namespace
