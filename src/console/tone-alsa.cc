// The tone output of a Linux build with sound: tones play on the default sound
// device through ALSA (PulseAudio and PipeWire sit behind it), and every tone
// and pause keeps its exact duration, with a device or without one.
//
// Time comes from the shared pacing deadline, not from the device: each call
// queues its samples and then sleeps until the deadline, so a phrase keeps time
// as a whole. The device is never drained between tones, since waiting for it
// to empty adds a gap and a delay to every tone. Instead a tone that finds the
// device nearly out of samples gets a short cushion of silence ahead of it;
// the tones that follow find the previous tone's tail still queued and join it
// without a gap. The sound thus runs about 20 ms behind its text.
//
// Where no device can be opened, or the device fails, the run goes on in
// silence with the same durations. libasound never prints on the console.
#include <alsa/asoundlib.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "console/pacing.h"
#include "console/tone.h"

namespace {

using Clock = PacingClock::Clock;

// 48 kHz, so that every millisecond is a whole number of frames; mono, 16 bits.
constexpr int kRate = 48000;
constexpr long kFramesPerMs = kRate / 1000;
// A tone that finds less than this queued gets the cushion ahead of it: time
// for its first samples to be made and written before the device runs dry.
constexpr long kStarvedBelowFrames = 10 * kFramesPerMs;
constexpr long kCushionFrames = 20 * kFramesPerMs;
// Each tone fades in and out over this long, so that no start, end or join of
// two tones clicks.
constexpr long kFadeFrames = 3 * kFramesPerMs;
// How far ahead the device holds samples; also the most a tone can outlast the
// process when an interrupt ends it.
constexpr unsigned kBufferMicroseconds = 80'000;
// Samples are made and written in chunks from one fixed buffer.
constexpr long kChunkFrames = 10 * kFramesPerMs;
// A device that takes no samples for this long has stalled: the run goes on
// in silence rather than hang.
constexpr int kStallMs = 1000;
// Write failures in a row after which the device counts as gone.
constexpr int kMaxFailures = 3;

// The timbre: a square wave softened to its first odd harmonics at 1/n^2,
// close to a console beep but without its harshness; about 10 dB below full
// scale at its peak.
struct Harmonic {
  int multiple;
  double level;
};
constexpr Harmonic kHarmonics[] = {{1, 1.0}, {3, 1.0 / 9}, {5, 1.0 / 25}};
constexpr double kPeak = 0.3 * INT16_MAX;

// Set by stop_sound(), which may run in a signal handler; hence lock-free.
std::atomic<bool> stop_requested{false};
std::atomic<snd_pcm_t*> device_for_stop{nullptr};
static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<snd_pcm_t*>::is_always_lock_free);

// libasound reports its errors on standard error unless told otherwise, which
// would print lines of its own over the game's screens.
void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}

// Sample `frame` of a tone `total` frames long: the waveform under a
// raised-cosine fade at both ends.
int16_t tone_sample(int frequency_hz, long frame, long total) {
  double phase = 2 * std::numbers::pi * frequency_hz * frame / kRate;
  double wave = 0, levels = 0;
  for (auto [multiple, level] : kHarmonics) {
    if (frequency_hz * multiple >= kRate / 2) break;  // the device cannot carry it
    wave += level * std::sin(multiple * phase);
    levels += level;
  }
  long fade = std::min(kFadeFrames, total / 2);
  long from_edge = std::min(frame, total - 1 - frame);
  double gain = 1;
  if (from_edge < fade) gain = 0.5 - 0.5 * std::cos(std::numbers::pi * (from_edge + 0.5) / fade);
  return static_cast<int16_t>(std::lround(kPeak * gain * wave / levels));
}

// 16-bit mono at 48 kHz (ALSA converts where the device wants otherwise).
// Playback starts as soon as a cushion is queued, not when the buffer is full,
// since a short tone never fills it.
bool configure(snd_pcm_t* pcm) {
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kRate, 1,
                         kBufferMicroseconds) < 0)
    return false;
  snd_pcm_uframes_t buffer = 0, period = 0;
  snd_pcm_sw_params_t* params;
  snd_pcm_sw_params_alloca(&params);  // on the stack
  return snd_pcm_get_params(pcm, &buffer, &period) == 0 &&
         snd_pcm_sw_params_current(pcm, params) == 0 &&
         snd_pcm_sw_params_set_start_threshold(
             pcm, params, std::min(buffer, snd_pcm_uframes_t{kCushionFrames})) == 0 &&
         snd_pcm_sw_params(pcm, params) == 0;
}

// The output is also the pacing clock's time: its sleep is the one that a
// stop_sound() interrupts.
class AlsaToneOutput final : public ToneOutput, private PacingClock::Time {
 public:
  ~AlsaToneOutput() override;
  void beep(int frequency_hz, int duration_ms) override;
  void sleep(int duration_ms) override { clock_.wait(duration_ms); }

 private:
  void open_device();
  void close_device();
  void queue_tone(int frequency_hz, long total);
  bool queue_cushion_if_starved();
  bool write(long count);
  Clock::time_point now() override { return Clock::now(); }
  void sleep_until(Clock::time_point deadline) override;

  PacingClock clock_{*this};
  snd_pcm_t* pcm_ = nullptr;
  bool opened_once_ = false;
  int16_t samples_[kChunkFrames] = {};
};

void AlsaToneOutput::beep(int frequency_hz, int duration_ms) {
  bool audible = frequency_hz > 0 && frequency_hz < kRate / 2 && duration_ms > 0;
  // Opened before the deadline moves, so that the first tone's time starts
  // when its sound can.
  if (audible && !opened_once_) open_device();
  clock_.wait(duration_ms, [&](Clock::time_point) {
    if (audible && pcm_) queue_tone(frequency_hz, duration_ms * kFramesPerMs);
  });
}

// Once, at the first tone; a failure is final, so a run without a device
// costs one attempt. The open does not wait for a busy device (a game must
// never hang on its sound); writes then wait while samples play.
void AlsaToneOutput::open_device() {
  opened_once_ = true;
  if (stop_requested) return;
  snd_lib_error_set_handler(ignore_alsa_error);
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return;
  if (snd_pcm_nonblock(pcm, 0) < 0 || !configure(pcm)) {
    snd_pcm_close(pcm);
    return;
  }
  pcm_ = pcm;
  device_for_stop = pcm;
}

// Cuts what is queued and closes the device; the run goes on in silence.
void AlsaToneOutput::close_device() {
  device_for_stop = nullptr;
  snd_pcm_drop(pcm_);
  snd_pcm_close(pcm_);
  pcm_ = nullptr;
}

void AlsaToneOutput::queue_tone(int frequency_hz, long total) {
  if (!queue_cushion_if_starved()) return;
  for (long done = 0; done < total;) {
    long count = std::min(kChunkFrames, total - done);
    for (long i = 0; i < count; ++i) samples_[i] = tone_sample(frequency_hz, done + i, total);
    if (!write(count)) return;
    done += count;
  }
}

// The first tone, and a tone after a pause, find the device (nearly) empty.
bool AlsaToneOutput::queue_cushion_if_starved() {
  snd_pcm_sframes_t queued = 0;
  if (snd_pcm_delay(pcm_, &queued) == 0 && queued >= kStarvedBelowFrames) return true;
  std::fill(std::begin(samples_), std::end(samples_), int16_t{0});
  for (long left = kCushionFrames; left > 0; left -= kChunkFrames)
    if (!write(std::min(left, kChunkFrames))) return false;
  return true;
}

// Queues the first `count` frames of samples_, waiting for room. False once
// the sound has stopped for good.
bool AlsaToneOutput::write(long count) {
  const int16_t* next = samples_;
  for (int failures = 0; count > 0;) {
    if (stop_requested || failures == kMaxFailures || snd_pcm_wait(pcm_, kStallMs) == 0) {
      close_device();
      return false;
    }
    snd_pcm_sframes_t written = snd_pcm_writei(pcm_, next, count);
    if (written >= 0) {
      next += written;
      count -= written;
      failures = 0;
      continue;
    }
    ++failures;
    if (written == -EPIPE || written == -ESTRPIPE) {
      snd_pcm_prepare(pcm_);  // an underrun (it ran dry in a pause) or a suspend
    } else if (written != -EINTR && written != -EAGAIN) {
      failures = kMaxFailures;  // the device has gone (unplugged, server stopped)
    }                           // an interrupted write is tried again, or ends at a stop
  }
  return true;
}

// A stop_sound() during the wait interrupts the sleep: the queued tail of the
// tone is cut then and there, and the wait goes on to the deadline.
void AlsaToneOutput::sleep_until(Clock::time_point deadline) {
  for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
    auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - now).count();
    timespec pause = {static_cast<time_t>(left / 1'000'000'000),
                      static_cast<long>(left % 1'000'000'000)};
    if (nanosleep(&pause, nullptr) != 0 && stop_requested && pcm_) close_device();
  }
}

// A tone returns at its deadline with its last ~20 ms still queued: at exit
// that tail plays out before the device closes (closing would cut it).
AlsaToneOutput::~AlsaToneOutput() {
  if (!pcm_) return;
  snd_pcm_sframes_t queued = 0;
  if (!stop_requested && snd_pcm_delay(pcm_, &queued) == 0 && queued > 0) {
    auto frames = std::min(static_cast<long>(queued), long{kRate});  // a second at most
    sleep_until(Clock::now() + std::chrono::microseconds(frames * 1'000'000 / kRate));
  }
  if (pcm_) close_device();
}

}  // namespace

ToneOutput& platform_tone_output() {
  static AlsaToneOutput output;
  return output;
}

// Runs in signal handlers, so it only sets flags. snd_pcm_abort() is ALSA's
// own call for handlers: a write waiting on the device returns at once, and
// the player then cuts the queued sound. When the handler goes on to end the
// process, the sound ends with it.
void stop_sound() {
  stop_requested = true;
  if (snd_pcm_t* pcm = device_for_stop) snd_pcm_abort(pcm);
}
