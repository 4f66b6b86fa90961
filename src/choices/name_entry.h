// The name screen: the first screen after the title, which asks for the
// avatar's name as one line of text.
#ifndef QUORVANE_CHOICES_NAME_ENTRY_H_
#define QUORVANE_CHOICES_NAME_ENTRY_H_

#include <cstddef>

/// Reads a non-empty name of at most `size` - 1 characters into `buffer`
/// (`size` is at least 2) and returns `buffer`. The rest of an over-long
/// line stays in the input for the next screen. Throws InputEnded when the
/// input ends for good.
char* get_character_name(char* buffer, size_t size);

#endif  // QUORVANE_CHOICES_NAME_ENTRY_H_
