#include "flow/title.h"

#include <algorithm>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

class TitleTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    on_tone_ = [this](const Tone& tone) {
      if (tone.frequency_hz == 0 && shown_at_first_pause_.empty())
        shown_at_first_pause_ = output_.text;
      if (tone.frequency_hz != 0 && shown_at_first_tone_.empty())
        shown_at_first_tone_ = output_.text;
    };
  }
  std::string shown_at_first_pause_;
  std::string shown_at_first_tone_;
};

constexpr char kCredits[] =
    "\n\n"
    "                   Created by Emberfold\n"
    "                          ~QELM\n"
    "                     ~Orrin V Hasket\n"
    "\n\n"
    "\n\n";

// Six rows of exactly 85 columns, each ending in a line feed, and nothing else.
void expect_title_block(const std::string& block) {
  std::vector<std::string> rows = split_lines(block);
  ASSERT_EQ(rows.size(), 6u) << block;
  EXPECT_TRUE(block.ends_with("\n"));
  for (const std::string& row : rows) {
    EXPECT_EQ(row.size(), 85u) << row;
    for (char c : row) EXPECT_TRUE(c >= ' ' && c <= '~') << row;
  }
}

TEST_F(TitleTest, TitleAndCreditsAreOnScreenBeforeTheMusic) {
  type("Ayla\n");  // typed during the music, it waits for the name prompt
  play_intro();

  // The first block stands alone during the 200 ms pause.
  expect_title_block(shown_at_first_pause_);
  ASSERT_TRUE(shown_at_first_tone_.starts_with(shown_at_first_pause_));
  ASSERT_TRUE(shown_at_first_tone_.ends_with(kCredits));
  std::string second_block = shown_at_first_tone_.substr(
      shown_at_first_pause_.size(),
      shown_at_first_tone_.size() - shown_at_first_pause_.size() - std::string(kCredits).size());
  expect_title_block(second_block);
  EXPECT_NE(second_block, shown_at_first_pause_);

  // After the melody only the clear follows.
  EXPECT_EQ(output(), shown_at_first_tone_ + kClearScreen);
  EXPECT_EQ(unread(), "Ayla\n");
}

// A terminal of a given width that keeps what it was sent.
class TerminalOutput final : public OutputSink {
 public:
  explicit TerminalOutput(int columns) : columns_(columns) {}
  void write(const char* data, size_t size) override { text.append(data, size); }
  bool is_terminal() const override { return true; }
  int columns() const override { return columns_; }
  std::string text;

 private:
  int columns_;
};

// On a terminal the title starts on an empty screen. A terminal as wide as
// the rows gets them as a pipe does; a narrower one gets rows that fit it,
// whole letters down to 80 columns and cut at its edge below that.
TEST_F(TitleTest, OnATerminalTheTitleStartsOnAnEmptyScreenAndFitsItsWidth) {
  play_intro();
  const std::vector<std::string> piped_rows = split_lines(output());

  struct WidthCase {
    int columns;
    size_t widest;     // the widest row shown
    bool all_letters;  // every row keeps all its letters
  };
  // clang-format off
  const WidthCase kWidths[] = {
      // columns  widest  all letters
      {200,       85,     true},
      {85,        85,     true},
      {84,        80,     true},
      {80,        80,     true},
      {60,        60,     false},
  };
  // clang-format on
  for (const WidthCase& c : kWidths) {
    SCOPED_TRACE(testing::Message() << c.columns << " columns");
    TerminalOutput terminal(c.columns);
    set_output_sink(&terminal);
    play_intro();
    set_output_sink(&output_);

    ASSERT_TRUE(terminal.text.starts_with(kClearScreen));
    std::vector<std::string> rows = split_lines(terminal.text.substr(std::size(kClearScreen) - 1));
    ASSERT_EQ(rows.size(), piped_rows.size());
    if (c.columns >= 85) {
      EXPECT_EQ(rows, piped_rows);
    }
    size_t widest = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
      widest = std::max(widest, rows[i].size());
      if (c.columns < 85) {
        EXPECT_FALSE(rows[i].ends_with(" ")) << rows[i];
      }
      if (c.all_letters) {
        EXPECT_EQ(without_blanks(rows[i]), without_blanks(piped_rows[i]));
      }
    }
    EXPECT_EQ(widest, c.widest);
  }
}

TEST_F(TitleTest, MelodyIsSevenPhrasesWithTheirRests) {
  play_intro();
  // clang-format off
  EXPECT_EQ(tones(),
      "0/200 "
      "659/150 698/150 784/150 880/200 784/150 698/150 659/150 587/200 0/100 "
      "659/150 698/150 784/150 880/200 784/150 698/150 659/150 587/200 0/200 "
      "880/150 988/150 1047/200 988/150 880/150 784/200 698/150 659/200 0/100 "
      "880/150 988/150 1047/200 988/150 880/150 784/200 698/150 659/200 587/150 523/150 587/150 659/200 0/200 "
      "784/150 880/150 988/200 880/150 784/150 659/200 587/150 659/200 698/150 784/150 880/150 988/200 0/200 "
      "988/150 1047/150 1175/200 1047/150 988/150 880/200 784/150 659/200 587/150 523/150 587/150 659/200 0/200 "
      "659/200 698/200 784/200 659/200 587/200 523/200 494/200 523/400 587/200 659/200 698/200 784/200 880/200 988/200 1047/400 0/400");
  // clang-format on

  int tone_count = 0, tone_ms = 0, pause_ms = 0;
  for (size_t i = 1; i < recorder_.count(); ++i) {  // after the pause between the blocks
    if (recorder_[i].frequency_hz == 0) {
      pause_ms += recorder_[i].duration_ms;
    } else {
      ++tone_count;
      tone_ms += recorder_[i].duration_ms;
    }
  }
  EXPECT_EQ(tone_count, 75);
  EXPECT_EQ(tone_ms, 13350);
  EXPECT_EQ(pause_ms, 1400);
}

}  // namespace
