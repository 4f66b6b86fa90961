// Console output: the shared print primitives and the frame buffer behind them.
//
// Everything the game prints collects in one fixed buffer and leaves in a
// single write when the program is about to block (a read, a tone, a pause),
// so the player always sees a whole text before the program waits.
#ifndef QUORVANE_CONSOLE_OUTPUT_H_
#define QUORVANE_CONSOLE_OUTPUT_H_

#include <cstddef>

/// Where flushed console output goes. The game writes to standard output;
/// tests install their own sink to capture every byte.
struct OutputSink {
  virtual ~OutputSink() = default;
  virtual void write(const char* data, size_t size) = 0;
};

/// Installs `sink` (nullptr: standard output). Pending output is flushed to
/// the old sink first.
void set_output_sink(OutputSink* sink);

/// Plain formatted output: no leading space, no colour of its own.
void print_plain(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// One space, then the formatted text; nothing is added at the end.
void print_indented(const char* format, ...) __attribute__((format(printf, 1, 2)));

void print_newline();

/// A bright-yellow rule of 59 hyphens with one empty line after it.
void print_section_rule();

/// Twelve bright-cyan equals signs; the colour stays on for the option text.
void print_option_rule();

/// Clears the console and its scrollback and homes the cursor.
void clear_screen();

/// Hands everything printed so far to the sink in one write.
void flush_output();

/// When a write to standard output has failed, names the first failure on
/// standard error ("quorvane: write error: No space left on device") and
/// returns true; the player did not see everything.
bool report_console_write_error();

#endif  // QUORVANE_CONSOLE_OUTPUT_H_
