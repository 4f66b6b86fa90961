// A queue of frames between the player's thread, which writes them, and a
// device's own thread, which takes them as the device plays (PipeWire's data
// thread): one writer, one reader, no lock, a fixed ring.
//
// The writer may drop everything it has written (a stream started afresh);
// what it writes after that is kept, however late the reader comes to it.
#ifndef QUORVANE_SOUND_BACKENDS_PIPEWIRE_FRAME_RING_H_
#define QUORVANE_SOUND_BACKENDS_PIPEWIRE_FRAME_RING_H_

#include <atomic>
#include <cstdint>

class FrameRing {
 public:
  static constexpr long kCapacity = 1 << 16;  // frames: more than a second at 48 kHz

  // The writer's side.
  /// Writes as many of `count` frames as there is room for (right after a
  /// clear, only once the reader has passed what was dropped): how many.
  long write(const int16_t* frames, long count);
  /// Drops everything written so far that was not read yet.
  void clear();

  // The reader's side.
  /// Frames written and not yet read or dropped.
  long queued() const;
  /// Reads up to `count` frames into `out`: how many (none for a count
  /// below zero).
  long read(int16_t* out, long count);
  /// Drops up to `count` frames unread, as if they were played: how many
  /// (none for a count below zero).
  long skip(long count);

 private:
  static_assert((kCapacity & (kCapacity - 1)) == 0, "the ring's indexes wrap by masking");
  // The reader's position, once it has caught up with the writer's last clear.
  uint64_t read_from() const;
  // How many of `count` frames the reader can take from `at` on.
  long readable(uint64_t at, long count) const;

  int16_t frames_[kCapacity] = {};
  std::atomic<uint64_t> written_{0};     // the writer's
  std::atomic<uint64_t> cleared_to_{0};  // the writer's: nothing before this is read
  std::atomic<uint64_t> read_{0};        // the reader's
};

#endif  // QUORVANE_SOUND_BACKENDS_PIPEWIRE_FRAME_RING_H_
