// Whole creation runs on input that ends early or was never meant for a
// menu. Whatever comes, a run either finishes with one complete sheet
// (status 0) or ends at the end of its input with nothing written (status 1).
// Every name gets its sheet, on every platform.
#include <algorithm>
#include <string>
#include <vector>

#include "avatar/avatar.h"
#include "console/utf8.h"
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

// The one sheet in chara_name, its file name valid UTF-8 where the name was.
void expect_one_sheet(const std::string& file, const std::string& name) {
  EXPECT_EQ(directory_entries("chara_name"), std::vector<std::string>{file});
  EXPECT_EQ(read_file("chara_name/" + file).rfind("Character Name: " + name + "\n", 0), 0u);
}

bool is_utf8(const std::string& text) {
  for (size_t i = 0, length; i < text.size(); i += length)
    if ((length = utf8_character_length(text.data() + i, text.size() - i)) == 0) return false;
  return true;
}

// Names that are not UTF-8 or hold what some file systems refuse or take for
// something else: each names a sheet of its own, on every platform.
TEST_F(HostileInputTest, EveryNameGetsItsSheet) {
  for (const PlatformFileName& c : kPlatformFileNames) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run(c.name + std::string("\n") + lines(1, 9)), 0);
    EXPECT_EQ(judge_run_outcome(0), "");
    expect_one_sheet(c.file, c.name);
    EXPECT_TRUE(is_utf8(c.file) || !is_utf8(c.name));
  }
}

struct LongNameCase {
  std::string typed;  // the name line, without its line feed
  std::string name;   // as cut: the sheet's first line, and its file name
  int rejections;     // of what the class menu reads of the rest
};

const std::string k33(33, 'a');
const std::string kPolish =  // 25 bytes
    "a\u0141ucja\u017b\u00f3\u0142\u0107\u0119\u015b\u0105\u017a\u0144";

// clang-format off
const LongNameCase kLongNameCases[] = {
    // typed                                  name                             rejections
    {k33 + "\u0141x",                         k33,                             1},  // 2 bytes from byte 34
    {k33.substr(1) + "\u674e",                k33.substr(1),                   1},  // 3 bytes from byte 33
    {k33.substr(2) + "\U0001f600",            k33.substr(2),                   1},  // 4 bytes from byte 32
    {k33.substr(3) + "\U0001f600",            k33.substr(3) + "\U0001f600",    0},  // 4 bytes, 34 in all
    {kPolish + kPolish.substr(1),             kPolish + "\u0141ucja\u017b",    1},  // "ó" from byte 34
    {"ab\u674e\u5c0f\u9f8d\u674e\u5c0f\u9f8d\u674e\u5c0f\u9f8d\u674e\u5c0f\u9f8d",
     "ab\u674e\u5c0f\u9f8d\u674e\u5c0f\u9f8d\u674e\u5c0f\u9f8d\u674e",            1},
};
// clang-format on

// A name cut at 34 bytes keeps whole characters; the one that did not fit
// goes with the rest of the line to the class menu, which refuses it once
// and reads the next line.
TEST_F(HostileInputTest, ALongNameIsCutBeforeACharacterThatDoesNotFit) {
  for (const LongNameCase& c : kLongNameCases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(run(c.typed + "\n" + lines(1, 9)), 0);
    EXPECT_EQ(judge_run_outcome(0), "");
    EXPECT_TRUE(is_utf8(c.name));
    expect_one_sheet(c.name + "_stats.txt", c.name);
    EXPECT_EQ(rejections(), c.rejections);
  }
}

}  // namespace
