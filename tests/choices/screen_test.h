// A console fixture for the choice screens: starts every case from the
// baseline record and tells what a screen changed, printed and left unread.
#ifndef QUORVANE_TESTS_CHOICES_SCREEN_TEST_H_
#define QUORVANE_TESTS_CHOICES_SCREEN_TEST_H_

#include <array>
#include <functional>
#include <string>

#include "avatar/avatar.h"
#include "test_support.h"

/// Changes to the record in record order: Health, Health of Will, Attack,
/// Speed, Defense, Resistance, Endurance, Agility, Dexterity, Perception,
/// Magic, Mental Affinity, Communication, Third Sense, Source Benefactor.
using Changes = std::array<int, attribute_count>;

/// One run of a menu screen: what was typed and what came of it.
struct MenuCase {
  const char* typed;
  int chosen;
  const char* tones;
  int rejections;
  const char* left;  // for the next screen
  Changes changes;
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
    baseline_ = avatar_stats.values;
  }

  /// What the screen added to the baseline record.
  Changes changes() const {
    Changes difference;
    for (int i = 0; i < attribute_count; ++i) difference[i] = avatar_stats.values[i] - baseline_[i];
    return difference;
  }

  /// The input ends while `screen` waits for a number: the run ends with
  /// nothing applied. A line that is no number is rejected once (message
  /// `rejection`) before the end is met; `each_attempt` is shown per attempt.
  void expect_end_of_input_ends_the_run(const std::function<void()>& screen,
                                        const std::string& rejection,
                                        const std::string& each_attempt) {
    for (const char* typed : {"", "\n", "abc"}) {
      SCOPED_TRACE(testing::Message() << "typed \"" << typed << "\"");
      restart(typed);
      EXPECT_THROW(screen(), InputEnded);
      EXPECT_EQ(changes(), Changes{});
      int rejections = typed[0] == 'a' ? 1 : 0;
      std::string shown = output();
      EXPECT_EQ(count_of(shown, rejection), rejections);
      EXPECT_EQ(count_of(shown, each_attempt), rejections + 1);
    }
  }

 private:
  Changes baseline_{};
};

#endif  // QUORVANE_TESTS_CHOICES_SCREEN_TEST_H_
