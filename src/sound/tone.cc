/*
 * Routes each tone call to the ToneOutput a test installed, or else to the build's own, and
 * flushes console output first so that the text shows before its sound.
 */
#include "sound/tone.h"

#include "console/output.h"

namespace {
ToneOutput* installed = nullptr;

ToneOutput& current() { return installed ? *installed : platform_tone_output(); }
}  // namespace

void ToneOutput::play(std::span<const Tone> tones) {
  for (const Tone& tone : tones) {
    // A frequency of 0 marks a rest, so it becomes a pause instead of a beep.
    if (tone.frequency_hz == 0)
      sleep(tone.duration_ms);
    else
      beep(tone.frequency_hz, tone.duration_ms);
  }
}

void set_tone_output(ToneOutput* output) { installed = output; }

void play_tones(std::span<const Tone> tones) {
  flush_output();
  current().play(tones);
}

void play_tone(int frequency_hz, int duration_ms) {
  flush_output();
  current().beep(frequency_hz, duration_ms);
}

void pause_for(int duration_ms) {
  flush_output();
  current().sleep(duration_ms);
}
