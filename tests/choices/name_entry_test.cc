#include "choices/name_entry.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "choices/screen_test.h"

namespace {

class NameEntryTest : public ScreenTest {
 protected:
  char name_[35];
};

// clang-format off
// One attempt at the prompt, with the name buffer of the creation run.
const std::string kScreen =
    "    _             _                   __                     \n"
    "   /_\\__   ____ _| |_ __ _ _ __    /\\ \\ \\__ _ _ __ ___   ___ \n"
    "  //_\\\\ \\ / / _` | __/ _` | '__|  /  \\/ / _` | '_ ` _ \\ / _ \\\n"
    " /  _  \\ V / (_| | || (_| | |    / /\\  / (_| | | | | | |  __/\n"
    " \\_/ \\_/\\_/ \\__,_|\\__\\__,_|_|    \\_\\ \\/ \\__,_|_| |_| |_|\\___|\n"
    " \033[93m-----------------------------------------------------------\n"
    "\033[0m\n"
    " \033[91mMax 34 characters\033[0m\n"
    " Enter your avatar's name: ";
const std::string kEmptyName = " Invalid character name. Please enter a valid name.\n";
const std::string kFailedRead = " Error reading character name. Please try again.\n";
// clang-format on

TEST_F(NameEntryTest, ShowsTheScreenAgainAfterAnEmptyLine) {
  restart("\nAyla\n");
  get_character_name(name_, sizeof name_);
  EXPECT_EQ(output(), kScreen + kEmptyName + kScreen);
}

struct NameCase {
  std::string typed;
  std::string name;
  const char* tones;
  int attempts;  // how often the screen is shown
  std::string left;
};

// Names up to and past the limit of the creation run's buffer.
const std::string k33 = "abcdefghijklmnopqrstuvwxyz0123456";
const std::string k34 = k33 + "7";

// clang-format off
const NameCase kNameCases[] = {
    // typed                 name             tones                                     attempts left
    {"Ayla\n",               "Ayla",          "850/100",                                 1, ""},
    {"\nAyla\n",             "Ayla",          "850/100 250/300 850/100",                 2, ""},
    {"\n\n  \n",             "  ",            "850/100 250/300 850/100 250/300 850/100", 3, ""},
    {"Ayla\r\n",             "Ayla",          "850/100",                                 1, ""},
    {"\r\nBo\r\n",           "Bo",            "850/100 250/300 850/100",                 2, ""},
    {"../a b/%s%n.\n",       "../a b/%s%n.",  "850/100",                                 1, ""},
    {"Ayla",                 "Ayla",          "850/100",                                 1, ""},
    {k33 + "\n2\n",          k33,             "850/100",                                 1, "2\n"},
    {k33 + "\r\n2\n",        k33,             "850/100",                                 1, "\n2\n"},
    {k34 + "\n2\n",          k34,             "850/100",                                 1, "\n2\n"},
    {k34 + "89ABCD\n2\n",    k34,             "850/100",                                 1, "89ABCD\n2\n"},
};
// clang-format on

TEST_F(NameEntryTest, TakesOneLineAndLeavesTheRestOfALongOne) {
  for (const NameCase& c : kNameCases) {
    SCOPED_TRACE(testing::Message() << "typed \"" << c.typed << "\"");
    restart(c.typed);
    EXPECT_EQ(get_character_name(name_, sizeof name_), name_);
    EXPECT_EQ(name_, c.name);
    EXPECT_EQ(tones(), c.tones);
    std::string shown = output();
    EXPECT_EQ(count_of(shown, kScreen), c.attempts);
    EXPECT_EQ(count_of(shown, kEmptyName), c.attempts - 1);
    EXPECT_EQ(unread(), c.left);
  }
}

// The 34-byte limit never falls inside a UTF-8 character: one that does not
// fit whole stays unread, with the rest of the line. Input that is not UTF-8
// is cut at 34 bytes.
const std::string k2 = "\u0141";      // Ł, 2 bytes
const std::string k3 = "\u674e";      // 李, 3 bytes
const std::string k4 = "\U0001f600";  // 😀, 4 bytes
std::string times(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

struct UnicodeNameCase {
  std::string typed;
  std::string name;
};

// clang-format off
const UnicodeNameCase kUnicodeNameCases[] = {
    // typed                                name
    {k33 + k2 + "x\n",                     k33},                // Ł from byte 34
    {k33.substr(1) + k2 + "x\n",           k33.substr(1) + k2}, // Ł ends at byte 34
    {k33 + k3 + "x\n",                     k33},                // 李 from byte 34, 33 ...
    {k33.substr(1) + k3 + "x\n",           k33.substr(1)},
    {k33.substr(2) + k3 + "x\n",           k33.substr(2) + k3},
    {k33 + k4 + "x\n",                     k33},                // 😀 from byte 34, 33, 32 ...
    {k33.substr(1) + k4 + "x\n",           k33.substr(1)},
    {k33.substr(2) + k4 + "x\n",           k33.substr(2)},
    {k33.substr(3) + k4 + "x\n",           k33.substr(3) + k4},
    {times(k2, 20) + "\n",                  times(k2, 17)},      // 34 bytes of Ł
    {times(k3, 12) + "\n",                  times(k3, 11)},      // 33 bytes of 李
    {times(k4, 9) + "\n",                   times(k4, 8)},       // 32 bytes of 😀
    {"a\u0141ucja\u017b\u00f3\u0142\u0107\u0119\u015b\u0105\u017a\u0144"
     "\u0141ucja\u017b\u00f3\u0142\u0107\u0119\u015b\u0105\u017a\u0144\n",
     "a\u0141ucja\u017b\u00f3\u0142\u0107\u0119\u015b\u0105\u017a\u0144\u0141ucja\u017b"},
    {k33 + "\xc3(x\n",                     k33 + "\xc3"},       // a lead byte without its follower
    {k33.substr(1) + "\xe6\x9dx\n",         k33.substr(1) + "\xe6\x9d"}, // a character cut short
    {k33 + "\xed\xa0\x80x\n",              k33 + "\xed"},       // a surrogate: not UTF-8
    {std::string(40, '\xff') + "\n",        std::string(34, '\xff')},
};
// clang-format on

TEST_F(NameEntryTest, NeverCutsInsideAUtf8Character) {
  for (const UnicodeNameCase& c : kUnicodeNameCases) {
    SCOPED_TRACE(testing::Message() << "typed \"" << c.typed << "\"");
    restart(c.typed + "2\n");
    get_character_name(name_, sizeof name_);
    EXPECT_EQ(name_, c.name);
    EXPECT_EQ(unread(), c.typed.substr(c.name.size()) + "2\n");
    EXPECT_EQ(tones(), "850/100");
  }
}

TEST_F(NameEntryTest, EndOfInputFromAFileOrPipeEndsTheRun) {
  for (const char* typed : {"", "\n"}) {
    SCOPED_TRACE(testing::Message() << "typed \"" << typed << "\"");
    restart(typed);
    EXPECT_THROW(get_character_name(name_, sizeof name_), InputEnded);
    std::string shown = output();
    EXPECT_EQ(shown.substr(shown.size() - kFailedRead.size()), kFailedRead);
    EXPECT_EQ(count_of(shown, kFailedRead), 1);
  }
  EXPECT_EQ(tones(), "850/100 250/300");  // the empty line, not the end
}

// A terminal that hands over its chunks one read at a time; an empty chunk is
// an end of input (Ctrl-D). Once they are used up it ends for good.
class TypingTerminal final : public InputSource {
 public:
  explicit TypingTerminal(std::vector<std::string> chunks) : chunks_(std::move(chunks)) {}
  long read(char* buffer, size_t capacity) override {
    if (next_ == chunks_.size()) return 0;
    const std::string& chunk = chunks_[next_++];
    size_t count = std::min(capacity, chunk.size());
    chunk.copy(buffer, count);
    return static_cast<long>(count);
  }
  bool is_terminal() const override { return next_ < chunks_.size(); }

 private:
  std::vector<std::string> chunks_;
  size_t next_ = 0;
};

TEST_F(NameEntryTest, EndOfInputOnATerminalShowsTheScreenAgain) {
  TypingTerminal terminal({"", "", "Ayla\n"});
  set_input_source(&terminal);
  get_character_name(name_, sizeof name_);
  EXPECT_STREQ(name_, "Ayla");
  EXPECT_EQ(output(), kScreen + kFailedRead + kScreen + kFailedRead + kScreen);
  EXPECT_EQ(tones(), "850/100");
}

// A terminal hands over what was typed in pieces of its own choosing: a
// character split between two reads is still seen whole.
TEST_F(NameEntryTest, ACharacterSplitBetweenReadsIsSeenWhole) {
  std::string typed = k33 + k3 + "\n";
  for (size_t split = 33; split <= 35; ++split) {
    SCOPED_TRACE(testing::Message() << "split after byte " << split);
    TypingTerminal terminal({typed.substr(0, split), typed.substr(split)});
    set_input_source(&terminal);
    get_character_name(name_, sizeof name_);
    EXPECT_EQ(name_, k33);
    EXPECT_EQ(unread(), k3 + "\n");
  }
}

}  // namespace
