#include "sound/player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sound/device.h"
#include "sound/tone_timeline.h"

namespace {

constexpr long kFramesPerMs = ToneTimeline::kFramesPerMs;
constexpr long ms(long count) { return count * kFramesPerMs; }

// The fake clock: the time line's frame now.
int64_t fake_now = 0;
int64_t fake_clock() { return fake_now; }

// How a fake sound server treats the stream. Times are frames of the clock.
struct ServerScript {
  const char* setup;
  long quantum = 480;            // taken a quantum at a time, every quantum
  long least_queued = 0;         // what the stream says it needs queued
  long start_delay = 0;          // from a start to the first quantum taken
  bool says_late_start = false;  // and the stream says how late that was (PipeWire)
  long lump = 0;                 // taken from the stream this far ahead of playing
                                 //   when what the server holds runs low
  int64_t stop_from = -1;        // the server stops taking and playing for a while
  long stop_frames = 0;          //   (it was stopped: it keeps what it holds)
  int64_t gone_from = -1;        // the server goes away (the stream fails) and
  int64_t back_from = -1;        //   answers again (a new stream opens)
  long open_frames = 0;          // how long opening a stream takes
  long later_open_frames = -1;   //   and the openings after the first, where that differs
  int64_t moved_at = -1;         // the stream fails, a new one opens at once (the
                                 //   default output changed to another device)
  long settle_frames = 0;        // a new server's sink plays nothing this long
                                 //   after the stream's start while it settles
  // The whole program stops (the machine stalls) this long, five times, one
  // every `program_stops_every` from `program_stops_from`.
  long program_stop_frames = 0;
  int64_t program_stops_from = 0;
  long program_stops_every = 0;
  bool queue_in_program = false;            // the queue stops with the program (PipeWire's
                                            //   ring): meanwhile the server plays silence
  bool no_pace = false;                     // no server: a device that takes all it is given at
                                            //   once and keeps it, one frame after the other
                                            //   (ALSA's null device behind its file plugin)
  bool counts_quantum_as_it_plays = false;  // what a quantum took is held until it has
                                            //   played (PipeWire's back end)

  // The stop of the program under way at `frame`: its end, or -1.
  int64_t program_stopped_until(int64_t frame) const {
    for (int i = 0; program_stop_frames > 0 && i < 5; ++i) {
      const int64_t from = program_stops_from + i * program_stops_every;
      if (frame >= from && frame < from + program_stop_frames) return from + program_stop_frames;
    }
    return -1;
  }
};

// A sound server's stream that plays into `heard`, a frame of the clock each.
class FakeStream final : public sound_device::Stream {
 public:
  static constexpr long kCapacity = ms(1000);

  FakeStream(const ServerScript& script, std::vector<int16_t>& heard)
      : script_(script), heard_(heard) {}

  long capacity() override { return kCapacity; }
  long least_queued() override { return script_.least_queued; }
  long started_late() override { return std::exchange(late_start_, 0); }
  bool awaiting_start() override { return awaiting_; }
  long room() override {
    if (broken_) return -ENODEV;
    if (dry_) return -EPIPE;
    long unplayed = 0;
    if (script_.counts_quantum_as_it_plays)
      unplayed = static_cast<long>(
          std::clamp<int64_t>(last_quantum_at_ + script_.quantum - fake_now, 0, script_.quantum));
    return kCapacity - static_cast<long>(queue_.size()) - unplayed;
  }
  long write(const int16_t* frames, long count) override {
    if (broken_) return -ENODEV;
    if (script_.no_pace) {
      // Kept as written: the first frame where it was written, on the clock.
      if (kept_ < 0) kept_ = fake_now;
      for (long i = 0; i < count && kept_ < static_cast<int64_t>(heard_.size()); ++i)
        heard_[kept_++] = frames[i];
      return count;
    }
    count = std::min(count, kCapacity - static_cast<long>(queue_.size()));
    queue_.insert(queue_.end(), frames, frames + count);
    return count;
  }
  bool start() override {
    started_ = true;
    next_quantum_ = std::max(fake_now + script_.start_delay, settled_at_);
    // Said with the first quantum, as PipeWire's data thread says it.
    late_at_first_quantum_ = script_.says_late_start ? next_quantum_ - fake_now : 0;
    awaiting_ = script_.says_late_start;
    return !broken_;
  }
  bool restart(long error) override {
    queue_.clear();
    ahead_.clear();
    started_ = dry_ = awaiting_ = false;
    return error != -ENODEV && !broken_;
  }
  void close() override {
    open_ = false;
    closes.push_back(fake_now);
  }
  std::vector<int64_t> closes;  // when the player closed the stream

  bool open(bool settling) {
    open_ = true;
    broken_ = dry_ = started_ = false;
    queue_.clear();
    ahead_.clear();
    settled_at_ = settling ? fake_now + script_.settle_frames : 0;
    return true;
  }
  bool is_open() const { return open_; }
  void break_down() { broken_ = true; }

  // The server's work up to `now`: each quantum due takes its frames from
  // the queue and plays them from its start on (silence where the queue ran
  // short: the stream ran dry).
  void advance_to(int64_t now) {
    while (!script_.no_pace && open_ && started_ && !broken_ && next_quantum_ <= now) {
      const int64_t at = next_quantum_;
      next_quantum_ += script_.quantum;
      late_start_ += std::exchange(late_at_first_quantum_, 0);
      awaiting_ = false;
      last_quantum_at_ = at;
      if (script_.stop_from >= 0 && at >= script_.stop_from &&
          at < script_.stop_from + script_.stop_frames)
        continue;
      if (script_.queue_in_program && script_.program_stopped_until(at) >= 0) {
        missed_ += script_.quantum;
        continue;
      }
      // A queue that stopped with the program drops what the server played
      // without it, as PipeWire's data thread does when it runs again.
      const long dropped = std::min<long>(missed_, static_cast<long>(queue_.size()));
      queue_.erase(queue_.begin(), queue_.begin() + dropped);
      missed_ = 0;
      if (script_.lump > 0 && static_cast<long>(ahead_.size()) < script_.quantum) {
        const long taken = std::min<long>(script_.lump, static_cast<long>(queue_.size()));
        ahead_.insert(ahead_.end(), queue_.begin(), queue_.begin() + taken);
        queue_.erase(queue_.begin(), queue_.begin() + taken);
      }
      for (long i = 0; i < script_.quantum; ++i) {
        int16_t sample = 0;
        if (script_.lump > 0) {
          if (ahead_.empty()) {
            dry_ = true;
          } else {
            sample = ahead_.front();
            ahead_.pop_front();
          }
        } else {
          sample = take();
        }
        if (at + i >= 0 && at + i < static_cast<int64_t>(heard_.size())) heard_[at + i] = sample;
      }
    }
  }

 private:
  int16_t take() {
    if (queue_.empty()) {
      dry_ = true;
      return 0;
    }
    int16_t sample = queue_.front();
    queue_.pop_front();
    return sample;
  }

  const ServerScript& script_;
  std::vector<int16_t>& heard_;
  std::deque<int16_t> queue_, ahead_;
  bool open_ = false, broken_ = false, dry_ = false, started_ = false;
  int64_t next_quantum_ = 0;
  int64_t settled_at_ = 0;
  long missed_ = 0;
  int64_t kept_ = -1;  // where the next frame written goes, at no pace
  long late_start_ = 0, late_at_first_quantum_ = 0;
  bool awaiting_ = false;  // started, and its first quantum not yet taken
  int64_t last_quantum_at_ = INT64_MIN / 2;
};

// The one fake device the player's API list opens.
FakeStream* fake_stream = nullptr;
const ServerScript* fake_script = nullptr;
bool server_answers = true;
int opens = 0;
sound_device::Stream* open_fake(long, long) {
  if (!server_answers) return nullptr;
  ++opens;
  fake_now += opens > 1 && fake_script->later_open_frames >= 0 ? fake_script->later_open_frames
                                                               : fake_script->open_frames;
  fake_stream->open(opens > 1);
  return fake_stream;
}
constexpr sound_device::Open kFakeApis[] = {open_fake};

// A cue as the game plays it: its text goes out at `text`, its tones follow
// back to back. Each cue has a pitch of its own, by which it is told apart
// where it is heard.
struct Cue {
  int64_t text;
  int frequency_hz;
  std::vector<long> tone_frames;
  long woke_late = 0;  // the game's thread comes to it this much after its text's time
};

// A cue as placed: its tones' frames, back to back, and when its text went
// out.
struct PlacedCue {
  int frequency_hz;
  int64_t begin, frames, text;
};

// Runs the player over the fake server from the clock's 0 to `end`,
// placing each cue as the game does: behind its text's time by the player's
// lag, or from the time the game came to it once that place is past; later
// by as long as the device takes to wake, which puts every later text as much
// later; and the rounds as the player's thread makes them. When the
// player closed the stream goes to `closes`.
std::vector<PlacedCue> play(const ServerScript& script, const std::vector<Cue>& cues, int64_t end,
                            std::vector<int16_t>& heard, std::vector<int64_t>* closes = nullptr) {
  heard.assign(static_cast<size_t>(end), 0);
  FakeStream stream(script, heard);
  fake_stream = &stream;
  fake_script = &script;
  server_answers = true;
  opens = 0;
  fake_now = 0;
  Player player(kFakeApis, fake_clock);
  std::vector<PlacedCue> placed;
  size_t next_cue = 0;
  int64_t next_round = 0;
  int64_t texts_late = 0;  // the game waited this much longer for devices that woke
  bool moved = false;
  while (fake_now < end) {
    if (script.moved_at >= 0 && fake_now >= script.moved_at && !moved) {
      stream.break_down();
      moved = true;
    }
    if (script.gone_from >= 0) {
      if (fake_now >= script.gone_from && fake_now < script.back_from) {
        server_answers = false;
        stream.break_down();
      } else {
        server_answers = true;
      }
    }
    if (const int64_t until = script.program_stopped_until(fake_now); until >= 0) {
      // Neither the game nor the player runs; the server does.
      for (int64_t step = fake_now + 1; step <= until; ++step) stream.advance_to(step);
      fake_now = until;
      continue;
    }
    bool woken = false;
    while (next_cue < cues.size() &&
           cues[next_cue].text + texts_late + cues[next_cue].woke_late <= fake_now) {
      // A cue whose text came late with a stop is placed from its own time.
      const Cue& cue = cues[next_cue];
      const int64_t due = cue.text + texts_late;
      const int64_t text = fake_now - due < player.lag_frames() ? due : fake_now;
      const long wake = player.take_wake_frames();
      texts_late += wake;
      PlacedCue& placed_cue = placed.emplace_back(
          PlacedCue{cue.frequency_hz, text + wake + player.lag_frames(), 0, text});
      for (long frames : cue.tone_frames) {
        player.place(cue.frequency_hz, placed_cue.begin + placed_cue.frames, frames);
        placed_cue.frames += frames;
      }
      ++next_cue;
      woken = true;
    }
    if (woken || fake_now >= next_round) {
      std::optional<std::chrono::milliseconds> wait = player.round(fake_now);
      if (!wait) break;
      next_round = fake_now + ms(wait->count());
    }
    int64_t next = std::min(next_round, end);
    if (next_cue < cues.size())
      next = std::min(next, cues[next_cue].text + texts_late + cues[next_cue].woke_late);
    for (int i = 0; script.program_stop_frames > 0 && i < 5; ++i) {
      const int64_t stop = script.program_stops_from + i * script.program_stops_every;
      if (stop > fake_now) next = std::min(next, stop);
    }
    for (int64_t step = fake_now + 1; step <= next; ++step) stream.advance_to(step);
    fake_now = std::max(next, fake_now + 1);
  }
  player.close();
  if (closes) *closes = stream.closes;
  return placed;
}

// A stretch of sound as heard, without a millisecond of silence in it: where
// it starts, how long it lasts, and its pitch (from its zero crossings).
struct Heard {
  int64_t begin, frames;
  int frequency_hz;
};

std::vector<Heard> heard_stretches(const std::vector<int16_t>& heard) {
  std::vector<Heard> stretches;
  int64_t silent = ms(1), crossings = 0;
  int16_t last = 0;
  auto end_stretch = [&] {
    if (stretches.empty() || stretches.back().frequency_hz >= 0) return;
    Heard& stretch = stretches.back();
    stretch.frequency_hz = static_cast<int>(crossings * ToneTimeline::kRate / 2 / stretch.frames);
  };
  for (int64_t i = 0; i < static_cast<int64_t>(heard.size()); ++i) {
    const int16_t sample = heard[i];
    if (sample == 0) {
      if (++silent == ms(1)) end_stretch();
      continue;
    }
    if (silent >= ms(1)) {
      stretches.push_back({i, 0, -1});
      crossings = 0;
      last = 0;
    }
    silent = 0;
    if ((last < 0 && sample > 0) || (last > 0 && sample < 0)) ++crossings;
    last = sample;
    stretches.back().frames = i + 1 - stretches.back().begin;
  }
  end_stretch();
  return stretches;
}

// Cues of two tones, 100 and 60 ms, every 400 ms from `from` to `to`, each a
// pitch of its own: from `first_hz` up, 40 Hz apart.
std::vector<Cue> cues_between(int64_t from, int64_t to, int first_hz = 300) {
  std::vector<Cue> cues;
  int frequency_hz = first_hz;
  for (int64_t text = from; text < to; text += ms(400), frequency_hz += 40)
    cues.push_back({text, frequency_hz, {ms(100), ms(60)}});
  return cues;
}

struct Verdict {
  int missing = 0, broken = 0;
  // Cues of which a piece ends more than the player's own bound for a stream
  // far behind (100 ms beyond its cushion) after the cue's place.
  int heard_late = 0;
  // How far from its place the worst cue placed from `in_step_from` on
  // starts.
  int64_t worst_off = 0;
};

// Each cue placed from `whole_from` on must be heard as one stretch of its
// pitch, whole; what the server's fault overlapped before that may be lost.
Verdict judge(const ServerScript& script, const std::vector<PlacedCue>& placed,
              const std::vector<int16_t>& heard, int64_t whole_from, int64_t in_step_from,
              std::string& log) {
  const std::vector<Heard> stretches = heard_stretches(heard);
  Verdict verdict;
  for (const PlacedCue& cue : placed) {
    std::string fate = "the cue placed at " + std::to_string(cue.begin / kFramesPerMs) + " ms:";
    int64_t begin = -1, frames = 0;
    int pieces = 0;
    bool late = false;
    for (const Heard& stretch : stretches) {
      if (std::abs(stretch.frequency_hz - cue.frequency_hz) > 10) continue;
      if (begin < 0) begin = stretch.begin;
      frames += stretch.frames;
      ++pieces;
      late = late || stretch.begin + stretch.frames >
                         cue.begin + cue.frames + ms(100) + std::max(ms(15), script.least_queued);
      fate += " heard from " + std::to_string(stretch.begin / kFramesPerMs) + " ms for " +
              std::to_string(stretch.frames) + " frames;";
    }
    log += fate + " placed for " + std::to_string(cue.frames) + "\n";
    verdict.heard_late += late;
    if (cue.begin < whole_from) continue;
    bool overlapped = false;  // by a stop of the program, where it is heard
    for (int64_t frame = cue.begin; frame < cue.begin + cue.frames; frame += ms(1))
      overlapped = overlapped || script.program_stopped_until(frame) >= 0;
    if (pieces == 0) {
      ++verdict.missing;
      continue;
    }
    // The fades leave a few silent frames at each end.
    if (!overlapped && (pieces > 1 || frames < cue.frames - ms(1) || frames > cue.frames))
      ++verdict.broken;
    if (cue.begin >= in_step_from && !overlapped)
      verdict.worst_off = std::max(verdict.worst_off, std::abs(begin - cue.begin));
  }
  return verdict;
}

// Cues every 400 ms for 9 s over a fake server that misbehaves as servers
// do. Every cue that the server's fault does not overlap is heard whole, and
// in step with its text (within the server's own granularity) once the
// fault is a second past.
TEST(PlayerTest, EveryCueIsHeardWholeAndInStepWhateverTheServerDoes) {
  const struct {
    ServerScript script;
    int64_t whole_from, in_step_from;  // the first cues that must be whole, in step
    long off_allowed;                  // how far off its place a cue may start
  } kCases[] = {
      {{"a server that takes a 10 ms quantum"}, 0, 0, ms(11)},
      {{.setup = "a graph at a 2048-frame quantum", .quantum = 2048, .least_queued = 2048 + ms(5)},
       0,
       0,
       2048 + ms(1)},
      {{.setup = "a graph at 8192 frames, which takes a started stream's first quantum as late",
        .quantum = 8192,
        .least_queued = 8192 + ms(5),
        .start_delay = 8000,
        .says_late_start = true,
        .counts_quantum_as_it_plays = true},
       0,
       0,
       8192 + ms(1)},
      {{.setup = "the first quantum 40 ms late", .start_delay = ms(40)}, 0, ms(600), ms(11)},
      {{.setup = "the first quantum 8 ms late, as the server says",
        .start_delay = ms(8),
        .says_late_start = true},
       0,
       0,
       ms(1)},
      {{.setup = "data taken 40 ms ahead", .lump = ms(40)}, 0, 0, ms(40)},
      {{.setup = "the server stopped for 2 s", .stop_from = ms(3000), .stop_frames = ms(2000)},
       ms(5000),
       ms(6000),
       ms(11)},
      {{.setup = "the server gone for a second", .gone_from = ms(3000), .back_from = ms(4000)},
       ms(4000),
       ms(5000),
       ms(11)},
      {{.setup = "a new server whose sink plays nothing for 1.6 s while it settles",
        .gone_from = ms(3000),
        .back_from = ms(4000),
        .settle_frames = ms(1600)},
       ms(5700),
       ms(5700),
       ms(11)},
      {{.setup = "the default output changed", .moved_at = ms(3000)}, ms(3200), ms(3200), ms(11)},
      {{.setup = "the program stopped for 120 ms five times, the server playing on",
        .program_stop_frames = ms(120),
        .program_stops_from = ms(1050),
        .program_stops_every = ms(1530)},
       0,
       0,
       ms(11)},
      {{.setup = "the program stopped for 120 ms five times, its queue with it",
        .program_stop_frames = ms(120),
        .program_stops_from = ms(1050),
        .program_stops_every = ms(1530),
        .queue_in_program = true},
       0,
       0,
       ms(11)},
      {{.setup = "a device at no pace of its own, the program stopped for 120 ms five times",
        .program_stop_frames = ms(120),
        .program_stops_from = ms(1050),
        .program_stops_every = ms(1530),
        .no_pace = true},
       0,
       0,
       ms(1)},
  };
  for (const auto& [script, whole_from, in_step_from, off_allowed] : kCases) {
    std::vector<int16_t> heard;
    const std::vector<Cue> cues = cues_between(ms(500), ms(9000));
    const std::vector<PlacedCue> placed = play(script, cues, ms(10000), heard);
    std::string log;
    const Verdict verdict = judge(script, placed, heard, whole_from, in_step_from, log);
    EXPECT_EQ(verdict.missing, 0) << script.setup << "\n" << log;
    EXPECT_EQ(verdict.broken, 0) << script.setup << "\n" << log;
    EXPECT_LE(verdict.worst_off, off_allowed) << script.setup << "\n" << log;
    // A server that was stopped kept what it held, and plays it late; any
    // other's late sound is a stream that should have been dropped.
    if (script.stop_frames == 0) {
      EXPECT_EQ(verdict.heard_late, 0) << script.setup << "\n" << log;
    }
  }
}

// A cue that follows the last one at once, for which the game's thread wakes
// late (a busy machine), after the rounds have topped the stream up past its
// place with silence: its start is not cut, it follows the last one after
// no more silence than the game woke past its margin, and the cues after it
// are heard where they are placed again.
TEST(PlayerTest, ACueChainedOnTheLastIsHeardFromItsStartWhenTheGameWakesLateForIt) {
  const ServerScript script = {"a server that takes a 10 ms quantum"};
  for (long woke_late_ms : {3, 6, 10, 15}) {
    std::vector<Cue> cues;
    for (int pair = 0; pair < 8; ++pair) {
      const int64_t text = ms(500) + pair * ms(800);
      cues.push_back({text, 300 + 80 * pair, {ms(100), ms(60)}});
      cues.push_back({text + ms(160), 340 + 80 * pair, {ms(100), ms(60)}, ms(woke_late_ms)});
    }
    std::vector<int16_t> heard;
    const std::vector<PlacedCue> placed = play(script, cues, ms(7500), heard);
    ASSERT_EQ(placed.size(), cues.size());
    const std::vector<Heard> stretches = heard_stretches(heard);
    const std::string trace = "woke " + std::to_string(woke_late_ms) + " ms late";
    const int64_t most_silence = std::max<int64_t>(0, ms(woke_late_ms) - ms(4));
    for (size_t c = 0; c < placed.size(); c += 2) {
      const PlacedCue &first = placed[c], &second = placed[c + 1];
      EXPECT_EQ(second.begin, first.begin + first.frames) << trace;
      // What is heard of the pair, and the silence inside it.
      int64_t sounded = 0, begin = -1, end = -1;
      for (const Heard& stretch : stretches) {
        if (stretch.begin + stretch.frames < first.begin ||
            stretch.begin > second.begin + second.frames + ms(100))
          continue;
        if (begin < 0) begin = stretch.begin;
        end = stretch.begin + stretch.frames;
        sounded += stretch.frames;
      }
      EXPECT_GE(sounded, first.frames + second.frames - ms(1)) << trace << ", pair " << c / 2;
      EXPECT_LE(end - begin - sounded, most_silence) << trace << ", pair " << c / 2;
      // The next pair's first cue heard where it is placed, as the first
      // pair's was.
      EXPECT_NEAR(begin - first.begin, stretches.front().begin - placed.front().begin, ms(1))
          << trace << ", pair " << c / 2;
    }
  }
}

// A game that waits at a prompt for minutes: the stream is closed after a
// few seconds with nothing to play, so that the device can sleep, and the
// next cue, which opens it again, is placed later by the time that took last
// and heard whole where it is placed, though this opening takes longer and
// the new stream's first quantum comes late; the cues chained on it, placed
// at the usual lag behind their texts (the game waited as much longer), are
// heard in step.
TEST(PlayerTest, ADeviceWithNothingToPlayIsLetSleepAndWokenForTheNextCue) {
  const ServerScript script = {.setup = "a server whose stream takes 30 ms to open, then 45",
                               .start_delay = ms(40),
                               .says_late_start = true,
                               .open_frames = ms(30),
                               .later_open_frames = ms(45)};
  std::vector<Cue> cues = cues_between(ms(500), ms(2000));
  // The cues after the wait chained, each text following the last cue's end
  // at once, as a player who answers at once hears them: no silence among
  // them in which to set a late start right (2 ms, to tell them apart).
  for (int i = 0; i < 8; ++i) cues.push_back({ms(12000) + i * ms(102), 1000 + 40 * i, {ms(100)}});
  std::vector<int16_t> heard;
  std::vector<int64_t> closes;
  const std::vector<PlacedCue> placed = play(script, cues, ms(14000), heard, &closes);
  std::string log;
  const Verdict verdict = judge(script, placed, heard, ms(12000), ms(12000), log);
  EXPECT_EQ(verdict.missing, 0) << log;
  EXPECT_EQ(verdict.broken, 0) << log;
  EXPECT_LE(verdict.worst_off, ms(11)) << log;
  // Closed within a few seconds of the last cue, and not before it.
  ASSERT_FALSE(closes.empty());
  EXPECT_GT(closes.front(), ms(1700));
  EXPECT_LT(closes.front(), ms(8000));
  // The cues after the one that woke the device: each placed at the usual
  // lag behind its text, after the one before.
  const auto woken = std::find_if(placed.begin(), placed.end(),
                                  [](const PlacedCue& cue) { return cue.begin > ms(12000); });
  ASSERT_LT(woken + 1, placed.end());
  EXPECT_GE(woken[1].begin, woken[0].begin + woken[0].frames);
  for (auto cue = woken + 1; cue != placed.end(); ++cue)
    EXPECT_EQ(cue->begin - cue->text, ms(15 + 4)) << cue->text / kFramesPerMs << " ms";
  // The one that woke it heard whole where placed: the wake's time was the
  // opening's and the start's.
  const std::vector<Heard> stretches = heard_stretches(heard);
  const auto first_heard =
      std::find_if(stretches.begin(), stretches.end(),
                   [&](const Heard& stretch) { return stretch.begin > ms(12000); });
  ASSERT_NE(first_heard, stretches.end());
  EXPECT_NEAR(first_heard->frames, woken[0].frames, ms(1)) << log;
  EXPECT_NEAR(first_heard->begin, woken[0].begin, ms(1)) << log;
  // The first cue after the wait is placed later by the opening's 30 ms and
  // the start's 40.
  const auto first_after = std::find_if(placed.begin(), placed.end(),
                                        [](const PlacedCue& cue) { return cue.begin > ms(12000); });
  ASSERT_NE(first_after, placed.end());
  EXPECT_GE(first_after->begin - ms(12000), ms(15 + 4 + 30 + 40));
}

}  // namespace
