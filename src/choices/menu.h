// What every menu screen does the same way: read the player's number, print
// its fixed texts and framed options, and answer a rejected entry with its
// message and the error cue.
#ifndef QUORVANE_CHOICES_MENU_H_
#define QUORVANE_CHOICES_MENU_H_

#include <optional>
#include <span>

#include "avatar/avatar.h"
#include "choices/cues.h"

/// Reads one menu number ("%d"). Input that is not a number has the rest of
/// its line discarded and gives no value. At the end of input the avatar
/// cannot be finished: throws InputEnded.
std::optional<int> read_menu_number();

/// Whether `entry` holds a number from 1 to `last`.
inline bool is_option(const std::optional<int>& entry, int last) {
  return entry && *entry >= 1 && *entry <= last;
}

enum class Indent { none, one_space };

/// Prints `text` as it stands, plainly or through print_indented.
void print_text(Indent indent, const char* text);

/// An option of a framed menu (class, gender): what it shows, what it adds to
/// the record and the cue it sounds when chosen.
struct FramedOption {
  const char* label;
  const char* description;
  Modifiers changes;
  Cue cue;
};

/// Each option's label between two option rules, then its description and a
/// blank line; label and description through print_indented.
void print_framed_options(std::span<const FramedOption> options);

/// Prints a rejection message (plainly or through print_indented) and plays
/// the error cue.
void reject_entry(Indent indent, const char* message);

/// What a menu says to a rejected entry: one message for anything that is no
/// option, or one for a line that is no number and one for a number out of
/// range.
struct Rejection {
  constexpr Rejection(Indent indent, const char* message)
      : indent(indent), not_a_number(message), out_of_range(message) {}
  constexpr Rejection(Indent indent, const char* not_a_number, const char* out_of_range)
      : indent(indent), not_a_number(not_a_number), out_of_range(out_of_range) {}
  Indent indent;
  const char* not_a_number;
  const char* out_of_range;
};

/// What every screen does with the option chosen: applies its changes to
/// the record, then plays its cue.
void take_option(const Modifiers& changes, Cue cue);

/// Reads the player's option, 1 to `last`. Anything else is rejected with
/// its message and the error cue and gives no value. Throws InputEnded at the
/// end of input.
std::optional<int> read_option(int last, const Rejection& rejection);

#endif  // QUORVANE_CHOICES_MENU_H_
