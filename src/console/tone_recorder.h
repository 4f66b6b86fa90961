// A tone output that only writes down what it was asked to play, for tests
// and the fuzzer: runs take no time and every tone can be checked.
#ifndef QUORVANE_CONSOLE_TONE_RECORDER_H_
#define QUORVANE_CONSOLE_TONE_RECORDER_H_

#include <cstddef>

#include "console/tone.h"

class ToneRecorder final : public ToneOutput {
 public:
  static constexpr size_t kCapacity = 4096;

  void beep(int frequency_hz, int duration_ms) override;
  /// A pause is written down as a tone of 0 Hz.
  void sleep(int duration_ms) override;

  void clear() { count_ = 0; }
  size_t count() const { return count_; }
  const Tone& operator[](size_t index) const { return tones_[index]; }

 private:
  void record(Tone tone);

  Tone tones_[kCapacity] = {};
  size_t count_ = 0;
};

#endif  // QUORVANE_CONSOLE_TONE_RECORDER_H_
