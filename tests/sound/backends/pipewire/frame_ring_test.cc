#include "sound/backends/pipewire/frame_ring.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <numeric>
#include <thread>
#include <vector>

namespace {

constexpr long kCapacity = FrameRing::kCapacity;

std::vector<int16_t> counting(long from, long count) {
  std::vector<int16_t> frames(count);
  std::iota(frames.begin(), frames.end(), static_cast<int16_t>(from));
  return frames;
}

TEST(FrameRingTest, FramesComeOutInOrderAcrossTheWrap) {
  // Chunks that do not divide the capacity, so that reads and writes cross
  // its end at different places.
  auto ring = std::make_unique<FrameRing>();
  long written = 0, read = 0;
  std::vector<int16_t> out(5000);
  while (read < 3 * kCapacity) {
    std::vector<int16_t> chunk = counting(written, 3001);
    written += ring->write(chunk.data(), static_cast<long>(chunk.size()));
    ASSERT_EQ(ring->queued(), written - read);
    long n = ring->read(out.data(), static_cast<long>(out.size()));
    for (long i = 0; i < n; ++i) ASSERT_EQ(out[i], static_cast<int16_t>(read + i));
    read += n;
  }
}

TEST(FrameRingTest, WritesNoMoreThanItsRoomAndSkipsNoMoreThanItHolds) {
  auto ring = std::make_unique<FrameRing>();
  std::vector<int16_t> frames = counting(0, kCapacity + 10);
  EXPECT_EQ(ring->write(frames.data(), kCapacity + 10), kCapacity);
  EXPECT_EQ(ring->write(frames.data(), 1), 0);
  EXPECT_EQ(ring->skip(100), 100);
  int16_t next;
  ASSERT_EQ(ring->read(&next, 1), 1);
  EXPECT_EQ(next, 100);
  EXPECT_EQ(ring->skip(kCapacity), kCapacity - 101);
  EXPECT_EQ(ring->queued(), 0);
  EXPECT_EQ(ring->read(&next, 1), 0);
}

// A count below zero (a span that came out negative) takes nothing back.
TEST(FrameRingTest, ACountBelowZeroTakesNothing) {
  auto ring = std::make_unique<FrameRing>();
  std::vector<int16_t> frames = counting(0, 10);
  ring->write(frames.data(), 10);
  ring->skip(4);
  int16_t out[4];
  EXPECT_EQ(ring->skip(-3), 0);
  EXPECT_EQ(ring->read(out, -1), 0);
  EXPECT_EQ(ring->queued(), 6);
  ASSERT_EQ(ring->read(out, 1), 1);
  EXPECT_EQ(out[0], 4);
}

TEST(FrameRingTest, AClearDropsWhatWasWrittenAndKeepsWhatComesAfter) {
  auto ring = std::make_unique<FrameRing>();
  std::vector<int16_t> old_frames(500, 1), new_frames = counting(7, 300);
  ring->write(old_frames.data(), 500);
  ring->clear();
  EXPECT_EQ(ring->queued(), 0);
  // The reader comes to the ring only after the new frames were written.
  ring->write(new_frames.data(), 300);
  std::vector<int16_t> out(1000);
  ASSERT_EQ(ring->read(out.data(), 1000), 300);
  out.resize(300);
  EXPECT_EQ(out, new_frames);
}

TEST(FrameRingTest, SlotsDroppedByAClearAreReusedOnlyOnceTheReaderHasPassedThem) {
  // The reader may be copying the dropped frames at the moment of the clear.
  auto ring = std::make_unique<FrameRing>();
  std::vector<int16_t> frames(kCapacity, 1);
  ring->write(frames.data(), kCapacity);
  ring->clear();
  EXPECT_EQ(ring->queued(), 0);
  EXPECT_EQ(ring->write(frames.data(), 10), 0);
  int16_t out;
  EXPECT_EQ(ring->read(&out, 1), 0);  // passes them
  EXPECT_EQ(ring->write(frames.data(), kCapacity), kCapacity);
}

TEST(FrameRingTest, AReaderOnAnotherThreadGetsEveryFrameOnceInOrder) {
  auto ring = std::make_unique<FrameRing>();
  constexpr long kTotal = 20 * kCapacity;
  // A reader that finds a frame out of order stops, and so does the writer,
  // which would otherwise wait for room for good.
  std::atomic<bool> out_of_order{false};
  std::thread reader([&] {
    std::vector<int16_t> out(1024);
    long read = 0;
    while (read < kTotal) {
      long n = ring->read(out.data(), static_cast<long>(out.size()));
      for (long i = 0; i < n; ++i) {
        if (out[i] == static_cast<int16_t>(read + i)) continue;
        ADD_FAILURE() << "frame " << read + i << " reads " << out[i];
        out_of_order = true;
        return;
      }
      read += n;
    }
  });
  long written = 0;
  while (written < kTotal && !out_of_order) {
    std::vector<int16_t> chunk = counting(written, std::min(777L, kTotal - written));
    written += ring->write(chunk.data(), static_cast<long>(chunk.size()));
  }
  reader.join();
}

}  // namespace
