/*
 * Tests the console input layer against an in-memory source. read_number is checked for how it
 * skips white space, accepts signs, stops at the first non-digit, clamps rather than wraps, and
 * reports end of input. discard_line and read_line are checked against line feeds and buffer size.
 * Further tests check that pending output is written only when a read must wait for the source.
 */
#include "console/input.h"

#include <climits>

#include "sound/tone.h"
#include "test_support.h"

namespace {

class InputTest : public ConsoleTest {};

struct NumberCase {
  const char* typed;
  ReadOutcome outcome;
  int value;
  // For not_a_number the offending text stays unread, as with "abc\n".
  const char* left;  // what the next read sees
};

// clang-format off
const NumberCase kNumberCases[] = {
    // typed                  outcome                     value     left
    {"7\n",                   ReadOutcome::number,        7,        "\n"},
    {"  \n\n\t 12\n",         ReadOutcome::number,        12,       "\n"},
    {"+7\n",                  ReadOutcome::number,        7,        "\n"},
    {"-3\n",                  ReadOutcome::number,        -3,       "\n"},
    {"3abc\n",                ReadOutcome::number,        3,        "abc\n"},
    {"9 3\n",                 ReadOutcome::number,        9,        " 3\n"},
    {"007\n",                 ReadOutcome::number,        7,        "\n"},
    {"abc\n",                 ReadOutcome::not_a_number,  0,        "abc\n"},
    {"-\n",                   ReadOutcome::not_a_number,  0,        "\n"},
    {"+-1\n",                 ReadOutcome::not_a_number,  0,        "-1\n"},
    {"2147483647\n",          ReadOutcome::number,        INT_MAX,  "\n"},
    {"-2147483648\n",         ReadOutcome::number,        INT_MIN,  "\n"},
    {"4294967297\n",          ReadOutcome::number,        INT_MAX,  "\n"},
    {"-99999999999999999999x",ReadOutcome::number,        INT_MIN,  "x"},
    {"",                      ReadOutcome::end_of_input,  0,        ""},
    {" \n \n",                ReadOutcome::end_of_input,  0,        ""},
    {"42",                    ReadOutcome::number,        42,       ""},
};
// clang-format on

TEST_F(InputTest, ReadsNumbersLikeScanfWithoutWrapping) {
  // Out-of-range numbers saturate: "4294967297" is 2^32 + 1, which would wrap to 1 in 32 bits, but
  // it must read as INT_MAX.
  for (const NumberCase& c : kNumberCases) {
    SCOPED_TRACE(testing::Message() << "typed \"" << c.typed << "\"");
    // A fresh source per case, so no leftover input crosses cases.
    input_ = StringInput();
    input_.chunk = 3;  // numbers split across refills
    set_input_source(&input_);
    type(c.typed);
    NumberRead read = read_number();
    EXPECT_EQ(read.outcome, c.outcome);
    // The value is compared only for numbers, since the other outcomes carry no meaningful value.
    if (c.outcome == ReadOutcome::number) {
      EXPECT_EQ(read.value, c.value);
    }
    // unread() reports what the next read would see after the number or the failure.
    EXPECT_EQ(unread(), c.left);
  }
}

// The digits far exceed int range, yet the whole run of ones is consumed as one clamped number, so
// the next read yields 5.
TEST_F(InputTest, AMillionDigitsAreOneNumberFullyConsumed) {
  type(std::string(1000000, '1') + "\n5\n");
  NumberRead read = read_number();
  EXPECT_EQ(read.outcome, ReadOutcome::number);
  EXPECT_EQ(read.value, INT_MAX);
  EXPECT_EQ(read_number().value, 5);
}

// discard_line consumes up to and including the next line feed, or up to the end when there is
// none.
TEST_F(InputTest, DiscardLineStopsAfterLineFeedOrAtEnd) {
  type("abc def\n4\nxyz");
  discard_line();
  EXPECT_EQ(read_number().value, 4);
  discard_line();  // the line feed after 4
  discard_line();  // "xyz" and then the end of input
  // After "xyz" is discarded nothing is left.
  EXPECT_EQ(read_number().outcome, ReadOutcome::end_of_input);
}

// With a buffer of 8, at most 7 characters are stored before the terminator, so "abcdefghij"
// yields "abcdefg".
TEST_F(InputTest, ReadLineStopsAtLineFeedOrAtSizeLikeFgets) {
  type(
      "Ayla\n"
      "abcdefghij\n");
  char buffer[8];
  ASSERT_EQ(read_line(buffer, sizeof buffer), LineRead::line);
  EXPECT_STREQ(buffer, "Ayla\n");
  ASSERT_EQ(read_line(buffer, sizeof buffer), LineRead::line);
  EXPECT_STREQ(buffer, "abcdefg");
  EXPECT_EQ(unread(), "hij\n");
  // unread() has taken the leftover "hij\n", so the third read finds nothing.
  EXPECT_EQ(read_line(buffer, sizeof buffer), LineRead::end_of_input);
}

// A read that reported end of input does not block later reads once more input arrives.
TEST_F(InputTest, EndOfInputIsNotStickySoATerminalCanGoOn) {
  NumberRead first = read_number();
  EXPECT_EQ(first.outcome, ReadOutcome::end_of_input);
  type("8\n");  // the player types again after Ctrl-D
  EXPECT_EQ(read_number().value, 8);
}

// The prompt goes out in one write before read_number asks the source.
TEST_F(InputTest, OutputIsFlushedBeforeEveryRead) {
  type("1\n");
  print_plain("Prompt: ");
  read_number();
  EXPECT_EQ(output_.text, "Prompt: ");
  EXPECT_EQ(output_.writes, 1);
}

// A read served from input already buffered does not flush. "Second: " waits until pause_for
// writes it together with "chosen".
TEST_F(InputTest, ATypedAheadAnswerLeavesTheOutputForTheNextWait) {
  type("1\n2\n");
  print_plain("First: ");
  read_number();  // waits: the source is asked
  print_plain("Second: ");
  read_number();  // answered from what was typed ahead: no wait, no write
  EXPECT_EQ(output_.writes, 1);
  print_plain("chosen");
  pause_for(10);
  EXPECT_EQ(output_.writes, 2);
  EXPECT_EQ(output_.text, "First: Second: chosen");
}

}  // namespace
