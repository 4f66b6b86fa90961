/*
 * Holds what the menus share. read_menu_number turns one read into a value, no value, or
 * InputEnded. read_option adds the 1-to-last check and, for anything else, the rejection message
 * and error cue. Each screen therefore only loops until it gets a value and then passes the chosen
 * row to take_option.
 */
#include "choices/menu.h"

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

void print_text(Indent indent, const char* text) {
  if (indent == Indent::one_space)
    print_indented("%s", text);
  else
    print_plain("%s", text);
}

void print_framed_options(std::span<const FramedOption> options) {
  for (const FramedOption& option : options) {
    print_option_rule();
    print_indented("%s", option.label);
    print_option_rule();
    print_indented("%s", option.description);
    print_newline();
  }
}

void reject_entry(Indent indent, const char* message) {
  print_text(indent, message);
  play_cue(cue_invalid_input);
}

void take_option(const Modifiers& changes, Cue cue) {
  apply_modifiers(changes);
  play_cue(cue);
}

std::optional<int> read_option(int last, const Rejection& rejection) {
  std::optional<int> entry = read_menu_number();
  if (is_option(entry, last)) return entry;
  // The entry holds a number only when that number was out of range, so its presence selects
  // out_of_range over not_a_number.
  reject_entry(rejection.indent, entry ? rejection.out_of_range : rejection.not_a_number);
  return std::nullopt;
}
