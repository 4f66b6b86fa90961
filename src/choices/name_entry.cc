#include "choices/name_entry.h"

#include <cstring>

#include "choices/cues.h"
#include "choices/menu.h"
#include "console/banners.h"
#include "console/input.h"
#include "console/output.h"

namespace {

// Drops the line feed that ended the line and, for input with CR LF line
// ends, the carriage return before it.
void remove_line_end(char* name) {
  size_t length = std::strlen(name);
  if (length > 0 && name[length - 1] == '\n') name[--length] = '\0';
  if (length > 0 && name[length - 1] == '\r') name[--length] = '\0';
}

}  // namespace

char* get_character_name(char* buffer, size_t size) {
  // The screen is never cleared: each attempt is printed below the last one.
  for (;;) {
    print_banner(banner_avatar_name);
    print_section_rule();
    print_indented(SGR_BRIGHT_RED "Max %d characters" SGR_RESET, static_cast<int>(size - 1));
    print_newline();
    print_indented("Enter your avatar's name: ");

    if (read_line(buffer, size) == LineRead::end_of_input) {
      print_indented("Error reading character name. Please try again.\n");
      // A terminal lets the player go on typing after an end of input; a
      // closed pipe or file never brings another line.
      if (!input_is_terminal()) throw InputEnded{};
      continue;
    }
    remove_line_end(buffer);
    play_cue(cue_input_taken);
    if (buffer[0] != '\0') return buffer;
    reject_entry(Indent::one_space, "Invalid character name. Please enter a valid name.\n");
  }
}
