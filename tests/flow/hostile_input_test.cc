// Whole creation runs on input that ends early or was never meant for a
// menu. Whatever comes, a run either finishes with one complete sheet
// (status 0) or ends at the end of its input with nothing written (status 1);
// only a name the file system refuses finishes a run without a sheet, and the
// run says so.
#include <algorithm>
#include <string>
#include <vector>

#include "avatar/avatar.h"
#include "flow/creation.h"
#include "flow/run_outcome.h"
#include "sheet/file_names.h"
#include "test_support.h"

namespace {

// One valid answer per prompt: name, class, species, gender, body
// structure, eyes, height, weapon, and SAVE at the points.
const std::vector<std::string> kFinishingLines = {"Ayla\n", "1\n", "1\n", "1\n", "1\n",
                                                  "1\n",    "1\n", "1\n", "16\n"};

std::string lines(size_t from, size_t to) {
  std::string text;
  for (size_t i = from; i < to; ++i) text += kFinishingLines[i];
  return text;
}

class HostileInputTest : public ConsoleTest {
 protected:
  // A fresh run in the same process, on `typed` and an empty directory.
  int run(const std::string& typed) {
    remove_run_leftovers();
    start_over(typed);
    clear_avatar_record();
    return run_creation();
  }
  int rejections() const {
    int count = 0;
    for (size_t i = 0; i < recorder_.count(); ++i)
      count += recorder_[i].frequency_hz == 250 && recorder_[i].duration_ms == 300;
    return count;
  }

  ScratchDirectory scratch_;
};

TEST_F(HostileInputTest, AFinishedRunWritesOneCompleteSheet) {
  int status = run(lines(0, kFinishingLines.size()));
  EXPECT_EQ(judge_run_outcome(status), "");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(written_sheet(), "chara_name/Ayla_stats.txt");
  EXPECT_EQ(input_.ends_reported, 0);  // SAVE is the last thing read
  EXPECT_EQ(rejections(), 0);
}

// Standard input closed at every prompt, and in the middle of every answer.
TEST_F(HostileInputTest, InputEndingAtAnyPromptEndsTheRunWithNothingWritten) {
  for (size_t answered = 0; answered < kFinishingLines.size(); ++answered) {
    const std::string& next = kFinishingLines[answered];
    for (const std::string& cut : {std::string(), next.substr(0, next.size() / 2)}) {
      std::string typed = lines(0, answered) + cut;
      SCOPED_TRACE("input: \"" + typed + "\"");
      int status = run(typed);
      EXPECT_EQ(judge_run_outcome(status), "");
      EXPECT_EQ(status, 1);
      EXPECT_GT(input_.ends_reported, 0);
      EXPECT_NE(output_.text.find("nothing was saved"), std::string::npos);
    }
  }
}

struct HostileCase {
  const char* what;
  std::string typed;
  const char* name;  // the start of line 1 after "Character Name: "
  const char* file;  // the start of the sheet's file name
  int rejections;
};

const std::string kMillionDigits(1000000, '9');
const std::string kMillionLetters(1000000, 'x');

// clang-format off
const HostileCase kHostileCases[] = {
    // what                               typed                                                             name           file                       rejections
    {"a million digits at a menu",        "Ayla\n" + kMillionDigits + "\n" + lines(1, 9),                   "Ayla",        "Ayla_stats.txt",          1},
    {"a million letters at a menu",       "Ayla\n" + kMillionLetters + "\n" + lines(1, 9),                  "Ayla",        "Ayla_stats.txt",          1},
    {"a million digits at the points",    lines(0, 8) + kMillionDigits + "\n16\n",                          "Ayla",        "Ayla_stats.txt",          1},
    {"NUL bytes in the name",             std::string("Ay\0l\0a\n", 7) + lines(1, 9),                       "Ay",          "Ay",                      0},
    {"a name of only slashes",            "////\n" + lines(1, 9),                                           "////",        "_____stats.txt",          0},
    {"a name line far past 34 bytes",     std::string(1000, 'a') + "\n" + lines(1, 9),                      "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\n", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa_stats.txt", 1},
};
// clang-format on

TEST_F(HostileInputTest, HostileInputStillFinishesTheRunSoundly) {
  for (const HostileCase& c : kHostileCases) {
    SCOPED_TRACE(c.what);
    int status = run(c.typed);
    EXPECT_EQ(judge_run_outcome(status), "");
    EXPECT_EQ(status, 0);
    std::string sheet = written_sheet();
    EXPECT_EQ(sheet.rfind(std::string("chara_name/") + c.file, 0), 0u) << sheet;
    EXPECT_EQ(read_file(sheet).rfind(std::string("Character Name: ") + c.name, 0), 0u);
    EXPECT_EQ(rejections(), c.rejections);
  }
}

// Names that are not UTF-8 or hold what some file systems refuse: the sheet
// is named as typed where the platform takes the name; elsewhere the run
// still finishes, having said that the sheet could not be opened.
TEST_F(HostileInputTest, NamesTheFileSystemMayRefuseStillFinishTheRun) {
  for (const PlatformFileName& c : kPlatformFileNames) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run(c.name + std::string("\n") + lines(1, 9)), 0);
    if (c.file) {
      EXPECT_EQ(judge_run_outcome(0), "");
      EXPECT_EQ(written_sheet(), std::string("chara_name/") + c.file);
      EXPECT_EQ(read_file(written_sheet()).rfind(std::string("Character Name: ") + c.name, 0), 0u);
    } else {
      std::string refused = std::string("Error: Could not open file chara_name/") + c.name +
                            "_stats.txt for writing.\n";
      const std::string& console = output_.text;
      EXPECT_EQ(console.substr(console.size() - std::min(console.size(), refused.size())), refused);
      EXPECT_EQ(directory_entries("chara_name"), std::vector<std::string>{});
    }
  }
}

}  // namespace
