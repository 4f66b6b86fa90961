// Console output: the shared print primitives and the frame buffer behind them.
//
// Everything the game prints collects in one fixed buffer and leaves in a
// single write when the program is about to block (a read, a tone, a pause),
// so the player always sees a whole text before the program waits.
#ifndef QUORVANE_CONSOLE_OUTPUT_H_
#define QUORVANE_CONSOLE_OUTPUT_H_

#include <cstddef>

// The colour legend: every SGR sequence the game prints, its colour and what
// it marks on the screens. A coloured piece ends with SGR_RESET. They are
// macros so that they join the string literals of the tables and formats at
// compile time; the bytes on the console are the codes themselves. On the
// allocation screen every attribute row has a colour of its own from these.
// clang-format off
//      name                       code           colour: what it marks
#define SGR_RESET                  "\033[0m"      // default: the end of every coloured piece
#define SGR_RED                    "\033[31m"     // red: errors; "permanent"; the height numbers
#define SGR_GREEN                  "\033[32m"     // green: an attribute row
#define SGR_YELLOW                 "\033[33m"     // yellow: confirmations; the class prompt
#define SGR_BLUE                   "\033[34m"     // blue: an attribute row
#define SGR_CYAN                   "\033[36m"     // cyan: "Character saved!"
#define SGR_BRIGHT_RED             "\033[91m"     // bright red: penalties; warnings (name length, "#1 - 6"); Female
#define SGR_BRIGHT_GREEN           "\033[92m"     // bright green: bonuses; instructions ("Select ...", "Please select ..."); the avatar's name
#define SGR_BRIGHT_YELLOW          "\033[93m"     // bright yellow: section rules; species names; eye and species headings; advanced gender entry
#define SGR_BRIGHT_BLUE            "\033[94m"     // bright blue: Male and its body menu
#define SGR_BRIGHT_MAGENTA         "\033[95m"     // bright magenta: Fae; the female body menu; the eye screen's entry
#define SGR_BRIGHT_CYAN            "\033[96m"     // bright cyan: option rules; the chosen class; the fae body menu
#define SGR_BRIGHT_WHITE           "\033[97m"     // bright white: option labels and descriptions
#define SGR_BOLD_GREEN             "\033[1;32m"   // bold green: the frame of the points box
#define SGR_BOLD_BRIGHT_YELLOW     "\033[1;93m"   // bold bright yellow: the height headings
#define SGR_BOLD_BRIGHT_CYAN       "\033[1;96m"   // bold bright cyan: the avatar's name in the welcome; SAVE
#define SGR_HEADING_GREEN          "\033[1;4;32m" // bold underlined green: the physical attributes heading
#define SGR_HEADING_YELLOW         "\033[1;4;33m" // bold underlined yellow: the agility and endurance heading
#define SGR_HEADING_BLUE           "\033[1;4;34m" // bold underlined blue: the magical and mental heading
#define SGR_HEADING_BRIGHT_YELLOW  "\033[1;4;93m" // bold underlined bright yellow: the points left

// The roles that always have the same colour, by their name.
#define SGR_BONUS                  SGR_BRIGHT_GREEN  // what an option raises ("Positive attributes include:")
#define SGR_PENALTY                SGR_BRIGHT_RED    // what it lowers ("they may struggle with")
#define SGR_ERROR                  SGR_RED           // a rejected entry ("Invalid ...", "No points left ...")
#define SGR_CONFIRMATION           SGR_YELLOW        // an accepted one ("You have selected ...")
// clang-format on

/// Where flushed console output goes. The game writes to standard output;
/// tests install their own sink to capture every byte.
struct OutputSink {
  virtual ~OutputSink() = default;
  virtual void write(const char* data, size_t size) = 0;
  /// Whether the output shows on an interactive terminal, and its width in
  /// columns (0: not a terminal, or a width it does not say).
  virtual bool is_terminal() const { return false; }
  virtual int columns() const { return 0; }
};

/// Installs `sink` (nullptr: standard output). Pending output is flushed to
/// the old sink first.
void set_output_sink(OutputSink* sink);

/// The sink's terminal: whether there is one, and its width (0 if unknown).
bool output_is_terminal();
int output_columns();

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
