// Plays tones and pauses through the platform's tone output, for the tests
// that run it as a child process under a sound configuration of their own:
//   tone_player 800/100 0/50 1000/100     (Hz/ms; 0 Hz is a pause)
// The word "stop" calls stop_sound() at that point, as an interrupt does;
// "hold/60" holds the calling thread up for 60 ms off the clock, as a stall
// of the machine does.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "sound/tone.h"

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
    int frequency_hz = 0, duration_ms = 0;
    if (std::sscanf(argv[i], "%d/%d", &frequency_hz, &duration_ms) != 2) return 2;
    if (frequency_hz == 0) {
      pause_for(duration_ms);
    } else {
      play_tone(frequency_hz, duration_ms);
    }
  }
  finish_sound();
  return 0;
}
