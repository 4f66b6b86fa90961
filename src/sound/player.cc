// The tone output of a build with a sound device: the player core over the
// device APIs of the build (device.h), through the first that opens.
//
// The game's thread keeps time on the shared pacing clock alone. When it
// plays a run of tones (a cue, the title melody), it places the whole run on
// the time line (tone_timeline.h) at once, at the time its text went out plus
// a small lag, and sleeps to the run's end; it never waits on the device.
//
// A player thread owns the device. While nothing sounds it keeps only a few
// milliseconds of silence queued, so that a tone placed now is heard within
// the lag. When a run is placed it wakes at once and writes the run as far
// ahead as the device holds (a second), so that a sound server, which keeps
// what it was given, plays on through a stall of the whole program. The
// stream runs without a break for the whole run: sound servers lose the first
// samples of a stream that starts and stops at every cue.
//
// The time line counts the steady clock's frames, and the player keeps the
// stream in step with it: what the stream holds ahead of the next write must
// match how far that write is ahead of the clock. A stream that holds more
// (a server that started it late, or that lost time) is behind: the player
// skips ahead on the time line by as much; one that holds less (it ran dry
// and started again) is ahead, and gets that much silence. Both happen in a
// silence, so that no tone is cut for them. A stream far behind that holds
// only silence is dropped and started again instead: skipping that far would
// drop the start of a cue placed meanwhile. So is one that ran dry while the
// whole program was stopped (the machine stalled): the figures the device
// gives right after are stale, and a run whose text came late with the stop
// is placed from its own time, whole, rather than at a time already past.
//
// Where no device can be opened, or it fails, the run goes on with the same
// durations through the back end's fallback (Windows' Beep) or in silence,
// and the player tries the device again now and then: a sound server that
// was restarted is heard again within a second.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include "console/platform.h"
#include "sound/device.h"
#include "sound/pacing.h"
#include "sound/tone.h"
#include "sound/tone_timeline.h"

namespace {

using Clock = PacingClock::Clock;
using std::chrono::milliseconds;

constexpr long kFramesPerMs = ToneTimeline::kFramesPerMs;
constexpr long frames(long ms) { return ms * kFramesPerMs; }

// The device holds up to a second, which is what a run has in hand when the
// program stalls; it takes a period at a time, which sets how finely a sound
// server serves the stream (PipeWire sizes its graph's quantum by it).
constexpr long kBufferFrames = frames(1000);
constexpr long kPeriodFrames = 512;
// Silence kept queued while nothing sounds. A device that needs more queued
// to play on (Stream::least_queued) gets that much instead.
constexpr long kCushionFrames = frames(15);
// A tone is placed behind its text by the cushion and this much more: it
// must fall after what is already queued, also when the game's thread wakes
// for it a little after the player's round (a cue that follows the last one
// at once starts where that one ended, on the clock, not when it woke). A run
// that comes later than that starts from its own time instead.
constexpr milliseconds kPlacementMargin{4};
constexpr long kPlacementMarginFrames = frames(kPlacementMargin.count());
// How often the player tops the stream up while it holds little, and at the
// longest, while it holds a run far ahead (a quarter of what it holds ahead
// at most). Each round is a wake-up of the player's thread, tens of
// microseconds of the processor's time on a virtual machine: in the title's
// music, rounds every 40 ms cost the player 28 ms of its 36; every 160 ms,
// 12 ms. A placed run and the exit wake the player at once.
constexpr milliseconds kShortRound{4};
constexpr milliseconds kLongRound{160};
// The stream's distance from the clock is judged over a window: servers take
// their samples a quantum at a time, so what a stream holds jumps about, but
// the least (or most) it held over a few quanta does not.
constexpr long kWindowFrames = frames(60);
// A round that comes this much later than it was due follows a stall of the
// program (the machine's, a debugger's): what the device reports may still
// be from before it, so the stream is not judged on it.
constexpr long kStalledFrames = frames(20);
// A stream off the clock by more than this is set right: what it holds moves
// by a period as the device takes it, so less is no sign.
constexpr long kOffFrames = kPeriodFrames + frames(2);
// A stream that holds a run far ahead is set right only when it is behind by
// more than this: more than the lumps in which servers ask for data.
constexpr long kFarOffFrames = frames(50);
// A stream this far behind while it holds only its cushion (a server that
// started it late by a sink's worth, or was stopped) is started afresh:
// what it holds is silence, and skipping that much of the time line would
// drop the start of a cue placed meanwhile.
constexpr long kRestartBehindFrames = frames(100);
// After a failure, the device is tried again this often.
constexpr long kRetryFrames = frames(500);
// At the exit: the silence after the last tone that must have left the
// stream before it closes (what the server holds of it plays on), the most
// the exit waits for that, and the most it waits for the player at all (a
// server that stopped answering may hold it for good).
constexpr long kTailFrames = frames(10);
constexpr long kDrainFrames = frames(1000);
// A stream that takes nothing for this long at the exit will not play out
// (a server that lost its output, or stopped answering): the exit waits no
// longer for it.
constexpr long kStuckFrames = frames(60);
constexpr milliseconds kJoinWait{1500};
// Samples are made and written in chunks from one fixed buffer.
constexpr long kChunkFrames = frames(20);

// Set by stop_sound(), which may run in a signal handler; hence lock-free.
std::atomic<bool> stop_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

int64_t frame_now() { return ToneTimeline::frame_at(Clock::now()); }

// Owns the device, on a thread of its own.
class Player {
 public:
  /// Starts the thread, once; false when it is not running.
  bool start();
  /// Places a tone (the game's thread only); the player wakes to it at once.
  void place(int frequency_hz, int64_t begin, long frames);
  /// How far behind its text a tone is placed to be heard whole: the
  /// cushion of the device open now (or of none), and a margin.
  long lag_frames() const { return lag_frames_.load(std::memory_order_relaxed); }
  /// Whether the device failed to open, or failed and was closed, and has
  /// not been opened since: a tone placed now would not be heard.
  bool device_missing() const { return device_missing_.load(std::memory_order_relaxed); }
  /// Asks the player to play out what is placed and close the device, and
  /// waits for that a bounded time. Returns when the last tone has left the
  /// stream (what the server took of it plays on), when the drain's second
  /// is over, or when the wait is.
  void finish();

 private:
  void run();
  void open_device();
  void close_device(int64_t now);
  bool feed(int64_t now);
  void judge_distance(int64_t now, long held);
  void start_window(int64_t now);
  bool restart(long error);
  int64_t set_right();
  enum class Source { time_line, silence };
  long write_frames(int64_t count, long room, Source source);
  void wait_round(milliseconds round);

  ToneTimeline timeline_;
  std::thread thread_;
  bool started_ = false;
  std::atomic<int64_t> placed_end_{INT64_MIN};  // where the last placed tone ends
  std::atomic<bool> finishing_{false};
  std::atomic<bool> device_missing_{false};
  std::atomic<long> lag_frames_{kCushionFrames + kPlacementMarginFrames};

  std::mutex mutex_;
  std::condition_variable wake_;
  bool woken_ = false;  // under mutex_
  bool done_ = false;   // under mutex_

  // The player thread's own.
  sound_device::Stream* stream_ = nullptr;
  int64_t retry_at_ = INT64_MIN;
  long cushion_ = kCushionFrames;         // the open device's
  int64_t next_frame_ = 0;                // the time line's frame that the next write carries
  bool playing_ = false;                  // started, and not run dry since
  bool new_stream_ = false;               // opened, and not written yet
  long held_ = 0;                         // frames in the stream after the last write
  int64_t fed_at_ = 0;                    // when the last round wrote
  int64_t round_due_ = 0;                 // when the next round is to come, at the latest
  int64_t sound_written_to_ = INT64_MIN;  // no tone sounds in what was written after this
  // The stream's distance from the clock over the current window: the least
  // and the most it was behind (negative: ahead).
  int64_t window_from_ = 0;
  bool judging_deep_ = false;  // the window is of a stream that holds a run far ahead
  int64_t least_behind_ = INT64_MAX, most_behind_ = INT64_MIN;
  long most_held_ = 0;
  int64_t off_ = 0;  // still to set right: ahead on the time line, or (negative) in silence
  int16_t samples_[kChunkFrames] = {};
};

bool Player::start() {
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

void Player::place(int frequency_hz, int64_t begin, long frames) {
  if (!timeline_.place(frequency_hz, begin, frames)) return;
  placed_end_.store(begin + frames, std::memory_order_release);
  std::lock_guard lock(mutex_);
  woken_ = true;
  wake_.notify_one();
}

void Player::wait_round(milliseconds round) {
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, round, [this] { return woken_; });
  woken_ = false;
}

void Player::run() {
  int64_t finishing_since = INT64_MIN;
  int64_t heard_to = INT64_MIN, heard_moved_at = 0;  // how far the stream has played, and when
  while (!stop_requested) {
    int64_t now = frame_now();
    if (!stream_ && now >= retry_at_ && !finishing_) {
      open_device();
      now = frame_now();  // opening may have waited for a sound server
    }
    if (stream_ && !feed(now)) close_device(now);
    if (!stream_) timeline_.next_sound(now);  // what passes unheard is done with
    timeline_.forget(now);                    // no stream goes back before now
    if (finishing_) {
      if (finishing_since == INT64_MIN) finishing_since = now;
      if (next_frame_ - held_ != heard_to) heard_to = next_frame_ - held_, heard_moved_at = now;
      bool heard_out = !stream_ || heard_to >= placed_end_ + kTailFrames;
      bool stuck = now - heard_moved_at >= kStuckFrames;
      if (heard_out || stuck || now - finishing_since >= kDrainFrames) break;
    }
    // Without a stream there is nothing to top up: the player sleeps to the
    // next try of the device, unless a tone placed meanwhile wakes it. A
    // stream that holds a run far ahead need not be topped up as often.
    milliseconds round = kShortRound;
    if (!stream_)
      round = std::max(milliseconds((retry_at_ - now) / kFramesPerMs), kShortRound);
    else if (!finishing_ && next_frame_ - now > 2 * cushion_)
      round = std::clamp(milliseconds((next_frame_ - now - cushion_) / kFramesPerMs / 4),
                         kShortRound, kLongRound);
    round_due_ = now + frames(round.count());
    wait_round(round);
  }
  if (stream_) close_device(frame_now());
  std::lock_guard lock(mutex_);
  done_ = true;
  wake_.notify_all();
}

void Player::open_device() {
  for (sound_device::Open open : sound_device::apis())
    if ((stream_ = open(kBufferFrames, kPeriodFrames))) break;
  if (!stream_) retry_at_ = frame_now() + kRetryFrames;
  device_missing_ = !stream_;
  new_stream_ = stream_ != nullptr;
  if (stream_) {
    cushion_ = std::max(kCushionFrames, stream_->least_queued());
    lag_frames_ = cushion_ + kPlacementMarginFrames;
  }
  playing_ = false;
}

void Player::close_device(int64_t now) {
  stream_->close();
  stream_ = nullptr;
  retry_at_ = now + kRetryFrames;
  device_missing_ = true;
}

// One round: judges the stream's distance from the clock, sets it right, and
// tops it up: up to the end of what is placed while a run sounds, to the
// cushion otherwise. False once the device has failed for good.
bool Player::feed(int64_t now) {
  // What the device needs queued may grow as it plays: PipeWire's graph
  // takes a longer quantum when a device, another client or a power setting
  // asks for one.
  cushion_ = std::max(kCushionFrames, stream_->least_queued());
  lag_frames_ = cushion_ + kPlacementMarginFrames;
  const int64_t since_fed = now - std::exchange(fed_at_, now);
  const bool stalled = now - round_due_ > kStalledFrames;
  // Stopped for longer than the stream held: the server played it out and
  // ran dry meanwhile, whether or not the device has said so yet. It starts
  // afresh, in step with the clock, rather than go on from where it stood.
  if (playing_ && stalled && since_fed > held_ && !restart(-EPIPE)) return false;
  const long capacity = stream_->capacity();
  long room = stream_->room();
  if (room < 0) return restart(room);
  if (playing_) {
    const long held = capacity - room;
    if (stalled)
      start_window(now);
    else
      judge_distance(now, held);
    // Only silence is dropped: a stream that still holds a tone plays it
    // out, late and whole, and is set right in the silence after it.
    if (off_ > kRestartBehindFrames && sound_written_to_ <= next_frame_ - held)
      return restart(-EPIPE);
  } else {
    // An empty stream: what is past can no longer sound. A new stream (the
    // device opened again after it failed, a sound server restarted) has
    // none of what the old one was given ahead of the clock, so that is
    // written again from now on: the rest of the melody, not a second of
    // silence. A stream started afresh gets silence in its place instead:
    // some devices (PipeWire's ALSA plugin) still play part of what they
    // held before, and a second copy of it would come late.
    if (new_stream_ && next_frame_ > now) {
      timeline_.rewind(now);
      next_frame_ = now;
    }
    new_stream_ = false;
    next_frame_ = std::max(next_frame_, now);
    off_ = now - next_frame_;
    start_window(now);
  }
  const int64_t off = off_;
  long silence = write_frames(set_right(), room, Source::silence);
  if (silence < 0) return restart(silence);
  off_ += silence;
  room -= silence;
  if (off_ != off) start_window(now);  // what was judged is out of date
  int64_t target = std::max(placed_end_.load(std::memory_order_acquire), now + cushion_);
  long written = write_frames(target - next_frame_, room, Source::time_line);
  if (written < 0) return restart(written);
  held_ = capacity - (room - written);
  if (!playing_) {
    if (!stream_->start()) return restart(-EPIPE);
    playing_ = true;
  }
  return true;
}

bool Player::restart(long error) {
  playing_ = false;
  held_ = 0;
  return stream_->restart(error);
}

// What the stream holds is heard before the next write: when that is more
// than the time line says, the stream is behind the clock; less, ahead. A
// stream that holds no more than its cushion is judged finely. One that holds
// a run far ahead is judged only for being far behind: a server reports the
// room in a deep stream as it asks for data, in lumps, not as it plays, but
// the lumps stay well short of what a device loses whose queue stood still
// while the program was stopped (PipeWire's ALSA plugin keeps its queue in
// the program). Either is set right in the next silence on the time line.
void Player::judge_distance(int64_t now, long held) {
  const bool deep = next_frame_ - now > cushion_ + kPeriodFrames;
  if (deep != judging_deep_) {
    // Judged anew: a run placed meanwhile is heard as it was placed, and a
    // stream that has played out its run is judged finely.
    judging_deep_ = deep;
    off_ = 0;
    start_window(now);
  }
  int64_t behind = held - (next_frame_ - now);
  least_behind_ = std::min(least_behind_, behind);
  most_behind_ = std::max(most_behind_, behind);
  most_held_ = std::max(most_held_, held);
  if (now - window_from_ < kWindowFrames) return;
  if (deep)
    off_ = least_behind_ > kFarOffFrames ? least_behind_ : 0;
  else if (least_behind_ > kOffFrames)
    off_ = least_behind_;
  // A device that never holds anything (ALSA's null device) plays at no
  // pace of its own: it is on the clock by definition.
  else if (most_behind_ < -kOffFrames && most_held_ > 0)
    off_ = most_behind_;
  else
    off_ = 0;
  start_window(now);
}

void Player::start_window(int64_t now) {
  window_from_ = now;
  least_behind_ = INT64_MAX;
  most_behind_ = INT64_MIN;
  most_held_ = 0;
}

// Moves what is to be set right into the next write, as far as the time line
// is silent there (all of it when the stream is empty): a skip ahead on the
// time line, or the frames of silence to write before it. A tone is never cut
// for it: a stream far behind (a server that was stopped for seconds) plays
// the run it holds late, whole, and is in step again from the next silence.
// A stream that holds a run far ahead skips only silence that a placed tone
// ends: past the last one, the next cue may yet be placed, at its text's time.
int64_t Player::set_right() {
  if (off_ == 0) return 0;
  const int64_t next_sound = timeline_.next_sound(next_frame_);
  int64_t silent = next_sound - next_frame_;
  if (judging_deep_ && next_sound == INT64_MAX) silent = 0;
  bool at_once = !playing_;
  if (off_ > 0) {
    int64_t skip = at_once ? off_ : std::min(off_, silent);
    next_frame_ += skip;
    off_ -= skip;
    return 0;
  }
  return at_once || silent > 0 ? -off_ : 0;
}

// Writes up to `count` frames, as far as there is room: the time line from
// where it stands, or silence that carries no frame of it. The frames
// written, or the device's error.
long Player::write_frames(int64_t count, long room, Source source) {
  long total = 0;
  while (total < count && total < room) {
    long chunk = static_cast<long>(std::min<int64_t>({kChunkFrames, count - total, room - total}));
    if (source == Source::time_line)
      timeline_.render(next_frame_, chunk, samples_);
    else
      std::fill(samples_, samples_ + chunk, int16_t{0});
    long written = stream_->write(samples_, chunk);
    if (written < 0) return written;
    if (written == 0) break;
    if (source == Source::time_line) next_frame_ += written;
    total += written;
  }
  if (source == Source::time_line)
    sound_written_to_ = std::max(
        sound_written_to_, std::min(next_frame_, placed_end_.load(std::memory_order_acquire)));
  return total;
}

void Player::finish() {
  if (!thread_.joinable()) return;
  finishing_ = true;
  std::unique_lock lock(mutex_);
  woken_ = true;
  wake_.notify_all();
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
  Player player_;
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
  // Later than the margin (the program was stopped, or woke late, and its
  // text with it), the run would lose its start to what the stream already
  // played: it starts from now, whole, and the chain goes on from it.
  if (audible && clock_.behind() > kPlacementMargin) clock_.restart();
  clock_.wait(total_ms, [&](Clock::time_point deadline) {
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
