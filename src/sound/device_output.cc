// The tone output of a build with a sound device: the player core
// (player.h) on a thread of its own, over the device APIs of the build
// (device.h), through the first that opens.
//
// The game's thread keeps time on the shared pacing clock alone. When it
// plays a run of tones (a cue, the title melody), it places the whole run on
// the time line at once, at the time its text went out plus the player's
// lag, and sleeps to the run's end; it never waits on the device. The
// player's thread wakes at once to a placed run and to the exit, and
// otherwise when the core's round says.
//
// Where no device can be opened, or it fails, the run goes on with the same
// durations through the back end's fallback (Windows' Beep) or in silence.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

#include "console/platform.h"
#include "sound/device.h"
#include "sound/pacing.h"
#include "sound/player.h"
#include "sound/realtime.h"
#include "sound/tone.h"
#include "sound/tone_timeline.h"

namespace {

using Clock = PacingClock::Clock;
using std::chrono::milliseconds;

constexpr long frames(long ms) { return ms * ToneTimeline::kFramesPerMs; }

// The most the exit waits for the player's thread (a server that stopped
// answering may hold it for good).
constexpr milliseconds kJoinWait{1500};

// Set by stop_sound(), which may run in a signal handler; hence lock-free.
std::atomic<bool> stop_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

int64_t frame_now() { return ToneTimeline::frame_at(Clock::now()); }

// The player core on a thread of its own.
class PlayerThread {
 public:
  /// Starts the thread, once; false when it is not running.
  bool start();
  /// Places a tone (the game's thread only) and wakes the player to it.
  void place(int frequency_hz, int64_t begin, long frames) {
    if (player_.place(frequency_hz, begin, frames)) wake();
  }
  long lag_frames() const { return player_.lag_frames(); }
  long take_wake_frames() { return player_.take_wake_frames(); }
  bool device_missing() const { return player_.device_missing(); }
  /// Asks the player to play out what is placed and close the device, and
  /// waits for that a bounded time. Returns when the last tone has left the
  /// stream (what the server took of it plays on), when the drain's second
  /// is over, or when the wait is.
  void finish();

 private:
  void run();
  void wake();

  Player player_{sound_device::apis(), frame_now};
  std::thread thread_;
  bool started_ = false;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool woken_ = false;  // under mutex_
  bool done_ = false;   // under mutex_
};

bool PlayerThread::start() {
  if (started_) return thread_.joinable();
  started_ = true;
  // An interrupt must reach the main thread, which holds it back while the
  // sheet is saved: the player's thread, and those a sound library starts
  // from it, are born holding it back for good.
  platform_hold_interrupts();
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error&) {
    // No thread: the run goes on in silence.
  }
  platform_release_interrupts();
  return thread_.joinable();
}

void PlayerThread::wake() {
  std::lock_guard lock(mutex_);
  woken_ = true;
  wake_.notify_all();
}

void PlayerThread::run() {
  // The thread that feeds the device runs as soon as it wakes, on a busy
  // desktop too, where the system grants it.
  ask_realtime_priority();
  while (!stop_requested) {
    std::optional<milliseconds> round = player_.round(frame_now());
    if (!round) break;
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, *round, [this] { return woken_; });
    woken_ = false;
  }
  player_.close();
  std::lock_guard lock(mutex_);
  done_ = true;
  wake_.notify_all();
}

void PlayerThread::finish() {
  if (!thread_.joinable()) return;
  player_.finish();
  wake();
  std::unique_lock lock(mutex_);
  if (wake_.wait_for(lock, kJoinWait, [this] { return done_; })) {
    lock.unlock();
    thread_.join();
  } else {
    // The player lives on in static storage that is never destroyed, so
    // the thread left behind uses nothing that goes away before the exit.
    thread_.detach();
  }
}

class DeviceToneOutput final : public ToneOutput {
 public:
  void beep(int frequency_hz, int duration_ms) override {
    const Tone tone = {frequency_hz, duration_ms};
    play({&tone, 1});
  }
  // The first pause (the title's, before its music) already opens the
  // device, so that the stream runs when the first tone comes.
  void sleep(int duration_ms) override {
    if (!stop_requested) player_.start();
    clock_.wait(duration_ms);
  }
  // The whole run is placed at once, at the time of its text, and the game
  // sleeps to its end on the clock; or, while there is no device (or no
  // player thread), the fallback plays it.
  void play(std::span<const Tone> tones) override;
  void finish() { player_.finish(); }

 private:
  PacingClock clock_;
  PlayerThread player_;
  ToneOutput* const fallback_ = sound_device::fallback_output();
};

void DeviceToneOutput::play(std::span<const Tone> tones) {
  int total_ms = 0;
  for (const Tone& tone : tones) total_ms += std::max(tone.duration_ms, 0);
  bool audible = !stop_requested && player_.start();
  if (!stop_requested && fallback_ && (!audible || player_.device_missing())) {
    fallback_->play(tones);
    return;
  }
  // A run that comes after its place on the chain is past (the program was
  // stopped, and its text with it) starts from now, whole, and the chain
  // goes on from it. One that comes later than the margin but before that
  // (the game's thread woke late) keeps its chain: the player goes back over
  // whatever silence it wrote there meanwhile.
  if (audible && ToneTimeline::frames_in_ns(std::chrono::nanoseconds(clock_.behind()).count()) >=
                     player_.lag_frames())
    clock_.restart();
  // A run that wakes the device from idle comes later by the time opening it
  // takes, and the game waits as much longer with it: a run that follows it
  // at once starts where it ends, at the usual lag behind its text.
  const long wake_frames = audible ? player_.take_wake_frames() : 0;
  const int wake_ms =
      static_cast<int>((wake_frames + ToneTimeline::kFramesPerMs - 1) / ToneTimeline::kFramesPerMs);
  clock_.wait(total_ms + wake_ms, [&](Clock::time_point deadline) {
    if (!audible) return;
    int64_t begin = ToneTimeline::frame_at(deadline) - frames(total_ms) + player_.lag_frames();
    for (const Tone& tone : tones) {
      long length = frames(std::max(tone.duration_ms, 0));
      if (tone.frequency_hz > 0 && tone.frequency_hz < ToneTimeline::kRate / 2 && length > 0)
        player_.place(tone.frequency_hz, begin, length);
      begin += length;
    }
  });
}

// Never destroyed: a player thread left behind at the exit may still use it.
DeviceToneOutput& device_output() {
  alignas(DeviceToneOutput) static unsigned char storage[sizeof(DeviceToneOutput)];
  static DeviceToneOutput* output = new (storage) DeviceToneOutput;
  return *output;
}

}  // namespace

ToneOutput& platform_tone_output() { return device_output(); }

void finish_sound() { device_output().finish(); }

// Runs in signal handlers, so it only sets a flag: the player cuts the sound
// at its next round (up to a long round away), and when the handler goes on
// to end the process, the sound ends with it at once.
void stop_sound() { stop_requested = true; }
