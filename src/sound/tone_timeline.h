// The sound of a run laid out on the pacing clock: each tone is placed at the
// frames where it must sound, and a player renders the time line chunk by
// chunk, silence wherever no tone is placed.
//
// One thread places tones (the game's), another renders them (the player's);
// the two share a fixed ring of placed tones and no lock. Frames count the
// steady clock at 48 kHz, so that tones chained on the clock's deadlines meet
// frame for frame, with neither a gap nor an overlap between them.
#ifndef QUORVANE_SOUND_TONE_TIMELINE_H_
#define QUORVANE_SOUND_TONE_TIMELINE_H_

#include <atomic>
#include <chrono>
#include <cstdint>

class ToneTimeline {
 public:
  static constexpr int kRate = 48000;
  static constexpr long kFramesPerMs = kRate / 1000;

  /// The frame of the steady clock at `time`.
  static int64_t frame_at(std::chrono::steady_clock::time_point time);

  /// The frames in `ns` nanoseconds (rounded toward zero), for any span a
  /// 64-bit count of nanoseconds holds: a machine's uptime, a laptop asleep.
  static int64_t frames_in_ns(int64_t ns);

  /// Places a tone on frames [begin, begin + frames). Only the placing thread
  /// calls this; false when the ring is full (the player has fallen far
  /// behind) and the tone is left out.
  bool place(int frequency_hz, int64_t begin, long frames);

  /// Writes frames [from, from + count) into `out`. Only the rendering
  /// thread calls this, with `from` never going back but by rewind(). A tone
  /// that was not rendered from its first frame (the player came late to it)
  /// starts where the rendering does, faded in like any tone.
  void render(int64_t from, long count, int16_t* out);

  /// The rendering starts again at `to`, before where it stands: a new
  /// stream took none of what was rendered after `to`. The tones that have
  /// not ended by `to` and were not forgotten sound again from it (one
  /// already under way faded in there).
  void rewind(int64_t to);

  /// Lets go of the tones that end by `frame` (the clock has passed them:
  /// no rewind goes back to them), as far as the rendering has passed them.
  void forget(int64_t frame);

  /// Where the oldest tone that the rendering has not begun starts, when that
  /// is before `frame`: the rendering wrote silence over its start, for it
  /// was placed after that. INT64_MAX otherwise. Only the rendering thread
  /// calls this, with `frame` where its rendering stands.
  int64_t passed_over(int64_t frame) const;

  /// Whether a placed tone that was not forgotten sounds at `frame`. Only
  /// the rendering thread calls this.
  bool sounds_at(int64_t frame) const;

  /// The first frame from `from` on where a placed tone sounds: `from`
  /// itself inside a tone, INT64_MAX when no tone is placed ahead. Only the
  /// rendering thread calls this, with `from` where its rendering stands.
  int64_t next_sound(int64_t from);

 private:
  struct Placed {
    int frequency_hz;
    int64_t begin, end;
  };
  static constexpr uint32_t kCapacity = 128;

  // The oldest tone that has not ended by `frame`, or nullptr; the rendering
  // is done with tones that have.
  const Placed* first_unfinished(int64_t frame);

  Placed ring_[kCapacity] = {};
  std::atomic<uint32_t> placed_{0};     // written by the placing thread
  std::atomic<uint32_t> forgotten_{0};  // written by the rendering thread
  // The rendering thread's own: the oldest tone the rendering is not done
  // with (never before forgotten_), and the first frame it rendered of it.
  uint32_t rendering_ = 0;
  int64_t sounding_from_ = INT64_MIN;
};

#endif  // QUORVANE_SOUND_TONE_TIMELINE_H_
