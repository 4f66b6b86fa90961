#include "console/input.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "console/output.h"
#include "console/platform.h"
#include "console/utf8.h"

namespace {

struct StandardInput final : InputSource {
  long read(char* buffer, size_t capacity) override {
    return platform_read_stdin(buffer, capacity);
  }
  bool is_terminal() const override { return platform_stdin_is_terminal(); }
  void hide_typing() override { platform_hide_typing(); }
  void discard_typing() override { platform_discard_typing(); }
};

StandardInput standard_input;
InputSource* source = &standard_input;

char pending[4096];
size_t pending_next = 0;
size_t pending_end = 0;

// The end of input is not remembered: on a terminal the player may go on
// typing after Ctrl-D, so the next call asks the source again. Only a read
// that has to ask the source can wait; one served from what was typed ahead
// leaves the output where it is, to go out with the next wait's.
//
// Makes up to `count` unread bytes available, reading more where fewer are
// pending (the unread ones move to the front first); returns how many are.
size_t peek_ahead(size_t count) {
  while (pending_end - pending_next < count) {
    std::memmove(pending, pending + pending_next, pending_end - pending_next);
    pending_end -= pending_next;
    pending_next = 0;
    flush_output();  // the player must see the prompt before we wait
    long got = source->read(pending + pending_end, sizeof pending - pending_end);
    if (got <= 0) break;
    pending_end += static_cast<size_t>(got);
  }
  return pending_end - pending_next;
}

int peek_char() {
  if (peek_ahead(1) == 0) return EOF;
  return static_cast<unsigned char>(pending[pending_next]);
}

// The length of the UTF-8 character that the unread input starts with, or 0
// when it does not start with a whole one (a lone byte of another encoding,
// or input that ends inside the character).
size_t unread_character_length() {
  size_t length = utf8_length_from_lead(static_cast<unsigned char>(pending[pending_next]));
  if (length == 0) return 0;
  return utf8_character_length(pending + pending_next, peek_ahead(length));
}

int next_char() {
  int c = peek_char();
  if (c != EOF) ++pending_next;
  return c;
}

bool is_space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

void set_input_source(InputSource* new_source) {
  source = new_source ? new_source : &standard_input;
  pending_next = pending_end = 0;
}

bool input_is_terminal() { return source->is_terminal(); }

void hide_typing() {
  if (source->is_terminal()) source->hide_typing();
}

void discard_typing() {
  if (!source->is_terminal()) return;
  pending_next = pending_end = 0;
  source->discard_typing();
}

NumberRead read_number() {
  int c = peek_char();
  while (is_space(c)) {
    ++pending_next;
    c = peek_char();
  }
  if (c == EOF) return {ReadOutcome::end_of_input, 0};

  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    ++pending_next;
    c = peek_char();
  }
  if (!is_digit(c)) return {ReadOutcome::not_a_number, 0};

  // Past the range of int the digits are still consumed, but the value stays
  // pinned just beyond the limit so that it can never wrap into a menu code.
  long long magnitude = 0;
  constexpr long long limit = static_cast<long long>(INT_MAX) + 1;
  while (is_digit(c)) {
    if (magnitude <= limit) magnitude = magnitude * 10 + (c - '0');
    ++pending_next;
    c = peek_char();
  }
  long long value = negative ? -magnitude : magnitude;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  return {ReadOutcome::number, static_cast<int>(value)};
}

void discard_line() {
  for (int c = next_char(); c != EOF && c != '\n'; c = next_char()) {
  }
}

LineRead read_line(char* buffer, size_t size) {
  size_t stored = 0;
  while (stored + 1 < size) {
    int c = peek_char();
    if (c == EOF) break;
    // A character that does not fit whole is left for the next read, with
    // the rest of the line: a name never ends in half a character.
    size_t room = size - 1 - stored;
    if (c >= 0x80 && room < 4 && stored > 0 && unread_character_length() > room) break;
    ++pending_next;
    buffer[stored++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  if (size > 0) buffer[stored] = '\0';
  // Like fgets: an end of input with nothing read is a failed read; a last
  // line without its line feed is still a line.
  return stored == 0 && size > 1 ? LineRead::end_of_input : LineRead::line;
}
