/*
 * Indexes the ring by three ever-growing counters. The writer advances written_ and marks clears
 * in cleared_to_. The reader advances read_ from whichever of read_ and cleared_to_ is further.
 * Release stores pair with acquire loads, so frames copied before a counter moves are seen by the
 * other thread.
 */
#include "sound/backends/pipewire/frame_ring.h"

#include <algorithm>

namespace {
// With kCapacity 65536 the mask is 65535, so position 65537 lands in slot 1.
constexpr uint64_t kMask = FrameRing::kCapacity - 1;
}  // namespace

uint64_t FrameRing::read_from() const {
  // After a clear, cleared_to_ is ahead of read_, so the reader skips the dropped frames.
  return std::max(read_.load(std::memory_order_acquire),
                  cleared_to_.load(std::memory_order_acquire));
}

long FrameRing::readable(uint64_t at, long count) const {
  // A negative count gives 0; written 100, at 90 and count 20 give 10.
  return std::clamp(count, 0L, static_cast<long>(written_.load(std::memory_order_acquire) - at));
}

long FrameRing::write(const int16_t* frames, long count) {
  const uint64_t at = written_.load(std::memory_order_relaxed);
  // The slots of frames dropped by a clear are reused only once the reader
  // has passed them: it may be reading them right now.
  const long free = kCapacity - static_cast<long>(at - read_.load(std::memory_order_acquire));
  const long n = std::min(count, free);
  for (long i = 0; i < n; ++i) frames_[(at + i) & kMask] = frames[i];
  // The release store publishes the copied frames before the reader sees the new count.
  written_.store(at + n, std::memory_order_release);
  return n;
}

void FrameRing::clear() {
  cleared_to_.store(written_.load(std::memory_order_relaxed), std::memory_order_release);
}

long FrameRing::queued() const {
  return static_cast<long>(written_.load(std::memory_order_acquire) - read_from());
}

long FrameRing::read(int16_t* out, long count) {
  const uint64_t at = read_from();
  const long n = readable(at, count);
  for (long i = 0; i < n; ++i) out[i] = frames_[(at + i) & kMask];
  // Moving read_ past cleared frames is what frees their slots for write.
  read_.store(at + n, std::memory_order_release);
  return n;
}

long FrameRing::skip(long count) {
  const uint64_t at = read_from();
  const long n = readable(at, count);
  read_.store(at + n, std::memory_order_release);
  return n;
}
