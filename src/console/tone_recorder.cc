/*
 * Records beeps and pauses as Tones, a pause at 0 Hz; entries past kCapacity are dropped.
 */
#include "console/tone_recorder.h"

void ToneRecorder::beep(int frequency_hz, int duration_ms) { record({frequency_hz, duration_ms}); }

void ToneRecorder::sleep(int duration_ms) { record({0, duration_ms}); }

void ToneRecorder::record(Tone tone) {
  if (count_ < kCapacity) tones_[count_++] = tone;
}
