#include "sound/tone_timeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

constexpr long kMs = ToneTimeline::kFramesPerMs;

std::vector<int16_t> render(ToneTimeline& timeline, int64_t from, long count, long chunk) {
  std::vector<int16_t> out(count);
  for (long done = 0; done < count; done += chunk)
    timeline.render(from + done, std::min(chunk, count - done), out.data() + done);
  return out;
}

int loudest(const std::vector<int16_t>& x, long from, long to) {
  int peak = 0;
  for (long i = from; i < to; ++i) peak = std::max(peak, std::abs(int(x[i])));
  return peak;
}

TEST(ToneTimelineTest, FramesOfTheClockStayWholeMillisecondsApart) {
  auto t = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(123'456'789'012));
  int64_t frame = ToneTimeline::frame_at(t);
  for (int ms : {1, 150, 14'750})
    EXPECT_EQ(ToneTimeline::frame_at(t + std::chrono::milliseconds(ms)) - frame, ms * kMs);
}

// A span of the machine's uptime or of a laptop's sleep, however long.
TEST(ToneTimelineTest, FramesInAnySpanWithoutOverflow) {
  constexpr int64_t kHourNs = 3'600'000'000'000;
  struct Span {
    int64_t ns, frames;
  };
  // clang-format off
  const Span kSpans[] = {
      // nanoseconds              frames
      {0,                         0},
      {1'000'000,                 48},
      {-1'000'000,                -48},
      {20'833,                    0},  // less than a frame
      {54 * kHourNs,              54 * 3600 * 48'000LL},  // past where ns * 48000 overflowed
      {INT64_MAX,                 INT64_MAX / 1'000'000'000 * 48'000 + 41'029},
  };
  // clang-format on
  for (const Span& span : kSpans) EXPECT_EQ(ToneTimeline::frames_in_ns(span.ns), span.frames);
}

TEST(ToneTimelineTest, RendersSilenceAndTonesWhereTheyArePlacedWhateverTheChunks) {
  // A tone, a second one joined to it, a pause, a third one.
  for (long chunk : {1L, 37L, 480L, 10'000L}) {
    SCOPED_TRACE(chunk);
    ToneTimeline timeline;
    ASSERT_TRUE(timeline.place(440, 1000, 100 * kMs));
    ASSERT_TRUE(timeline.place(660, 1000 + 100 * kMs, 50 * kMs));
    ASSERT_TRUE(timeline.place(880, 1000 + 200 * kMs, 50 * kMs));
    std::vector<int16_t> x = render(timeline, 0, 300 * kMs, chunk);
    EXPECT_EQ(loudest(x, 0, 1000), 0);
    EXPECT_GT(loudest(x, 1000 + 10 * kMs, 1000 + 90 * kMs), 6000);
    // The join dips only for the fades' few samples.
    EXPECT_LT(loudest(x, 1000 + 100 * kMs - 2, 1000 + 100 * kMs + 2), 500);
    EXPECT_GT(loudest(x, 1000 + 103 * kMs, 1000 + 147 * kMs), 6000);
    EXPECT_EQ(loudest(x, 1000 + 150 * kMs, 1000 + 200 * kMs), 0);
    EXPECT_GT(loudest(x, 1000 + 203 * kMs, 1000 + 247 * kMs), 6000);
    EXPECT_EQ(loudest(x, 1000 + 250 * kMs, 300 * kMs), 0);
  }
}

TEST(ToneTimelineTest, ATonePassedByIsDroppedAndOneReachedLateFadesInWhereItIsReached) {
  ToneTimeline timeline;
  ASSERT_TRUE(timeline.place(500, 0, 50 * kMs));          // over before the rendering starts
  ASSERT_TRUE(timeline.place(700, 50 * kMs, 100 * kMs));  // half over
  std::vector<int16_t> x = render(timeline, 100 * kMs, 100 * kMs, 480);
  // No step from silence into the middle of the tone: it rises as from its start.
  EXPECT_LT(std::abs(int(x[0])), 200);
  EXPECT_GT(loudest(x, 5 * kMs, 45 * kMs), 6000);
  EXPECT_EQ(loudest(x, 50 * kMs, 100 * kMs), 0);
}

TEST(ToneTimelineTest, TellsWhereTheNextSoundIs) {
  ToneTimeline timeline;
  EXPECT_EQ(timeline.next_sound(0), INT64_MAX);
  ASSERT_TRUE(timeline.place(440, 100, 50));
  ASSERT_TRUE(timeline.place(660, 150, 50));
  ASSERT_TRUE(timeline.place(880, 300, 50));
  struct Case {
    int64_t from, next;
  } cases[] = {{0, 100}, {100, 100}, {149, 149}, {150, 150}, {200, 300}, {349, 349}};
  for (auto [from, next] : cases) EXPECT_EQ(timeline.next_sound(from), next) << from;
  EXPECT_EQ(timeline.next_sound(350), INT64_MAX);
}

TEST(ToneTimelineTest, AFullRingLeavesTheToneOutUntilPlayedTonesAreForgotten) {
  ToneTimeline timeline;
  int placed = 0;
  while (timeline.place(440, placed * 10, 10) && placed < 1000) ++placed;
  EXPECT_LT(placed, 1000);
  // Forgetting goes no further than the rendering: a tone not yet rendered
  // keeps its place.
  timeline.forget(placed * 10);
  EXPECT_FALSE(timeline.place(440, placed * 10, 10));
  std::vector<int16_t> x = render(timeline, 0, placed * 10, 480);  // plays them all
  timeline.forget(placed * 10);
  EXPECT_TRUE(timeline.place(440, placed * 10, 10));
}

TEST(ToneTimelineTest, TellsWhereAToneBeginsThatWasPlacedWhereSilenceWasRendered) {
  // Rendered up to 120 ms: the first tone whole, silence after it. A tone
  // placed to start at 110 ms was passed over; one at 120 ms or later, or a
  // tone under way, was not.
  ToneTimeline timeline;
  ASSERT_TRUE(timeline.place(440, 0, 100 * kMs));
  render(timeline, 0, 50 * kMs, 480);
  EXPECT_EQ(timeline.passed_over(50 * kMs), INT64_MAX);  // under way
  render(timeline, 50 * kMs, 70 * kMs, 480);
  EXPECT_EQ(timeline.passed_over(120 * kMs), INT64_MAX);
  ASSERT_TRUE(timeline.place(660, 120 * kMs, 50 * kMs));
  EXPECT_EQ(timeline.passed_over(120 * kMs), INT64_MAX);
  ToneTimeline late;
  ASSERT_TRUE(late.place(440, 0, 100 * kMs));
  render(late, 0, 120 * kMs, 480);
  ASSERT_TRUE(late.place(660, 110 * kMs, 50 * kMs));
  EXPECT_EQ(late.passed_over(120 * kMs), 110 * kMs);
  // Sounded again from its start, whole.
  late.rewind(110 * kMs);
  std::vector<int16_t> x = render(late, 110 * kMs, 60 * kMs, 480);
  EXPECT_GT(loudest(x, 5 * kMs, 45 * kMs), 6000);
  EXPECT_EQ(late.passed_over(170 * kMs), INT64_MAX);
}

TEST(ToneTimelineTest, ARewindSoundsAgainWhatHadNotEndedAndNothingForgotten) {
  // Rendered up to 250 ms into a stream that was lost at 150 ms: the tone
  // over by then stays over, the one under way sounds again from there, and
  // the one to come sounds at its time.
  ToneTimeline timeline;
  ASSERT_TRUE(timeline.place(440, 0, 100 * kMs));
  ASSERT_TRUE(timeline.place(660, 100 * kMs, 100 * kMs));
  ASSERT_TRUE(timeline.place(880, 300 * kMs, 50 * kMs));
  render(timeline, 0, 250 * kMs, 480);
  timeline.forget(150 * kMs);
  timeline.rewind(150 * kMs);
  EXPECT_EQ(timeline.next_sound(150 * kMs), 150 * kMs);
  std::vector<int16_t> x = render(timeline, 150 * kMs, 250 * kMs, 480);
  EXPECT_LT(std::abs(int(x[0])), 200);  // faded in where it starts again
  EXPECT_GT(loudest(x, 5 * kMs, 45 * kMs), 6000);
  EXPECT_EQ(loudest(x, 50 * kMs, 150 * kMs), 0);
  EXPECT_GT(loudest(x, 153 * kMs, 197 * kMs), 6000);
  EXPECT_EQ(loudest(x, 200 * kMs, 250 * kMs), 0);
}

}  // namespace
