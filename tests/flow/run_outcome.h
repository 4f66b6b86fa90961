// What a creation run may leave behind, judged from the outside: by the tests
// and by the fuzzer, which both run whole creations in a working directory of
// their own.
#ifndef QUORVANE_TESTS_FLOW_RUN_OUTCOME_H_
#define QUORVANE_TESTS_FLOW_RUN_OUTCOME_H_

#include <string>

/// Judges the working directory against a run's exit status. A finished run
/// (0) leaves chara_name holding exactly one sheet, complete to its last line;
/// a run whose input ended (1) leaves no chara_name at all; no other status
/// is allowed. Returns "" when all agrees, otherwise what is wrong.
std::string judge_run_outcome(int status);

/// The one sheet a finished run wrote, as a path ("" when there is none).
std::string written_sheet();

/// Removes whatever a run left in the working directory.
void remove_run_leftovers();

#endif  // QUORVANE_TESTS_FLOW_RUN_OUTCOME_H_
