/*
 * Sends tones and pauses to the ToneOutput installed by set_tone_output, or to the platform's
 * output when none is, after flushing pending console text.
 */
#include "console/tone.h"

#include "console/output.h"

namespace {
ToneOutput* installed = nullptr;

ToneOutput& current() { return installed ? *installed : platform_tone_output(); }
}  // namespace

void set_tone_output(ToneOutput* output) { installed = output; }

void play_tone(int frequency_hz, int duration_ms) {
  flush_output();
  current().beep(frequency_hz, duration_ms);
}

void pause_for(int duration_ms) {
  flush_output();
  current().sleep(duration_ms);
}
