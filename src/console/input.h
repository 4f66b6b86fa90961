// Console input: the "%d" number reader, the line reader for the name and the
// helper that discards the rest of a line.
#ifndef QUORVANE_CONSOLE_INPUT_H_
#define QUORVANE_CONSOLE_INPUT_H_

#include <cstddef>

/// Where console input comes from. The game reads standard input; tests feed
/// in-memory text.
struct InputSource {
  virtual ~InputSource() = default;
  /// Up to `capacity` bytes: the count, 0 at the end of input, -1 on error.
  virtual long read(char* buffer, size_t capacity) = 0;
  /// Whether more input may come after an end of input (a terminal's Ctrl-D).
  virtual bool is_terminal() const = 0;
  /// Stops a terminal's echo of keys typed from now on; the next
  /// discard_typing() turns it back on.
  virtual void hide_typing() {}
  /// Drops whatever was typed and not yet read.
  virtual void discard_typing() {}
};

/// Installs `source` (nullptr: standard input) and forgets buffered input.
void set_input_source(InputSource* source);

enum class ReadOutcome { number, not_a_number, end_of_input };

struct NumberRead {
  ReadOutcome outcome;
  int value;  // meaningful only for ReadOutcome::number
};

/// Reads one number as "%d" does: leading white space (line feeds included)
/// is skipped, then an optional sign and digits are taken; the first other
/// character stays unread. A number beyond the range of int has all its
/// digits consumed and comes back as INT_MAX or INT_MIN, out of range for
/// every menu, instead of wrapping around.
NumberRead read_number();

/// Reads and drops characters up to and including the next line feed, or up
/// to the end of input.
void discard_line();

enum class LineRead { line, end_of_input };

/// Reads one line as fgets does: at most `size` - 1 bytes, stopping after a
/// line feed (which is stored); a terminating zero follows. A UTF-8
/// character that would not fit whole is not taken: the line stops before
/// it, and it stays unread with the rest of the line. Bytes that are not
/// UTF-8 are taken one by one, as fgets takes them.
LineRead read_line(char* buffer, size_t size);

/// While the program does not read (the title), keys typed on a terminal are
/// neither shown (hide_typing) nor kept (discard_typing, which also shows
/// typing again): typing starts at the prompt. Input from a pipe or a file is
/// never touched.
void hide_typing();
void discard_typing();

/// Whether the input may go on after an end of input.
bool input_is_terminal();

/// Thrown when the input ends where the avatar cannot be finished; the
/// creation run catches it and ends without writing a sheet.
struct InputEnded {};

#endif  // QUORVANE_CONSOLE_INPUT_H_
