#include "choices/menu.h"

#include "console/cues.h"
#include "console/input.h"
#include "console/output.h"

std::optional<int> read_menu_number() {
  NumberRead entry = read_number();
  switch (entry.outcome) {
    case ReadOutcome::number:
      return entry.value;
    case ReadOutcome::not_a_number:
      discard_line();
      return std::nullopt;
    case ReadOutcome::end_of_input:
      break;
  }
  throw InputEnded{};
}

void reject_entry(Indent indent, const char* message) {
  if (indent == Indent::one_space)
    print_indented("%s", message);
  else
    print_plain("%s", message);
  play_cue(cue_invalid_input);
}
