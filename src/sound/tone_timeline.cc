#include "sound/tone_timeline.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

// Each tone fades in and out over this long, so that no start, end or join of
// two tones clicks.
constexpr long kFadeFrames = 3 * ToneTimeline::kFramesPerMs;

// The timbre: a square wave softened to its first odd harmonics at 1/n^2,
// close to a console beep but without its harshness; about 10 dB below full
// scale at its peak.
struct Harmonic {
  int multiple;
  double level;
};
constexpr Harmonic kHarmonics[] = {{1, 1.0}, {3, 1.0 / 9}, {5, 1.0 / 25}};
constexpr double kPeak = 0.3 * INT16_MAX;

// Frames [at, at + count) of a tone that sounds on [from, end) and whose
// phase counts from `begin`: the waveform under a raised-cosine fade at both
// ends. Each harmonic turns by a fixed step per frame, so a frame costs a few
// multiplications instead of a sine per harmonic.
void synthesize(int frequency_hz, int64_t begin, int64_t from, int64_t end, int64_t at, long count,
                int16_t* out) {
  std::complex<double> turn[std::size(kHarmonics)], step[std::size(kHarmonics)];
  double levels = 0;
  size_t audible = 0;
  for (auto [multiple, level] : kHarmonics) {
    if (frequency_hz * multiple >= ToneTimeline::kRate / 2) break;  // the device cannot carry it
    double per_frame = 2 * std::numbers::pi * frequency_hz * multiple / ToneTimeline::kRate;
    turn[audible] = std::polar(1.0, per_frame * static_cast<double>(at - begin));
    step[audible] = std::polar(1.0, per_frame);
    levels += level;
    ++audible;
  }
  long fade = static_cast<long>(std::min<int64_t>(kFadeFrames, (end - from) / 2));
  for (long i = 0; i < count; ++i) {
    double wave = 0;
    for (size_t h = 0; h < audible; ++h) {
      wave += kHarmonics[h].level * turn[h].imag();
      turn[h] *= step[h];
    }
    int64_t frame = at + i;
    int64_t from_edge = std::min(frame - from, end - 1 - frame);
    double gain = 1;
    if (from_edge < fade)
      gain = 0.5 - 0.5 * std::cos(std::numbers::pi * (static_cast<double>(from_edge) + 0.5) / fade);
    // Rounded half away from zero, as std::lround, without a call per frame.
    const double sample = kPeak * gain * wave / levels;
    out[i] = static_cast<int16_t>(sample + (sample < 0 ? -0.5 : 0.5));
  }
}

}  // namespace

int64_t ToneTimeline::frame_at(std::chrono::steady_clock::time_point time) {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
  // 48 frames per 1,000,000 ns: whole milliseconds apart stay whole frames apart.
  return static_cast<int64_t>(ns) / 1'000'000 * kFramesPerMs +
         static_cast<int64_t>(ns) % 1'000'000 * kFramesPerMs / 1'000'000;
}

int64_t ToneTimeline::frames_in_ns(int64_t ns) {
  // Seconds and the rest apart: ns * kRate alone overflows past 53 hours.
  return ns / 1'000'000'000 * kRate + ns % 1'000'000'000 * kRate / 1'000'000'000;
}

bool ToneTimeline::place(int frequency_hz, int64_t begin, long frames) {
  uint32_t placed = placed_.load(std::memory_order_relaxed);
  if (placed - forgotten_.load(std::memory_order_acquire) == kCapacity) return false;
  ring_[placed % kCapacity] = {frequency_hz, begin, begin + frames};
  placed_.store(placed + 1, std::memory_order_release);
  return true;
}

const ToneTimeline::Placed* ToneTimeline::first_unfinished(int64_t frame) {
  for (;;) {
    if (rendering_ == placed_.load(std::memory_order_acquire)) return nullptr;
    const Placed& tone = ring_[rendering_ % kCapacity];
    if (tone.end > frame) return &tone;
    // Over, or passed by before it could sound.
    sounding_from_ = INT64_MIN;
    ++rendering_;
  }
}

void ToneTimeline::rewind(int64_t to) {
  rendering_ = forgotten_.load(std::memory_order_relaxed);
  sounding_from_ = INT64_MIN;
  first_unfinished(to);
}

void ToneTimeline::forget(int64_t frame) {
  uint32_t forgotten = forgotten_.load(std::memory_order_relaxed);
  while (forgotten != rendering_ && ring_[forgotten % kCapacity].end <= frame) ++forgotten;
  forgotten_.store(forgotten, std::memory_order_release);
}

int64_t ToneTimeline::passed_over(int64_t frame) const {
  uint32_t oldest = rendering_;
  if (sounding_from_ != INT64_MIN) ++oldest;  // the one under way was begun
  if (oldest == placed_.load(std::memory_order_acquire)) return INT64_MAX;
  const int64_t begin = ring_[oldest % kCapacity].begin;
  return begin < frame ? begin : INT64_MAX;
}

bool ToneTimeline::sounds_at(int64_t frame) const {
  const uint32_t placed = placed_.load(std::memory_order_acquire);
  for (uint32_t i = forgotten_.load(std::memory_order_relaxed); i != placed; ++i) {
    const Placed& tone = ring_[i % kCapacity];
    if (tone.begin <= frame && frame < tone.end) return true;
  }
  return false;
}

int64_t ToneTimeline::next_sound(int64_t from) {
  const Placed* tone = first_unfinished(from);
  return tone ? std::max(from, tone->begin) : INT64_MAX;
}

void ToneTimeline::render(int64_t from, long count, int16_t* out) {
  int64_t frame = from;
  const int64_t stop = from + count;
  while (frame < stop) {
    const Placed* tone = first_unfinished(frame);
    int64_t until = tone ? std::min(stop, tone->begin) : stop;
    if (frame < until) {  // silence up to the tone
      std::fill(out + (frame - from), out + (until - from), int16_t{0});
      frame = until;
      continue;
    }
    if (sounding_from_ == INT64_MIN) sounding_from_ = frame;
    until = std::min(stop, tone->end);
    synthesize(tone->frequency_hz, tone->begin, sounding_from_, tone->end, frame,
               static_cast<long>(until - frame), out + (frame - from));
    frame = until;
  }
}
