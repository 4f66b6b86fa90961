// A console fixture for the choice screens: starts every case from the
// baseline record and tells what a screen changed, printed and left unread.
// Each screen's test is a table of cases (typed input, the option chosen, the
// tones, the rejections, the input left for the next screen, the changes to
// the record) run by one loop, an exact screen or two, and the end of input.
#ifndef QUORVANE_TESTS_CHOICES_SCREEN_TEST_H_
#define QUORVANE_TESTS_CHOICES_SCREEN_TEST_H_

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "avatar/avatar.h"
#include "test_support.h"

/// The record's values, in record order.
using AttributeValues = std::array<int, attribute_count>;

/// Changes to the record, written as the screen tables write them:
/// {{attack, 10}, {magic, -10}}.
using Changes = std::vector<Modifier>;

/// `changes` added up per attribute, to compare with ScreenTest::changes().
inline AttributeValues totals(const Changes& changes) {
  AttributeValues sum{};
  for (const Modifier& change : changes) sum[static_cast<int>(change.attribute)] += change.amount;
  return sum;
}

/// One run of a menu screen: what was typed and what came of it.
struct MenuCase {
  const char* typed;
  int chosen;
  const char* tones;
  int rejections;
  const char* left;  // for the next screen
  Changes changes;
};

/// Input that ends before the screen has an answer, after `rejections`
/// rejected entries.
struct EndOfInputCase {
  const char* typed;
  int rejections;
};

class ScreenTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    restart("");
  }

  /// A fresh case: baseline record, nothing printed or played, `typed` as
  /// the whole input.
  void restart(const std::string& typed) {
    start_over(typed);
    reset_avatar_stats();
    count_changes_from_here();
  }

  /// The record as it is now is where changes() counts from.
  void count_changes_from_here() { start_ = avatar_stats.values; }

  /// What the screen added to the record it started from.
  AttributeValues changes() const {
    AttributeValues difference;
    for (int i = 0; i < attribute_count; ++i) difference[i] = avatar_stats.values[i] - start_[i];
    return difference;
  }

  /// What every case checks once the screen has returned: its changes to
  /// the record, its tones, the console's last words and the input left for
  /// the next screen. Gives back everything shown, for the screen's counts.
  std::string expect_outcome(const Changes& expected_changes, const std::string& expected_tones,
                             const std::string& last_words, const std::string& left) {
    EXPECT_EQ(changes(), totals(expected_changes));
    EXPECT_EQ(tones(), expected_tones);
    std::string shown = output();
    EXPECT_TRUE(shown.ends_with(last_words)) << shown;
    EXPECT_EQ(unread(), left);
    return shown;
  }

  /// The input ends while `screen` waits for a number: the run ends with
  /// nothing applied, after each case's rejections (message `rejection`);
  /// `each_attempt` is shown once per attempt.
  void expect_end_of_input_ends_the_run(const std::function<void()>& screen,
                                        const std::string& rejection,
                                        const std::string& each_attempt,
                                        std::initializer_list<EndOfInputCase> cases = {
                                            {"", 0}, {"\n", 0}, {"abc", 1}}) {
    for (const EndOfInputCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "typed \"" << c.typed << "\"");
      restart(c.typed);
      EXPECT_THROW(screen(), InputEnded);
      EXPECT_EQ(changes(), AttributeValues{});
      std::string shown = output();
      EXPECT_EQ(count_of(shown, rejection), c.rejections);
      EXPECT_EQ(count_of(shown, each_attempt), c.rejections + 1);
    }
  }

 private:
  AttributeValues start_{};
};

#endif  // QUORVANE_TESTS_CHOICES_SCREEN_TEST_H_
