// The console in memory: input typed in advance, output kept in a string (or
// dropped), tones only written down. The tests, the benchmarks and the fuzzer
// all run the game on it instead of the terminal.
#ifndef QUORVANE_TESTS_MEMORY_CONSOLE_H_
#define QUORVANE_TESTS_MEMORY_CONSOLE_H_

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "console/input.h"
#include "console/output.h"
#include "sound/tone.h"
#include "sound/tone_recorder.h"

class StringOutput final : public OutputSink {
 public:
  void write(const char* data, size_t size) override {
    if (keep_text) text.append(data, size);
    ++writes;
  }
  std::string text;
  int writes = 0;
  /// Off where only the work of printing counts (benchmarks, fuzzing).
  bool keep_text = true;
};

class StringInput final : public InputSource {
 public:
  long read(char* buffer, size_t capacity) override {
    if (repeat && position == data.size()) position = 0;
    size_t count = std::min({capacity, chunk, data.size() - position});
    if (count > 0) std::memcpy(buffer, data.data() + position, count);
    position += count;
    if (count == 0) ++ends_reported;
    return static_cast<long>(count);
  }
  bool is_terminal() const override { return terminal; }

  std::string data;
  size_t position = 0;
  /// At most this many bytes per read, to exercise refills.
  size_t chunk = 4096;
  bool terminal = false;
  /// Starts `data` over at its end: a player who always has the next answer
  /// typed already.
  bool repeat = false;
  /// How many reads found the end of the input.
  int ends_reported = 0;
};

/// Hands every tone and pause to the recorder, then to a hook (a pause as a
/// tone of 0 Hz).
class HookedTones final : public ToneOutput {
 public:
  HookedTones(ToneRecorder& recorder, std::function<void(const Tone&)>& hook)
      : recorder_(recorder), hook_(hook) {}
  void beep(int frequency_hz, int duration_ms) override {
    recorder_.beep(frequency_hz, duration_ms);
    if (hook_) hook_({frequency_hz, duration_ms});
  }
  void sleep(int duration_ms) override {
    recorder_.sleep(duration_ms);
    if (hook_) hook_({0, duration_ms});
  }

 private:
  ToneRecorder& recorder_;
  std::function<void(const Tone&)>& hook_;
};

/// Output, input and tones in memory, in place of the terminal's between
/// install() and uninstall().
class MemoryConsole {
 public:
  void install() {
    set_output_sink(&output);
    set_input_source(&input);
    set_tone_output(&tones_);
  }
  void uninstall() {
    set_output_sink(nullptr);
    set_input_source(nullptr);
    set_tone_output(nullptr);
  }
  /// Forgets what was printed, played and typed so far, then types `text`:
  /// a fresh run on the same console.
  void start_over(const std::string& text) {
    flush_output();
    output.text.clear();
    recorder.clear();
    input = StringInput();
    set_input_source(&input);
    input.data = text;
  }

  StringOutput output;
  StringInput input;
  ToneRecorder recorder;
  /// Runs at every tone and pause, when `output` holds everything printed
  /// before it.
  std::function<void(const Tone&)> on_tone;

 private:
  HookedTones tones_{recorder, on_tone};
};

#endif  // QUORVANE_TESTS_MEMORY_CONSOLE_H_
