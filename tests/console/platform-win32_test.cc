// The Windows standard streams, run on pipes put in place of the real ones.
#include "console/platform.h"

#include <windows.h>

#include <string>

#include "test_support.h"

namespace {

// Puts one end of a fresh pipe in place of a standard handle for the test.
class PipedStandardHandle {
 public:
  explicit PipedStandardHandle(DWORD which) : which_(which), previous_(GetStdHandle(which)) {
    EXPECT_TRUE(CreatePipe(&read_end_, &write_end_, nullptr, 1 << 16));
    SetStdHandle(which_, which_ == STD_INPUT_HANDLE ? read_end_ : write_end_);
  }
  ~PipedStandardHandle() {
    SetStdHandle(which_, previous_);
    if (read_end_) CloseHandle(read_end_);
    if (write_end_) CloseHandle(write_end_);
  }
  /// Writes `text` into the pipe and closes it: the input ends after it.
  void feed(const std::string& text) {
    DWORD written = 0;
    WriteFile(write_end_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(write_end_);
    write_end_ = nullptr;
  }
  /// What the pipe holds so far.
  std::string drain() {
    std::string text;
    DWORD waiting = 0;
    while (PeekNamedPipe(read_end_, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0) {
      char buffer[256];
      DWORD got = 0;
      if (!ReadFile(read_end_, buffer, sizeof buffer, &got, nullptr)) break;
      text.append(buffer, got);
    }
    return text;
  }

 private:
  DWORD which_;
  HANDLE previous_;
  HANDLE read_end_ = nullptr;
  HANDLE write_end_ = nullptr;
};

// Everything standard input gives, read `capacity` bytes at a time.
std::string read_all_stdin(size_t capacity) {
  std::string text;
  char buffer[64];
  for (long got; (got = platform_read_stdin(buffer, capacity)) > 0;) text.append(buffer, got);
  return text;
}

struct InputCase {
  const char* fed;
  size_t capacity;
  const char* read;
};

// clang-format off
const InputCase kInputCases[] = {
    // fed                        capacity  read
    {"Ayla\r\n1\r\n16\r\n",       64,       "Ayla\n1\n16\n"},
    {"Ayla\n1\n",                 64,       "Ayla\n1\n"},            // LF alone passes as it is
    {"Ayla\r\n1\r\n",             5,        "Ayla\n1\n"},            // a CR LF split between reads
    {"a\rb\r\r\n",                2,        "a\rb\r\n"},             // a lone CR stays
    {"x\r",                       64,       "x\r"},                  // the input ends after a CR
    {"\r",                        2,        "\r"},
    {"",                          64,       ""},
};
// clang-format on

TEST(PlatformWin32Test, CrLfLineEndsReadAsLineFeeds) {
  for (const InputCase& c : kInputCases) {
    PipedStandardHandle input(STD_INPUT_HANDLE);
    input.feed(c.fed);
    EXPECT_EQ(read_all_stdin(c.capacity), c.read) << "fed " << testing::PrintToString(c.fed);
    EXPECT_FALSE(platform_stdin_is_terminal());
  }
}

TEST(PlatformWin32Test, OutputBytesLeaveUnchanged) {
  PipedStandardHandle output(STD_OUTPUT_HANDLE);
  const char kFrame[] = "\033[93mline\n\033[0m\r\n\xc3\x84yla\n";
  platform_write_stdout(kFrame, sizeof kFrame - 1);
  EXPECT_EQ(output.drain(), kFrame);
}

// A pipe is no terminal: it has no width, and what it holds is never dropped
// for keys typed during the title.
TEST(PlatformWin32Test, PipesAreNoTerminals) {
  PipedStandardHandle input(STD_INPUT_HANDLE);
  PipedStandardHandle output(STD_OUTPUT_HANDLE);
  input.feed("Ayla\n");
  platform_hide_typing();
  platform_discard_typing();
  EXPECT_EQ(read_all_stdin(64), "Ayla\n");
  EXPECT_FALSE(platform_stdout_is_terminal());
  EXPECT_EQ(platform_stdout_columns(), 0);
}

}  // namespace
