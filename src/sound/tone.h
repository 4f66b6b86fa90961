// Tones and pauses: the one place where the program blocks for time.
//
// Screens play cues (choices/cues.h) and the title plays its melody through
// play_tones(), play_tone() and pause_for(); each flushes the console first,
// so the text that goes with a sound is out before the sound starts. What
// produces the sound is a ToneOutput: the build's own, or one a test
// installs. A build with sound has the player core over the sound devices
// (device_output.cc), which plays through the platform's fallback while no
// device opens (Windows' Beep, backends/beep/) and in silence where there is
// none; a build without sound has silence alone (tone-silent.cc). Whichever
// it is, each call returns when its sound has ended on the pacing clock
// (pacing.h). Where the player core plays it, the sound is heard 10 to 30 ms
// behind its text, as the sound server takes it.
#ifndef QUORVANE_SOUND_TONE_H_
#define QUORVANE_SOUND_TONE_H_

#include <span>

/// A tone of 0 Hz is a rest of its duration.
struct Tone {
  int frequency_hz;
  int duration_ms;
};

struct ToneOutput {
  virtual ~ToneOutput() = default;
  /// Plays one tone and returns when it has ended.
  virtual void beep(int frequency_hz, int duration_ms) = 0;
  /// Blocks for a pause.
  virtual void sleep(int duration_ms) = 0;
  /// Plays `tones` back to back and returns when the last has ended: a run
  /// (a cue, the title music) that lasts the sum of its durations from now.
  /// By default one beep or sleep each.
  virtual void play(std::span<const Tone> tones);
};

/// The build's tone output, made on first use and never destroyed.
ToneOutput& platform_tone_output();

/// Installs `output` (nullptr: the platform's).
void set_tone_output(ToneOutput* output);

/// Plays a run of tones and rests (a cue, the title music) as one.
void play_tones(std::span<const Tone> tones);
void play_tone(int frequency_hz, int duration_ms);
void pause_for(int duration_ms);

/// Lets the last tone be heard out and closes the sound device, waiting for
/// that a bounded time; the program calls it once, at the end of a run.
void finish_sound();

/// Asks the player to stop the sound at its next round; the process's end
/// stops it at once. Safe to call from a signal handler.
void stop_sound();

#endif  // QUORVANE_SOUND_TONE_H_
