// Shared fixtures: a console on in-memory streams with a recording tone
// output, and a scratch working directory.
#ifndef QUORVANE_TESTS_TEST_SUPPORT_H_
#define QUORVANE_TESTS_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/input.h"
#include "console/output.h"
#include "console/tone_recorder.h"

class StringOutput final : public OutputSink {
 public:
  void write(const char* data, size_t size) override {
    text.append(data, size);
    ++writes;
  }
  std::string text;
  int writes = 0;
};

class StringInput final : public InputSource {
 public:
  long read(char* buffer, size_t capacity) override;
  bool is_terminal() const override { return terminal; }

  std::string data;
  size_t position = 0;
  /// At most this many bytes per read, to exercise refills.
  size_t chunk = 4096;
  bool terminal = false;
  /// How many reads found the end of the input.
  int ends_reported = 0;
};

/// Runs the console on in-memory input and output, with tones recorded.
class ConsoleTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void type(const std::string& text) { input_.data += text; }
  /// Everything printed so far.
  std::string output();
  /// The tones played so far, as "Hz/ms" joined by blanks (pauses as "0/ms").
  std::string tones() const;
  /// The input not yet read.
  std::string unread();

  StringOutput output_;
  StringInput input_;
  ToneRecorder recorder_;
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

std::string read_file(const std::string& path);
bool file_exists(const std::string& path);
/// The names in a directory, sorted; none when it does not exist.
std::vector<std::string> directory_entries(const std::string& path);
std::vector<std::string> split_lines(const std::string& text);

#endif  // QUORVANE_TESTS_TEST_SUPPORT_H_
