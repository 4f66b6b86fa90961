/*
 * Checks the exact bytes the print primitives produce. Text is buffered and written in one go only
 * at a blocking point such as a cue or a pause. A frame far larger than any buffer still arrives
 * complete.
 */
#include "console/output.h"

#include "choices/cues.h"
#include "test_support.h"

namespace {

class OutputTest : public ConsoleTest {};

TEST_F(OutputTest, PrimitivesPrintTheirExactBytes) {
  // print_indented adds one leading space, even when the format starts with a line feed.
  print_indented("%s\n", "text");
  print_indented("\nnext");
  print_newline();
  print_section_rule();
  print_option_rule();
  clear_screen();
  print_plain("%d%%", 5);
  EXPECT_EQ(output(),
            " text\n"
            " \nnext\n"
            " \033[93m-----------------------------------------------------------\n\033[0m\n"
            " \033[96m============\n"
            "\033[H\033[2J\033[3J"
            "5%");
}

// Nothing is written until play_cue; both pieces then leave as a single write.
TEST_F(OutputTest, TextBetweenBlockingPointsLeavesInOneWrite) {
  print_plain("first ");
  print_indented("second");
  EXPECT_EQ(output_.writes, 0);
  play_cue(cue_class_tribalist);
  EXPECT_EQ(output_.writes, 1);
  EXPECT_EQ(output_.text, "first  second");
  print_plain("after");
  pause_for(100);
  EXPECT_EQ(output_.writes, 2);
  EXPECT_EQ(tones(), "220/250 320/150 220/250 0/100");
}

// Five thousand numbered lines, compared as one string, show that no part of the frame is lost or
// reordered.
TEST_F(OutputTest, AFrameLargerThanTheBufferArrivesWhole) {
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    print_plain("line %04d of a long frame\n", i);
    expected += "line " + std::string(4 - std::to_string(i).size(), '0') + std::to_string(i) +
                " of a long frame\n";
  }
  EXPECT_EQ(output(), expected);
}

}  // namespace
