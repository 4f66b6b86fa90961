// Plays tones and pauses through the platform's tone output, for the tests
// that run it as a child process under a sound configuration of their own:
//   tone_player 800/100 0/50 1000/100     (Hz/ms; 0 Hz is a pause)
// Each word is a run of its own, which chains on the one before it on the
// pacing clock as the game's cues do; words joined by '+' (800/100+0/50) are
// one run, as a cue's tones are. The word "stop" calls stop_sound() at that
// point, as an interrupt does; "hold/60" holds the calling thread up for
// 60 ms off the clock, as a stall of the machine does.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "sound/tone.h"

namespace {

// The tones of a word "Hz/ms+Hz/ms...", or nothing when it is not one.
std::vector<Tone> parse_run(const char* word) {
  std::vector<Tone> run;
  for (const char* at = word;; ++at) {
    Tone tone{};
    int length = 0;
    if (std::sscanf(at, "%d/%d%n", &tone.frequency_hz, &tone.duration_ms, &length) != 2) return {};
    run.push_back(tone);
    at += length;
    if (*at == '\0') return run;
    if (*at != '+') return {};
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "stop") == 0) {
      stop_sound();
      continue;
    }
    int hold_ms = 0;
    if (std::sscanf(argv[i], "hold/%d", &hold_ms) == 1) {
      std::this_thread::sleep_for(std::chrono::milliseconds(hold_ms));
      continue;
    }
    std::vector<Tone> run = parse_run(argv[i]);
    if (run.empty()) return 2;
    if (run.size() > 1) {
      play_tones(run);
    } else if (run[0].frequency_hz == 0) {
      pause_for(run[0].duration_ms);
    } else {
      play_tone(run[0].frequency_hz, run[0].duration_ms);
    }
  }
  finish_sound();
  return 0;
}
