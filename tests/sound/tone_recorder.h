// A tone output that only writes down what it was asked to play, for tests
// and the fuzzer: runs take no time and every tone can be checked.
#ifndef QUORVANE_SOUND_TONE_RECORDER_H_
#define QUORVANE_SOUND_TONE_RECORDER_H_

#include <cstddef>

#include "sound/tone.h"

class ToneRecorder final : public ToneOutput {
 public:
  static constexpr size_t kCapacity = 4096;

  void beep(int frequency_hz, int duration_ms) override { record({frequency_hz, duration_ms}); }
  /// A pause is written down as a tone of 0 Hz.
  void sleep(int duration_ms) override { record({0, duration_ms}); }

  void clear() { count_ = 0; }
  size_t count() const { return count_; }
  const Tone& operator[](size_t index) const { return tones_[index]; }

 private:
  void record(Tone tone) {
    if (count_ < kCapacity) tones_[count_++] = tone;
  }

  Tone tones_[kCapacity] = {};
  size_t count_ = 0;
};

#endif  // QUORVANE_SOUND_TONE_RECORDER_H_
