// What every menu screen does the same way: read the player's number, and
// answer a rejected entry with its message and the error cue.
#ifndef QUORVANE_CHOICES_MENU_H_
#define QUORVANE_CHOICES_MENU_H_

#include <optional>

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

/// One option of a framed menu: its label between two option rules, then its
/// description and a blank line; label and description through print_indented.
void print_framed_option(const char* label, const char* description);

/// Prints a rejection message (plainly or through print_indented) and plays
/// the error cue.
void reject_entry(Indent indent, const char* message);

#endif  // QUORVANE_CHOICES_MENU_H_
