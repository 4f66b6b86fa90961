#include "sound/player.h"

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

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
constexpr long kPlacementMarginFrames = frames(Player::kPlacementMargin.count());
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
// A stream this far behind (a server that was stopped, or that has not begun
// to play it) beyond its cushion is started afresh once no tone is under way
// in it: all it holds is that late, and skipping that much of the time line
// would drop the start of a cue placed meanwhile. Within a cushion it is
// only as late as a graph's quantum makes any start (at 8192 frames, a
// started stream's first quantum comes up to 170 ms late): started afresh,
// it would come as late again.
constexpr long kRestartBehindFrames = frames(100);
// A stream that fails is opened again at once, at the next round: the
// system's default output may have moved to another device, and a stream
// stays with the one it was opened on (WASAPI's does). Where none opens, or
// one fails within this long of its opening, the device is tried again this
// often.
constexpr long kRetryFrames = frames(500);
// A stream that has had nothing to play for this long is closed, so that the
// device can sleep (a laptop's codec powers down; Windows lets the machine
// sleep while no stream runs): the game may wait at a prompt for minutes.
// The next run opens it again, and comes as much later as the last opening
// took until the stream played (PipeWire: 20 to 50 ms to open, as the
// session manager links the stream, and its first quantum up to a quantum
// after the start, 40 ms where the graph ran at 2048 frames without it), and
// a cushion more, as the next opening may take longer, up to the most
// below, so that it is heard whole and in step.
constexpr long kIdleFrames = frames(5000);
constexpr long kMostReopenFrames = frames(100);
// Without a stream, the player wakes at least this often.
constexpr long kLongestSleepFrames = frames(1000);
// At the exit: the silence after the last tone that must have left the
// stream before it closes (what the server holds of it plays on), and the
// most the exit waits for that.
constexpr long kTailFrames = frames(10);
constexpr long kDrainFrames = frames(1000);
// A stream that takes nothing for this long at the exit will not play out
// (a server that lost its output, or stopped answering): the exit waits no
// longer for it.
constexpr long kStuckFrames = frames(60);

}  // namespace

Player::Player(std::span<const sound_device::Open> apis, Now now)
    : apis_(apis),
      now_(now),
      lag_frames_(kCushionFrames + kPlacementMarginFrames),
      cushion_(kCushionFrames) {}

bool Player::place(int frequency_hz, int64_t begin, long frames) {
  if (!timeline_.place(frequency_hz, begin, frames)) return false;
  placed_end_.store(begin + frames, std::memory_order_release);
  return true;
}

std::optional<milliseconds> Player::round(int64_t now) {
  const bool finishing = finishing_.load(std::memory_order_acquire);
  const int64_t placed_end = placed_end_.load(std::memory_order_acquire);
  if (idle_ && placed_end > now) {  // a run to play: the device opens again
    idle_ = false;
    retry_at_ = now;
  }
  if (!stream_ && now >= retry_at_ && !finishing) {
    open_device();
    now = now_();  // opening may have waited for a sound server
  }
  if (stream_ && !feed(now)) close_device(now);
  if (stream_ && !finishing && now - std::max(placed_end, opened_at_) > kIdleFrames) close_idle();
  if (!stream_) timeline_.next_sound(now);  // what passes unheard is done with
  // Kept while the stream may still be heard playing it, late as it may be.
  timeline_.forget(stream_ ? std::min(now, next_frame_ - held_) : now);
  if (finishing) {
    if (finishing_since_ == INT64_MIN) finishing_since_ = now;
    if (next_frame_ - held_ != heard_to_) heard_to_ = next_frame_ - held_, heard_moved_at_ = now;
    const bool heard_out = !stream_ || heard_to_ >= placed_end_ + kTailFrames;
    const bool stuck = now - heard_moved_at_ >= kStuckFrames;
    if (heard_out || stuck || now - finishing_since_ >= kDrainFrames) {
      close();
      return std::nullopt;
    }
  }
  // Without a stream there is nothing to top up: the player sleeps to the
  // next try of the device, unless a tone placed meanwhile wakes it. A
  // stream that holds a run far ahead need not be topped up as often.
  milliseconds round = kShortRound;
  if (!stream_)
    round = std::max(
        milliseconds(std::min<int64_t>(retry_at_ - now, kLongestSleepFrames) / kFramesPerMs),
        kShortRound);
  else if (!finishing && next_frame_ - now > 2 * cushion_)
    round = std::clamp(milliseconds((next_frame_ - now - cushion_) / kFramesPerMs / 4), kShortRound,
                       kLongRound);
  round_due_ = now + frames(round.count());
  return round;
}

void Player::close() {
  if (stream_) close_device(now_());
}

void Player::open_device() {
  const int64_t began = now_();
  for (sound_device::Open open : apis_)
    if ((stream_ = open(kBufferFrames, kPeriodFrames))) break;
  if (!stream_) retry_at_ = now_() + kRetryFrames;
  device_missing_ = !stream_;
  new_stream_ = stream_ != nullptr;
  paced_ = false;
  opened_at_ = now_();
  if (stream_) {
    reopen_frames_ = std::min<int64_t>(opened_at_ - began, kMostReopenFrames);
    opened_unheard_ = true;
    cushion_ = std::max(kCushionFrames, stream_->least_queued());
    lag_frames_ = cushion_ + kPlacementMarginFrames;
  }
  playing_ = false;
}

// Idle: the device sleeps until a run is placed. The run that wakes it comes
// later by the time the device took to open last and a cushion
// (take_wake_frames()): a wake that took longer than that would leave the
// stream behind until a silence, and a chain of cues may have none.
void Player::close_idle() {
  stream_->close();
  stream_ = nullptr;
  idle_ = true;
  retry_at_ = INT64_MAX;
  wake_frames_.store(std::min<int64_t>(reopen_frames_ + cushion_, kMostReopenFrames),
                     std::memory_order_relaxed);
}

void Player::close_device(int64_t now) {
  stream_->close();
  stream_ = nullptr;
  retry_at_ = now - opened_at_ >= kRetryFrames ? now : now + kRetryFrames;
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
  // A device never seen holding what it was given (ALSA's null device)
  // plays at no pace of its own: it has all of it, and the time line goes on
  // from there.
  if (playing_ && stalled && paced_ && since_fed > held_ && !restart(-EPIPE)) return false;
  const long capacity = stream_->capacity();
  long room = stream_->room();
  if (room < 0) return restart(room);
  if (playing_ && room < capacity) paced_ = true;
  if (playing_) {
    // A server that says how late it began to play the stream: the stream is
    // that far behind, set right in the next silence, and judged anew.
    if (const long late = stream_->started_late(); late > 0) {
      owe(late);
      start_window(now);
      if (opened_unheard_)
        reopen_frames_ = std::min<int64_t>(reopen_frames_ + late, kMostReopenFrames);
    }
    const long held = capacity - room;
    if (stalled)
      start_window(now);
    else
      judge_distance(now, held);
    // Far behind (a server that was stopped), what the stream holds is as
    // late: it is dropped, and the time line written again from now. A tone
    // under way plays out, late and whole, first. A stream that has taken
    // nothing yet (a new server's sink that plays nothing while it settles)
    // is left to wait, with its cushion alone, and judged as soon as it
    // takes something: what it held is then as late as it waited.
    const bool taking = held < written_since_start_;
    const bool began_taking = taking && !held_taken_;
    held_taken_ = taking;
    opened_unheard_ = opened_unheard_ && !taking;
    const int64_t far = kRestartBehindFrames + cushion_;
    const bool far_behind = began_taking
                                ? held - (next_frame_ - now) > far
                                : taking && off_ > far && !timeline_.sounds_at(next_frame_ - held);
    if (far_behind) {
      if (!restart(-EPIPE)) return false;
      rewrite_from_now_ = true;
      return true;
    }
  } else {
    // An empty stream: what is past can no longer sound. A new stream (the
    // device opened again after it failed, a sound server restarted) has
    // none of what the old one was given ahead of the clock, so that is
    // written again from now on: the rest of the melody, not a second of
    // silence; so is one dropped for being far behind, whose every frame
    // came too late. A stream started afresh otherwise gets silence in its
    // place: some devices (PipeWire's ALSA plugin) still play part of what
    // they held before, and a second copy of it would come late.
    if ((new_stream_ || rewrite_from_now_) && next_frame_ > now) {
      timeline_.rewind(now);
      next_frame_ = now;
    }
    new_stream_ = rewrite_from_now_ = held_taken_ = false;
    written_since_start_ = 0;
    next_frame_ = std::max(next_frame_, now);
    stream_from_ = next_frame_;
    off_ = now - next_frame_;
    owed_ = 0;
    start_window(now);
  }
  take_back_passed_over();
  const int64_t off = off_;
  long silence = write_frames(set_right(now), room, Source::silence);
  if (silence < 0) return restart(silence);
  off_ += silence;
  owed_ = std::clamp<int64_t>(off_, 0, owed_);  // what was set right was owed first
  room -= silence;
  if (off_ != off) start_window(now);  // what was judged is out of date
  // A stream not yet seen taking anything gets its cushion alone: what it
  // holds is as late as it waits, and is dropped for that when it starts
  // taking; a run written far ahead would go with it. One whose server says
  // it has not begun to play it gets no more than that cushion in all, and
  // the time line waits with it: when it begins a little late (a graph that
  // took its first quantum late), that time is set right in the silence
  // still ahead on the time line. Had the rounds written on meanwhile, a run
  // placed just ahead (the one that woke the device) would be in the stream
  // already, late by as much, and so would every run chained on it until a
  // silence.
  int64_t target = now + cushion_;
  if (playing_ && held_taken_)
    target = std::max(target, placed_end_.load(std::memory_order_acquire));
  else if (playing_ && stream_->awaiting_start())
    target = std::min(target, next_frame_ + cushion_ - (capacity - room));
  long written = write_frames(target - next_frame_, room, Source::time_line);
  if (written < 0) return restart(written);
  held_ = capacity - (room - written);
  written_since_start_ += silence + written;
  if (!playing_) {
    if (!stream_->start()) return restart(-EPIPE);
    playing_ = true;
  }
  return true;
}

// A run placed where the stream already holds silence (the game's thread
// woke for it after the rounds had topped the stream up past its place): the
// time line goes back to its start, so that none of it is cut, and the
// stream, as far behind the clock as that, is set right in the next silence.
// Only silence written to this stream is gone back over: a tone under way
// when the stream began is heard from there on.
void Player::take_back_passed_over() {
  const int64_t begin = timeline_.passed_over(next_frame_);
  if (begin == INT64_MAX || begin < stream_from_) return;
  owe(next_frame_ - begin);
  timeline_.rewind(begin);
  next_frame_ = begin;
}

// The stream is `frames` further behind the clock, to the frame: set right in
// the next silence, and kept out of what the window judges.
void Player::owe(int64_t frames) {
  owed_ += frames;
  off_ += frames;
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
    off_ = owed_;
    start_window(now);
  }
  // Judged apart from what is owed for a run placed late, which is known.
  const int64_t behind = held - (next_frame_ - now) - owed_;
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
  off_ += owed_;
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
// A skip stops at the next placed tone, and past the last one at the cushion
// ahead of the clock: from there on the next cue may yet be placed, at its
// text's time.
int64_t Player::set_right(int64_t now) {
  if (off_ == 0) return 0;
  const int64_t next_sound = timeline_.next_sound(next_frame_);
  const int64_t silent = next_sound - next_frame_;
  const bool at_once = !playing_;
  if (off_ > 0) {
    const int64_t skippable =
        std::max<int64_t>(0, std::min(next_sound, now + cushion_) - next_frame_);
    const int64_t skip = at_once ? off_ : std::min(off_, skippable);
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
  return total;
}
