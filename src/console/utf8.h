// UTF-8 as the console and the file names meet it: names are typed in any
// script, and bytes of other encodings still come through pipes.
#ifndef QUORVANE_CONSOLE_UTF8_H_
#define QUORVANE_CONSOLE_UTF8_H_

#include <cstddef>

/// How many bytes the UTF-8 character that starts with `lead` takes, by the
/// lead byte alone: 1 to 4, or 0 when no character starts with it (a
/// continuation byte, or a byte UTF-8 never uses).
size_t utf8_length_from_lead(unsigned char lead);

/// The length of the whole, valid UTF-8 character at the start of the
/// `available` bytes of `text`, or 0 when they do not start with one (a
/// character cut short, an overlong form, a surrogate, a code point past
/// U+10FFFF). A byte below 0x80 is a character of 1.
size_t utf8_character_length(const char* text, size_t available);

#endif  // QUORVANE_CONSOLE_UTF8_H_
