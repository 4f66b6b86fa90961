// The tone output of a Linux build with sound: tones play on the default sound
// device through ALSA (a desktop's PulseAudio or PipeWire sits behind it), and
// every tone and pause keeps its exact duration, with a device or without one.
//
// The game's thread keeps time on the shared pacing clock alone: for each tone
// it places the tone on a time line (tone_timeline.h) at the clock's time plus
// a fixed lag, and sleeps to the deadline; it never waits on the device. A
// player thread owns the device. It keeps the stream fed from the time line,
// tones and the silence between them alike, a fixed margin ahead of the
// clock, so that the stream runs without a break for the whole run: sound
// servers lose the first samples of a stream that starts and stops at every
// phrase, and a margin of 20 ms cannot ride out a machine that stalls for
// 100 ms. Because the player reads the time line by the clock, the sound
// stays at the same distance behind its text for the whole run; when the
// device falls behind the clock (a server slow to start a stream, or one that
// stops answering), the player skips ahead on the time line and catches up
// instead of carrying the delay into every later tone.
//
// Where no device can be opened, or the device fails, the run goes on in
// silence with the same durations. libasound never prints on the console.
#include <alsa/asoundlib.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "sound/pacing.h"
#include "sound/tone.h"
#include "sound/tone_timeline.h"

namespace {

using Clock = PacingClock::Clock;

constexpr long kFramesPerMs = ToneTimeline::kFramesPerMs;
// The device's buffer, four periods, which the player keeps full: it is what
// the stream has in hand when the machine stalls, and a sound server lets
// its sink run ahead of a stream by nearly the stream's buffer. A stream that
// holds less than its buffer runs dry on an idle PulseAudio sink (which
// renders far ahead) at once, and again after every restart.
constexpr long kBufferMs = 200;
constexpr long kAheadFrames = kBufferMs * kFramesPerMs;
// How far behind its text a tone sounds: the margin ahead, plus room for the
// player's rounds, so that a tone is placed before the player reaches it.
constexpr long kLagFrames = kAheadFrames + 30 * kFramesPerMs;
// The player's round: it tops the stream up this often, well within a period.
constexpr long kRoundNs = 20'000'000;
// A stream that held this much more than the clock says it should, all
// through a stretch of rounds, is behind the clock (it started late, or the
// server lost time): the player skips ahead on the time line by as much.
// Servers take their samples unevenly, a quantum or a request at a time, so
// what a stream holds jumps about; the least it held over a stretch does not.
constexpr long kBehindFrames = 20 * kFramesPerMs;
constexpr int kBehindRounds = 10;
// The skip goes through silence, so that no tone is cut for it, unless the
// stream is this far behind.
constexpr long kFarBehindFrames = 500 * kFramesPerMs;
// At the exit: the silence after the last tone that must have left the
// stream before it closes (what the server still holds of it plays on), and
// the most the exit waits for that.
constexpr long kTailFrames = 60 * kFramesPerMs;
constexpr long kDrainNs = 1'000'000'000;
// The exit waits this long for the player at most (a server that stopped
// answering may hold it for good).
constexpr long kJoinNs = 1'500'000'000;
// Failures of the device in a row after which it counts as gone.
constexpr int kMaxFailures = 3;
// Samples are made and written in chunks from one fixed buffer.
constexpr long kChunkFrames = 20 * kFramesPerMs;

// Set by stop_sound(), which may run in a signal handler; hence lock-free.
std::atomic<bool> stop_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// libasound reports its errors on standard error unless told otherwise, which
// would print lines of its own over the game's screens.
void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}

void sleep_ns(long ns) {
  timespec pause = {ns / 1'000'000'000, ns % 1'000'000'000};
  nanosleep(&pause, nullptr);
}

int64_t frame_now() { return ToneTimeline::frame_at(Clock::now()); }

// 16-bit mono at 48 kHz (ALSA converts where the device wants otherwise), a
// buffer of four periods (snd_pcm_set_params' choice), and no start but the
// player's own.
bool configure(snd_pcm_t* pcm, snd_pcm_uframes_t& buffer) {
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                         ToneTimeline::kRate, 1, kBufferMs * 1000) < 0)
    return false;
  snd_pcm_uframes_t period = 0;
  snd_pcm_sw_params_t* params;
  snd_pcm_sw_params_alloca(&params);  // on the stack
  snd_pcm_uframes_t boundary = 0;
  return snd_pcm_get_params(pcm, &buffer, &period) == 0 &&
         snd_pcm_sw_params_current(pcm, params) == 0 &&
         snd_pcm_sw_params_get_boundary(params, &boundary) == 0 &&
         snd_pcm_sw_params_set_start_threshold(pcm, params, boundary) == 0 &&
         snd_pcm_sw_params(pcm, params) == 0;
}

// Owns the device, on a thread of its own.
class Player {
 public:
  /// Starts the thread, once; false when it could not be started.
  bool start();
  /// Asks the player to play out what is placed, up to frame `end`, and to
  /// close the device; waits for that a bounded time.
  void finish(int64_t end);

  ToneTimeline& timeline() { return timeline_; }
  bool gone() const { return gone_; }

 private:
  static void* run_thread(void* self);
  void run();
  bool open_device();
  void close_device();
  bool feed();
  bool recover(long error);

  ToneTimeline timeline_;
  pthread_t thread_{};
  bool started_ = false;
  std::atomic<bool> gone_{false};
  std::atomic<bool> finishing_{false};
  std::atomic<int64_t> end_{0};

  // The player thread's own.
  snd_pcm_t* pcm_ = nullptr;
  snd_pcm_uframes_t buffer_ = 0;
  int64_t next_frame_ = 0;  // the time line's frame that the next write carries
  long held_ = 0;           // frames in the stream, not yet played
  // The least that the stream held beyond the clock over the last rounds.
  int64_t least_behind_ = INT64_MAX;
  int behind_rounds_ = 0;
  int64_t skip_frames_ = 0;  // still to skip, at the next silence
  bool running_ = false;
  int failures_ = 0;
  int16_t samples_[kChunkFrames] = {};
};

bool Player::start() {
  if (started_) return !gone_;
  started_ = true;
  // Signals stay with the game's thread, whose handlers end the run.
  sigset_t all, previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  bool ok = pthread_create(&thread_, nullptr, run_thread, this) == 0;
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  if (!ok) gone_ = true;
  return ok;
}

void* Player::run_thread(void* self) {
  static_cast<Player*>(self)->run();
  return nullptr;
}

void Player::run() {
  if (!open_device()) {
    gone_ = true;
    return;
  }
  // At the end the stream goes on as before, so that it never runs dry,
  // until the last tone and a little silence after it have left it.
  long finishing_rounds = 0;
  while (!stop_requested) {
    if (!feed()) {
      gone_ = true;
      break;
    }
    if (finishing_ &&
        (next_frame_ - held_ >= end_ + kTailFrames || ++finishing_rounds * kRoundNs >= kDrainNs))
      break;
    sleep_ns(kRoundNs);
  }
  close_device();
}

// The open does not wait for a busy device (a game must never hang on its
// sound); the player's writes never wait either.
bool Player::open_device() {
  if (stop_requested) return false;
  snd_lib_error_set_handler(ignore_alsa_error);
  if (snd_pcm_open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
    pcm_ = nullptr;
    return false;
  }
  if (!configure(pcm_, buffer_)) {
    snd_pcm_close(pcm_);
    pcm_ = nullptr;
    return false;
  }
  return true;
}

// Cuts what is queued and closes the device.
void Player::close_device() {
  if (!pcm_) return;
  snd_pcm_drop(pcm_);
  snd_pcm_close(pcm_);
  pcm_ = nullptr;
}

// One round: tops the stream up to the margin ahead of the clock. False once
// the device has failed for good.
bool Player::feed() {
  snd_pcm_sframes_t room = snd_pcm_avail_update(pcm_);
  if (room < 0) return recover(room);
  int64_t now = frame_now();
  if (running_ && snd_pcm_state(pcm_) != SND_PCM_STATE_RUNNING) return recover(-EPIPE);
  held_ = static_cast<long>(buffer_) - room;
  if (running_) {
    // What the stream holds is heard before the next write: when that is
    // more than the time line says, the stream is behind the clock.
    least_behind_ = std::min(least_behind_, held_ - (next_frame_ - now));
    if (++behind_rounds_ == kBehindRounds) {
      skip_frames_ = least_behind_ > kBehindFrames ? least_behind_ : 0;
      least_behind_ = INT64_MAX;
      behind_rounds_ = 0;
    }
    if (skip_frames_ > 0) {
      int64_t skip = skip_frames_;
      if (skip < kFarBehindFrames)
        skip = std::min(skip, timeline_.next_sound(next_frame_) - next_frame_);
      next_frame_ += skip;
      skip_frames_ -= skip;
    }
  } else {
    next_frame_ = std::max(next_frame_, now);  // what is past can no longer sound
    least_behind_ = INT64_MAX;
    behind_rounds_ = 0;
    skip_frames_ = 0;
  }
  int64_t target = now + kAheadFrames;
  while (next_frame_ < target && room > 0) {
    long count = static_cast<long>(std::min<int64_t>({kChunkFrames, target - next_frame_, room}));
    timeline_.render(next_frame_, count, samples_);
    snd_pcm_sframes_t written = snd_pcm_writei(pcm_, samples_, count);
    if (written == -EAGAIN) break;
    if (written < 0) return recover(written);
    next_frame_ += written;
    room -= written;
    held_ += written;
    failures_ = 0;
  }
  // Started by hand, once the margin is queued: a threshold start is not
  // something every plugin keeps.
  if (!running_ && snd_pcm_state(pcm_) == SND_PCM_STATE_PREPARED) {
    if (snd_pcm_start(pcm_) < 0) return recover(-EPIPE);
    running_ = true;
  }
  return true;
}

// The stream ran dry (the machine stalled longer than the margin) or was
// suspended: it starts afresh on the next round. Other errors count towards
// the device being gone.
bool Player::recover(long error) {
  running_ = false;
  if (++failures_ >= kMaxFailures) return false;
  if (error == -ESTRPIPE) snd_pcm_resume(pcm_);
  return snd_pcm_prepare(pcm_) == 0;
}

void Player::finish(int64_t end) {
  if (!started_ || gone_) {
    if (started_) pthread_join(thread_, nullptr);
    return;
  }
  end_ = end;
  finishing_ = true;
  timespec until;
  clock_gettime(CLOCK_REALTIME, &until);
  until.tv_nsec += kJoinNs % 1'000'000'000;
  until.tv_sec += kJoinNs / 1'000'000'000 + until.tv_nsec / 1'000'000'000;
  until.tv_nsec %= 1'000'000'000;
  if (pthread_timedjoin_np(thread_, nullptr, &until) != 0) pthread_detach(thread_);
}

class AlsaToneOutput final : public ToneOutput {
 public:
  ~AlsaToneOutput() override { player_.finish(last_end_); }
  void beep(int frequency_hz, int duration_ms) override;
  void sleep(int duration_ms) override;

 private:
  PacingClock clock_;
  Player player_;
  int64_t last_end_ = 0;
};

void AlsaToneOutput::beep(int frequency_hz, int duration_ms) {
  bool audible = frequency_hz > 0 && frequency_hz < ToneTimeline::kRate / 2 && duration_ms > 0 &&
                 !stop_requested && player_.start();
  clock_.wait(duration_ms, [&](Clock::time_point deadline) {
    if (!audible) return;
    long frames = duration_ms * kFramesPerMs;
    int64_t begin = ToneTimeline::frame_at(deadline) - frames + kLagFrames;
    if (player_.timeline().place(frequency_hz, begin, frames)) last_end_ = begin + frames;
  });
}

// The first pause (the title's, before its music) already opens the device,
// so that the stream is ready when the first tone comes.
void AlsaToneOutput::sleep(int duration_ms) {
  if (!stop_requested) player_.start();
  clock_.wait(duration_ms);
}

}  // namespace

ToneOutput& platform_tone_output() {
  static AlsaToneOutput output;
  return output;
}

// Runs in signal handlers, so it only sets a flag: the player cuts the sound
// within a round, and when the handler goes on to end the process, the sound
// ends with it.
void stop_sound() { stop_requested = true; }
