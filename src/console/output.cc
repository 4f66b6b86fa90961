#include "console/output.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "console/platform.h"

namespace {

// Large enough for the longest screen drawn between two blocking points
// (the species and height menus are about 5 KB); a fuller frame is simply
// flushed early.
constexpr size_t kFrameCapacity = 32 * 1024;

char frame[kFrameCapacity];
size_t frame_used = 0;
OutputSink* sink = nullptr;
// The first failure of a write to standard output; the run goes on and says
// so at its end.
int first_write_error = 0;

void emit(const char* data, size_t size) {
  if (sink) {
    sink->write(data, size);
    return;
  }
  int error = platform_write_stdout(data, size);
  if (first_write_error == 0) first_write_error = error;
}

void append_formatted(const char* format, va_list args) {
  va_list retry;
  va_copy(retry, args);
  int needed = std::vsnprintf(frame + frame_used, kFrameCapacity - frame_used, format, args);
  if (needed < 0) {
    va_end(retry);
    return;
  }
  if (frame_used + static_cast<size_t>(needed) >= kFrameCapacity && frame_used > 0) {
    flush_output();
    needed = std::vsnprintf(frame, kFrameCapacity, format, retry);
  }
  va_end(retry);
  if (needed < 0) return;
  size_t written = static_cast<size_t>(needed);
  if (frame_used + written >= kFrameCapacity) written = kFrameCapacity - 1 - frame_used;
  frame_used += written;
}

void append_text(const char* text) {
  for (; *text; ++text) {
    if (frame_used == kFrameCapacity) flush_output();
    frame[frame_used++] = *text;
  }
}

}  // namespace

void set_output_sink(OutputSink* new_sink) {
  flush_output();
  sink = new_sink;
}

bool output_is_terminal() { return sink ? sink->is_terminal() : platform_stdout_is_terminal(); }

int output_columns() { return sink ? sink->columns() : platform_stdout_columns(); }

void print_plain(const char* format, ...) {
  va_list args;
  va_start(args, format);
  append_formatted(format, args);
  va_end(args);
}

void print_indented(const char* format, ...) {
  append_text(" ");
  va_list args;
  va_start(args, format);
  append_formatted(format, args);
  va_end(args);
}

void print_newline() { append_text("\n"); }

void print_section_rule() {
  // 59 hyphens
  print_indented(SGR_BRIGHT_YELLOW
                 "-----------------------------------------------------------\n" SGR_RESET);
  print_newline();
}

void print_option_rule() {
  // the colour stays on for the option text that follows
  print_indented(SGR_BRIGHT_CYAN "============\n");
}

void clear_screen() {
  // cursor home, erase the screen, erase the scrollback
  append_text("\033[H\033[2J\033[3J");
}

void flush_output() {
  if (frame_used == 0) return;
  emit(frame, frame_used);
  frame_used = 0;
}

bool report_console_write_error() {
  if (first_write_error == 0) return false;
  std::fprintf(stderr, "quorvane: write error: %s\n", std::strerror(first_write_error));
  return true;
}
