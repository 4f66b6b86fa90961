// The player core: owns one stream of the sound device (device.h) and keeps
// it in step with the time line (tone_timeline.h), one round at a time.
//
// The game's thread places tones; the player's thread calls round() again
// and again, sleeping in between as long as it says (a placed tone and the
// exit wake it sooner). The core itself owns no thread and reads no clock
// but the one it is given, so that a test drives it round by round over a
// fake device and a fake clock.
//
// While nothing sounds the core keeps only a few milliseconds of silence
// queued, so that a tone placed now is heard within the lag. When a run is
// placed it writes the run as far ahead as the device holds (a second), so
// that a sound server, which keeps what it was given, plays on through a
// stall of the whole program; but only once the stream has been seen taking
// what it is given: a new server's sink may take nothing for a second or
// two, and what the stream holds meanwhile is as late as it waited. The
// stream runs without a break for the whole run: sound servers lose the
// first samples of a stream that starts and stops at every cue.
//
// The time line counts the steady clock's frames, and the core keeps the
// stream in step with it: what the stream holds ahead of the next write must
// match how far that write is ahead of the clock. A stream that holds more
// (a server that started it late, or that lost time; or silence where a run
// placed late was to start, which the core goes back over so as to play the
// run from its start) is behind: the core
// skips ahead on the time line by as much; one that holds less (it ran dry
// and started again) is ahead, and gets that much silence. Both happen in a
// silence, so that no tone is cut for them. A stream far behind is dropped
// and started again instead, once no tone is under way in it: skipping that
// far would drop the start of a cue placed meanwhile. So is one that ran dry
// while the whole program was stopped (the machine stalled): the figures the
// device gives right after are stale, and a run whose text came late with
// the stop is placed from its own time, whole, rather than at a time already
// past.
//
// Where no device can be opened, or it fails, the rounds go on without one,
// and try the device again now and then: a sound server that was restarted
// is heard again within a second. A stream with nothing to play for a few
// seconds is closed, so that the device can sleep, and opened again for the
// next run.
#ifndef QUORVANE_SOUND_PLAYER_H_
#define QUORVANE_SOUND_PLAYER_H_

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

#include "sound/device.h"
#include "sound/tone_timeline.h"

class Player {
 public:
  /// The frame of the time line's clock now.
  using Now = int64_t (*)();

  /// A tone is placed behind its text by lag_frames(): the cushion and this
  /// margin. It falls after what is already queued, also when the game's
  /// thread wakes for it a little after the player's round (a cue that
  /// follows the last one at once starts where that one ended, on the clock,
  /// not when it woke). One placed where the stream already holds silence
  /// (the game woke later than that) is heard from its start all the same,
  /// as much later as that silence lasts.
  static constexpr std::chrono::milliseconds kPlacementMargin{4};

  /// A stream is opened through the first of `apis` that opens; the time
  /// is read from `now` where a round needs it afresh (opening a device may
  /// wait for a sound server).
  Player(std::span<const sound_device::Open> apis, Now now);

  /// Places a tone on the time line (the game's thread only); false when it
  /// was left out. The player's thread should be woken to it.
  bool place(int frequency_hz, int64_t begin, long frames);

  /// How far behind its text a tone is placed to be heard whole: the
  /// cushion of the device open now (or of none), and a margin.
  long lag_frames() const { return lag_frames_.load(std::memory_order_relaxed); }

  /// How much later than its text the next run must come while the device
  /// sleeps (the stream was closed for being idle): the time its last
  /// opening took, and a cushion. The run that wakes the device takes it,
  /// once (the game's thread), and the game's clock waits as much longer
  /// with that run, so that a run that follows it at once starts where it
  /// ends, at the usual lag behind its text.
  long take_wake_frames() { return wake_frames_.exchange(0, std::memory_order_relaxed); }

  /// Whether the device failed to open, or failed and was closed, and has
  /// not been opened since: a tone placed now would not be heard.
  bool device_missing() const { return device_missing_.load(std::memory_order_relaxed); }

  /// From now on the rounds play out what is placed and then end; the
  /// player's thread should be woken to it.
  void finish() { finishing_.store(true, std::memory_order_release); }

  /// One round at `now` (the player's thread only): opens the device when it
  /// is due to be tried, sets the stream right and tops it up. Returns how
  /// long the thread may sleep before the next round, or nothing once the
  /// rounds are over after finish(): the last tone has left the stream (what
  /// the server took of it plays on), the drain's second is over, or the
  /// stream took nothing for a while.
  std::optional<std::chrono::milliseconds> round(int64_t now);

  /// Drops whatever the stream holds and closes the device, if open.
  void close();

 private:
  void open_device();
  void close_device(int64_t now);
  void close_idle();
  bool feed(int64_t now);
  void take_back_passed_over();
  void owe(int64_t frames);
  void judge_distance(int64_t now, long held);
  void start_window(int64_t now);
  bool restart(long error);
  int64_t set_right(int64_t now);
  enum class Source { time_line, silence };
  long write_frames(int64_t count, long room, Source source);

  static constexpr long kChunkFrames = 20 * ToneTimeline::kFramesPerMs;

  const std::span<const sound_device::Open> apis_;
  const Now now_;
  ToneTimeline timeline_;
  std::atomic<int64_t> placed_end_{INT64_MIN};  // where the last placed tone ends
  std::atomic<bool> finishing_{false};
  std::atomic<bool> device_missing_{false};
  std::atomic<long> lag_frames_;
  std::atomic<long> wake_frames_{0};

  // The player's thread's own.
  sound_device::Stream* stream_ = nullptr;
  int64_t retry_at_ = INT64_MIN;
  int64_t opened_at_ = 0;            // when the stream open now was opened
  int64_t reopen_frames_ = 0;        // how long that took, until the stream played
  bool opened_unheard_ = false;      // and it has not played yet
  bool idle_ = false;                // closed while nothing sounded, until a run is placed
  long cushion_;                     // the open device's
  int64_t next_frame_ = 0;           // the time line's frame that the next write carries
  bool playing_ = false;             // started, and not run dry since
  bool new_stream_ = false;          // opened, and not written yet
  bool held_taken_ = false;          // the stream has taken some of what it was given
  bool paced_ = false;               // seen holding what it was given: it plays in time
  bool rewrite_from_now_ = false;    // dropped for being late: written again from now
  long held_ = 0;                    // frames in the stream after the last write
  int64_t written_since_start_ = 0;  // frames written since the stream was started
  int64_t fed_at_ = 0;               // when the last round wrote
  int64_t round_due_ = 0;            // when the next round is to come, at the latest
  // The stream's distance from the clock over the current window: the least
  // and the most it was behind (negative: ahead).
  int64_t window_from_ = 0;
  bool judging_deep_ = false;  // the window is of a stream that holds a run far ahead
  int64_t least_behind_ = INT64_MAX, most_behind_ = INT64_MIN;
  long most_held_ = 0;
  int64_t off_ = 0;  // still to set right: ahead on the time line, or (negative) in silence
  // Of that, how far behind the stream is for a run placed where it had
  // silence already: known to the frame, which the window's judgement is not.
  int64_t owed_ = 0;
  int64_t stream_from_ = 0;  // the time line's frame where the stream began
  // At the exit: since when the rounds play out, and how far the stream has
  // been heard, since when.
  int64_t finishing_since_ = INT64_MIN;
  int64_t heard_to_ = INT64_MIN, heard_moved_at_ = 0;
  int16_t samples_[kChunkFrames] = {};
};

#endif  // QUORVANE_SOUND_PLAYER_H_
