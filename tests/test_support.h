// Shared fixtures: the memory console as a test fixture, and a scratch
// working directory.
#ifndef QUORVANE_TESTS_TEST_SUPPORT_H_
#define QUORVANE_TESTS_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "avatar/avatar.h"
#include "console/input.h"
#include "memory_console.h"

/// Runs the console on in-memory input and output, with tones recorded.
class ConsoleTest : public testing::Test {
 protected:
  void SetUp() override { console_.install(); }
  void TearDown() override { console_.uninstall(); }

  void type(const std::string& text) { input_.data += text; }
  /// Forgets what was printed, played and typed so far, then types `text`:
  /// one more case of a table on a fresh console.
  void start_over(const std::string& text) { console_.start_over(text); }
  /// Everything printed so far.
  std::string output();
  /// The tones played so far, as "Hz/ms" joined by blanks (pauses as "0/ms").
  std::string tones() const;
  /// The input not yet read.
  std::string unread();

  MemoryConsole console_;
  StringOutput& output_ = console_.output;
  StringInput& input_ = console_.input;
  ToneRecorder& recorder_ = console_.recorder;
  /// Runs at every tone and pause, when the console shows (output_.text)
  /// everything printed before it.
  std::function<void(const Tone&)>& on_tone_ = console_.on_tone;
};

/// Makes a fresh directory the working directory for the test's lifetime.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

/// What clear_screen prints: cursor home, erase the screen and the scrollback.
inline constexpr char kClearScreen[] = "\033[H\033[2J\033[3J";

/// How many times `piece` occurs in `text`, without overlaps.
int count_of(const std::string& text, const std::string& piece);
/// `row` with its blanks taken out: the letters of a row of art.
std::string without_blanks(const std::string& row);

/// The file's text; where the platform ends lines with CR LF, they read as LF.
std::string read_file(const std::string& path);
bool file_exists(const std::string& path);
/// The names in a directory, sorted; none when it does not exist.
std::vector<std::string> directory_entries(const std::string& path);
std::vector<std::string> split_lines(const std::string& text);

#endif  // QUORVANE_TESTS_TEST_SUPPORT_H_
