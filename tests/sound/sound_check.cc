// The tools of the sound route test (sound_routes.sh):
//
//   sound_check tones LIST < answers > screen
//     Plays a whole creation run on the answers with the tone recorder as
//     the tone output, at once, and writes down every wait of the run and its
//     tones: one line "wait Hz ms" per tone, 0 Hz for a pause. The screen is
//     the program's own, byte for byte.
//   sound_check wav LIST OUT.wav
//     The run's sound as it should be heard, one tone after the other on the
//     pacing clock, 16-bit mono at 48 kHz.
//   sound_check analyse [--late-texts] [--stops=STOPS] [--blind=MISSED]
//                       LIST CAPTURE.raw CAPTURE.stamps SCREEN.stamps [FROM_MS]
//     Cuts a recording of the run into tones and checks it against the list:
//     prints the figures as "name value" lines and exits 1 when a tone is
//     missing, extra, broken, off pitch or off length, when two tones that
//     follow each other are heard with a hole between them, or when an
//     onset is more than 3 ms from its nominal time counted from the first
//     tone; also each wait's lag behind its text. Tones that start before
//     FROM_MS into the run are allowed to be missing or broken, and pieces
//     heard there extra (a server that is slow to start its stream, or that
//     was stopped or restarted). With --late-texts (a program that was
//     stopped now and then, and its texts with it), onsets count from the
//     first tone of their own wait, a hole before a wait whose text came out
//     as late is the stop's, and the waits' lags behind their texts must lie
//     within 5 ms of each other (but for one). With --stops (a program whose
//     queue stops with it, so that what sounds during a stop is lost: one
//     "seconds length_seconds" line per stop, on the stamps' clock), a tone
//     heard while a stop lasted, or within a quantum of its end, may be
//     broken, and the join after it have a hole; none may be missing, and
//     onsets are not judged from the first tone. With --blind (the spans
//     the recorder itself missed, pw_record's "missed SECONDS FRAMES" lines,
//     filled with silence in the recording), a tone heard during one, or
//     within a quantum of it (the cycles around a miss come garbled), may be
//     broken and the joins around it have holes: the recording cannot tell.
//     Each tone's fate goes to standard error.
//   sound_check now
//     The steady clock's time in seconds, the clock the program keeps its
//     pace by and the stamps are taken on: the wall clock may be slewed or
//     stepped meanwhile (a virtual machine's is set right now and then, by
//     as much as 5 ms a second here).
//   sound_check last-sound CAPTURE.raw CAPTURE.stamps
//     The time (seconds, as the stamps) of the last sounding sample; "none"
//     when nothing sounded.
//
// The stamps come from sound_routes.sh: for the capture, "seconds bytes" after
// each read of the recorder's output (bytes so far); for the screen, the
// seconds at which each piece of the program's output arrived.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "flow/creation.h"
#include "sound/tone.h"
#include "sound/tone_recorder.h"
#include "sound/tone_timeline.h"

namespace {

constexpr long kFramesPerMs = ToneTimeline::kFramesPerMs;
constexpr double kRate = ToneTimeline::kRate;

struct Listed {
  int wait;
  Tone tone;
};

// ---------------------------------------------------------------- tones ---

// Records through the tone recorder, and notes where each wait (one call of
// the tone output: a run, a tone or a pause) starts.
class WaitMarkingRecorder final : public ToneOutput {
 public:
  void beep(int frequency_hz, int duration_ms) override {
    mark();
    recorder.beep(frequency_hz, duration_ms);
  }
  void sleep(int duration_ms) override {
    mark();
    recorder.sleep(duration_ms);
  }
  void play(std::span<const Tone> tones) override {
    mark();
    in_run_ = true;
    for (const Tone& tone : tones)
      tone.frequency_hz == 0 ? recorder.sleep(tone.duration_ms)
                             : recorder.beep(tone.frequency_hz, tone.duration_ms);
    in_run_ = false;
  }

  ToneRecorder recorder;
  std::vector<size_t> wait_starts;

 private:
  void mark() {
    if (!in_run_) wait_starts.push_back(recorder.count());
  }
  bool in_run_ = false;
};

int list_tones(const char* list_path) {
  WaitMarkingRecorder output;
  set_tone_output(&output);
  run_creation();
  std::FILE* list = std::fopen(list_path, "w");
  if (!list) return 2;
  for (size_t w = 0; w < output.wait_starts.size(); ++w) {
    size_t end =
        w + 1 < output.wait_starts.size() ? output.wait_starts[w + 1] : output.recorder.count();
    for (size_t i = output.wait_starts[w]; i < end; ++i)
      std::fprintf(list, "%zu %d %d\n", w, output.recorder[i].frequency_hz,
                   output.recorder[i].duration_ms);
  }
  return std::fclose(list) == 0 ? 0 : 2;
}

std::vector<Listed> read_list(const char* path) {
  std::vector<Listed> list;
  std::FILE* file = std::fopen(path, "r");
  if (!file) return list;
  Listed entry{};
  while (std::fscanf(file, "%d %d %d", &entry.wait, &entry.tone.frequency_hz,
                     &entry.tone.duration_ms) == 3)
    list.push_back(entry);
  std::fclose(file);
  return list;
}

// ------------------------------------------------------------------ wav ---

int write_wav(const char* list_path, const char* wav_path) {
  std::vector<Listed> list = read_list(list_path);
  static ToneTimeline timeline;  // large: not on the stack
  int64_t total = 0;
  for (const Listed& entry : list) total += entry.tone.duration_ms * kFramesPerMs;
  std::vector<int16_t> samples(static_cast<size_t>(total));
  int64_t at = 0;
  for (const Listed& entry : list) {
    long frames = entry.tone.duration_ms * kFramesPerMs;
    if (entry.tone.frequency_hz > 0) timeline.place(entry.tone.frequency_hz, at, frames);
    timeline.render(at, frames, samples.data() + at);
    at += frames;
    timeline.forget(at);
  }
  auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  std::string header = "RIFF" + u32(36 + bytes) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
                       u32(48000) + u32(96000) + u16(2) + u16(16) + "data" + u32(bytes);
  std::ofstream wav(wav_path, std::ios::binary);
  wav.write(header.data(), static_cast<std::streamsize>(header.size()));
  wav.write(reinterpret_cast<const char*>(samples.data()), bytes);
  return wav ? 0 : 2;
}

// -------------------------------------------------------------- analyse ---

// A stretch of sound between two silences or fade notches.
struct Piece {
  long begin, end;  // samples
  double frequency_hz;
  bool faded_in;  // false: it continues a tone that broke off
};

// Sound is anything louder than this; a millisecond below it is silence.
constexpr int kQuiet = 16;
constexpr long kSilence = kFramesPerMs;
// The longest break inside a tone: a stall of the machine or of the program.
constexpr long kLongestBreak = 250 * kFramesPerMs;

// Whether a piece heard at `heard_hz` is at the pitch `hz`: within 3 %.
bool same_pitch(double heard_hz, double hz) { return std::abs(heard_hz - hz) <= 0.03 * hz; }

std::vector<int16_t> read_samples(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// The pitch from a line fit through the upward zero crossings.
double pitch_of(const std::vector<int16_t>& x, long begin, long end) {
  std::vector<double> crossings;
  for (long i = begin + 1; i < end; ++i)
    if (x[i - 1] < 0 && x[i] >= 0)
      crossings.push_back(i - 1 + double(-x[i - 1]) / double(x[i] - x[i - 1]));
  size_t n = crossings.size();
  if (n < 3) return 0;
  double mean_k = (n - 1) / 2.0, mean_t = 0;
  for (double t : crossings) mean_t += t;
  mean_t /= n;
  double num = 0, den = 0;
  for (size_t k = 0; k < n; ++k) {
    num += (k - mean_k) * (crossings[k] - mean_t);
    den += (k - mean_k) * (k - mean_k);
  }
  return kRate * den / num;
}

std::vector<Piece> cut_into_pieces(const std::vector<int16_t>& x) {
  long n = static_cast<long>(x.size());
  // The loudness around each sample: the largest |x| within half a
  // millisecond either side.
  std::vector<int> level(x.size());
  constexpr long kHalf = kFramesPerMs / 2;
  for (long i = 0; i < n; ++i) {
    int largest = 0;
    for (long j = std::max(0L, i - kHalf); j < std::min(n, i + kHalf + 1); ++j)
      largest = std::max(largest, std::abs(int(x[j])));
    level[i] = largest;
  }
  std::vector<Piece> pieces;
  for (long i = 0; i < n;) {
    if (std::abs(int(x[i])) <= kQuiet) {
      ++i;
      continue;
    }
    // A sounding run: up to a millisecond of quiet.
    long begin = i, end = i + 1, quiet = 0;
    for (long j = i + 1; j < n && quiet < kSilence; ++j) {
      if (std::abs(int(x[j])) > kQuiet) {
        end = j + 1;
        quiet = 0;
      } else {
        ++quiet;
      }
    }
    i = end + quiet;
    int loud = *std::max_element(level.begin() + begin, level.begin() + end);
    // Fade notches: where two tones join, the loudness dips to a fraction of
    // the tone's for a moment; the split goes at the quietest sample.
    std::vector<long> cuts = {begin};
    for (long j = begin; j < end; ++j) {
      if (level[j] >= loud / 6) continue;
      long dip_end = j;
      while (dip_end < end && level[dip_end] < loud / 6) ++dip_end;
      if (j > begin + kFramesPerMs && dip_end < end - kFramesPerMs) {
        long quietest = j;
        for (long k = j; k < dip_end; ++k)
          if (std::abs(int(x[k])) + level[k] < std::abs(int(x[quietest])) + level[quietest])
            quietest = k;
        cuts.push_back(quietest);
      }
      j = dip_end;
    }
    cuts.push_back(end);
    for (size_t c = 0; c + 1 < cuts.size(); ++c) {
      Piece piece{cuts[c], cuts[c + 1], 0, true};
      piece.frequency_hz = pitch_of(x, piece.begin, piece.end);
      // A tone rises from silence over its fade; a piece that starts loud
      // continues a tone that was cut.
      int first = 0;
      for (long j = piece.begin; j < std::min(piece.end, piece.begin + kFramesPerMs / 4); ++j)
        first = std::max(first, std::abs(int(x[j])));
      piece.faded_in = first < loud / 4;
      pieces.push_back(piece);
    }
  }
  return pieces;
}

// The recording's samples on the clock of the stamps. A read can only come
// late, never early, so each read that holds a sample bounds when it arrived:
// the read's time less the samples read after it. The earliest of those
// bounds from the reads that follow a sample closely places it. Only reads
// near it count: a server that stood still, or changed the size of the
// lumps it records in (PipeWire's quantum, as a stream joins), shifts its
// samples against the clock from then on, and reads from long before or
// after would place them by another lump's size.
class CaptureClock {
 public:
  explicit CaptureClock(const char* stamps_path) {
    std::FILE* file = std::fopen(stamps_path, "r");
    double seconds = 0, bytes = 0;
    while (file && std::fscanf(file, "%lf %lf", &seconds, &bytes) == 2)
      reads_.push_back({seconds, bytes / 2});
    if (file) std::fclose(file);
  }

  bool known() const { return !reads_.empty(); }

  // The seconds at which `sample` reached the recorder; NaN without reads.
  double seconds_at(double sample) const {
    if (reads_.empty()) return NAN;
    // The first read that holds it (the last read, for a sample after it),
    // and the reads that follow that one closely.
    auto read = std::upper_bound(reads_.begin(), reads_.end(), sample,
                                 [](double s, const Read& r) { return s < r.samples; });
    if (read == reads_.end()) --read;
    double best = read->seconds - (read->samples - sample) / kRate;
    for (++read; read != reads_.end() && read->samples <= sample + kNearSamples; ++read)
      best = std::min(best, read->seconds - (read->samples - sample) / kRate);
    return best;
  }

 private:
  static constexpr double kNearSamples = kRate / 4;
  struct Read {
    double seconds, samples;  // when, and how many samples had been read by then
  };
  std::vector<Read> reads_;
};

// The start of each wait, from the screen's arrivals: the last arrival
// before each stretch without output that lasts half the shortest wait or
// more. The pieces of one screen come out within a millisecond of each
// other, but a stall of the machine between two of them can part them by
// tens.
std::vector<double> wait_starts_on_screen(const char* stamps_path, double shortest_wait_s) {
  std::vector<double> arrivals, starts;
  std::FILE* file = std::fopen(stamps_path, "r");
  double seconds = 0;
  while (file && std::fscanf(file, "%lf", &seconds) == 1) arrivals.push_back(seconds);
  if (file) std::fclose(file);
  for (size_t i = 0; i + 1 < arrivals.size(); ++i)
    if (arrivals[i + 1] - arrivals[i] >= shortest_wait_s / 2) starts.push_back(arrivals[i]);
  return starts;
}

struct Expected {
  int wait;
  Tone tone;
  long at_ms;  // from the start of the run's first wait, on the pacing clock
};

// The stops of the program: when each began and ended, in seconds.
struct Stop {
  double from, to;
};

std::vector<Stop> read_stops(const char* path) {
  std::vector<Stop> stops;
  if (!path) return stops;
  std::ifstream in(path);
  double from, length;
  while (in >> from >> length) stops.push_back({from, from + length});
  return stops;
}

// The spans the recorder missed, from its "missed SECONDS FRAMES" lines
// (other lines are its other figures).
std::vector<Stop> read_blind_spans(const char* path) {
  std::vector<Stop> spans;
  if (!path) return spans;
  std::ifstream in(path);
  double from, frames;
  for (std::string line; std::getline(in, line);)
    if (std::sscanf(line.c_str(), "missed %lf %lf", &from, &frames) == 2)
      spans.push_back({from, from + frames / kRate});
  return spans;
}

// A stop reaches the device at its next quantum: PipeWire's longest at the
// program's own latency is 1024 frames (21 ms).
constexpr double kStopReachesS = 0.025;

int analyse(int argc, char** argv, bool late_texts, const char* stops_path,
            const char* blind_path) {
  const std::vector<Stop> stops = read_stops(stops_path);
  const std::vector<Stop> blind = read_blind_spans(blind_path);
  std::vector<Listed> list = read_list(argv[0]);
  std::vector<int16_t> x = read_samples(argv[1]);
  const CaptureClock capture_clock(argv[2]);
  long from_ms = argc > 4 ? std::atol(argv[4]) : 0;

  std::vector<Expected> expected;
  std::vector<long> wait_at_ms;
  long at_ms = 0;
  for (const Listed& entry : list) {
    if (entry.wait >= static_cast<int>(wait_at_ms.size())) wait_at_ms.push_back(at_ms);
    if (entry.tone.frequency_hz > 0) expected.push_back({entry.wait, entry.tone, at_ms});
    at_ms += entry.tone.duration_ms;
  }
  long nominal_ms = at_ms;
  long shortest_wait_ms = nominal_ms;
  for (size_t w = 0; w < wait_at_ms.size(); ++w)
    shortest_wait_ms =
        std::min(shortest_wait_ms,
                 (w + 1 < wait_at_ms.size() ? wait_at_ms[w + 1] : nominal_ms) - wait_at_ms[w]);
  std::vector<double> screen_waits = wait_starts_on_screen(argv[3], shortest_wait_ms / 1000.0);
  if (!screen_waits.empty() && screen_waits.size() != wait_at_ms.size())
    std::fprintf(stderr, "the screen shows %zu waits, the run has %zu: no lags\n",
                 screen_waits.size(), wait_at_ms.size());

  // Pieces that start without a fade continue the tone before them, when
  // they follow it within a stall's length at its pitch: one tone, broken
  // inside, whose pitch is that of its pieces (the silence of a break has
  // none). One at another pitch is the next tone, heard without its start
  // (a stall took it): broken too.
  std::vector<Piece> raw = cut_into_pieces(x);
  struct Heard {
    Piece piece;
    int breaks;
    double pitched_frames;
  };
  std::vector<Heard> heard;
  for (const Piece& piece : raw) {
    double pitched = piece.frequency_hz > 0 ? double(piece.end - piece.begin) : 0;
    bool after_a_break =
        !heard.empty() && !piece.faded_in && piece.begin - heard.back().piece.end <= kLongestBreak;
    double before_hz = after_a_break ? heard.back().piece.frequency_hz : 0;
    if (after_a_break &&
        (pitched == 0 || before_hz == 0 || same_pitch(piece.frequency_hz, before_hz))) {
      Heard& tone = heard.back();
      tone.piece.end = piece.end;
      ++tone.breaks;
      if (pitched > 0)
        tone.piece.frequency_hz =
            (tone.piece.frequency_hz * tone.pitched_frames + piece.frequency_hz * pitched) /
            (tone.pitched_frames + pitched);
      tone.pitched_frames += pitched;
      continue;
    }
    heard.push_back({piece, after_a_break ? 1 : 0, pitched});
  }

  // Heard and expected tones matched in order by pitch (within 3 %), the
  // longest such matching. Where the screen's stamps place the run on the
  // clock, a tone is matched only with a piece heard within a second and a
  // half of its time: no stream is held back longer (a stopped or restarted
  // server's is less), and the melody's phrases repeat, so pitch alone could
  // pair a piece with a tone a phrase away, and leave the tone it is missing.
  const bool screen_whole = screen_waits.size() == wait_at_ms.size();
  const bool screen_matches = screen_whole && capture_clock.known();
  auto can_match = [&](const Heard& h, const Expected& tone) {
    int expected_hz = tone.tone.frequency_hz;
    if (!same_pitch(h.piece.frequency_hz, expected_hz)) return false;
    if (!screen_matches) return true;
    // Counted from its own wait's text: a text that came late (a stop, a
    // player who took his time) brings its tones as late.
    double heard_s = capture_clock.seconds_at(h.piece.begin);
    double due_s = screen_waits[tone.wait] + (tone.at_ms - wait_at_ms[tone.wait]) / 1000.0;
    return std::abs(heard_s - due_s) <= 1.5;
  };
  size_t e_count = expected.size(), h_count = heard.size();
  std::vector<std::vector<int>> best(e_count + 1, std::vector<int>(h_count + 1, 0));
  for (size_t e = e_count; e-- > 0;)
    for (size_t h = h_count; h-- > 0;)
      best[e][h] = std::max({best[e + 1][h], best[e][h + 1],
                             can_match(heard[h], expected[e]) ? best[e + 1][h + 1] + 1 : 0});
  std::vector<int> match(e_count, -1);
  for (size_t e = 0, h = 0; e < e_count && h < h_count;) {
    if (can_match(heard[h], expected[e]) && best[e][h] == best[e + 1][h + 1] + 1) {
      match[e] = static_cast<int>(h);
      ++e;
      ++h;
    } else if (best[e + 1][h] >= best[e][h + 1]) {
      ++e;
    } else {
      ++h;
    }
  }

  int found = 0, missing = 0, broken = 0, checked = 0, holes = 0, unrecorded = 0;
  bool last_stopped = false;  // the tone heard before was heard during a stop
  double worst_pitch = 0, worst_length = 0;
  std::vector<double> lags;    // ms, each wait's first tone after its text
  std::vector<double> drifts;  // ms, onset against the first tone's, minus nominal
  long first_heard = -1, first_at = 0;
  // Where onsets count from: the first tone heard, or with --late-texts the
  // first heard of their own wait (the waits keep in step by their lags).
  int onsets_wait = -1;
  long onsets_from = 0, onsets_at = 0;
  // How late each wait's text came out, against the first text and the
  // waits' nominal times.
  auto text_late_ms = [&](int wait) {
    return (screen_waits[wait] - screen_waits[0]) * 1000 - double(wait_at_ms[wait] - wait_at_ms[0]);
  };
  for (size_t e = 0; e < e_count; ++e) {
    const Expected& tone = expected[e];
    bool excused = tone.at_ms < from_ms;
    if (!excused) ++checked;
    if (match[e] < 0) {
      last_stopped = false;
      if (!excused) ++missing;
      std::fprintf(stderr, "%4zu wait %2d at %6ld ms  %4d Hz %3d ms  missing\n", e, tone.wait,
                   tone.at_ms, tone.tone.frequency_hz, tone.tone.duration_ms);
      continue;
    }
    ++found;
    const Heard& h = heard[match[e]];
    const double length_ms = double(h.piece.end - h.piece.begin) / kFramesPerMs;
    // A tone cut off (a stall took its end) is broken too, where no piece of
    // it follows.
    const bool off_length = std::abs(length_ms - tone.tone.duration_ms) > 3;
    // Heard, whole or not, while a stop of the program lasted; or in part
    // where the recorder missed it.
    bool stopped = false, unseen = false;
    if (capture_clock.known()) {
      const double from_s = capture_clock.seconds_at(h.piece.begin);
      const double to_s = from_s + std::max(length_ms, double(tone.tone.duration_ms)) / 1000;
      // Whether the tone meets one of `spans`, reaching `before` ahead of it
      // and a quantum after it.
      auto meets = [&](const std::vector<Stop>& spans, double before) {
        return std::any_of(spans.begin(), spans.end(), [&](const Stop& span) {
          return from_s < span.to + kStopReachesS && to_s > span.from - before;
        });
      };
      stopped = meets(stops, 0);
      unseen = meets(blind, kStopReachesS);
    }
    std::fprintf(
        stderr,
        "%4zu wait %2d at %6ld ms  %4d Hz %3d ms  heard at %9.2f ms: %8.2f Hz %7.2f ms%s%s\n", e,
        tone.wait, tone.at_ms, tone.tone.frequency_hz, tone.tone.duration_ms,
        double(h.piece.begin) / kFramesPerMs, h.piece.frequency_hz, length_ms,
        h.breaks     ? ", broken"
        : off_length ? ", off length"
                     : "",
        stopped  ? ", a stop overlaps it"
        : unseen ? ", the recorder missed part of it"
                 : "");
    // A tone the recording missed in part is judged as one a stop overlaps,
    // but for its onset.
    unrecorded += unseen && !excused;
    stopped = stopped || unseen;
    const bool previous_stopped = std::exchange(last_stopped, stopped);
    if (excused) continue;
    broken += !stopped && (h.breaks > 0 || off_length);
    // Two tones that follow each other on the clock must be heard joined:
    // silence between them is a hole. With --late-texts, a wait whose text
    // came out late sounds as much later: the hole before it is the stop's.
    if (e > 0 && match[e - 1] >= 0 &&
        expected[e - 1].at_ms + expected[e - 1].tone.duration_ms == tone.at_ms &&
        h.piece.begin - heard[match[e - 1]].piece.end > kFramesPerMs) {
      double hole_ms = double(h.piece.begin - heard[match[e - 1]].piece.end) / kFramesPerMs;
      bool text_held_up =
          late_texts && screen_whole && tone.wait != expected[e - 1].wait &&
          hole_ms <= text_late_ms(tone.wait) - text_late_ms(expected[e - 1].wait) + 3;
      holes += !text_held_up && !stopped && !previous_stopped;
      std::fprintf(stderr, "     a hole of %.2f ms before it%s\n", hole_ms,
                   text_held_up ? ", its text as late" : "");
    }
    worst_pitch =
        std::max(worst_pitch, std::abs(h.piece.frequency_hz / tone.tone.frequency_hz - 1));
    if (!stopped)
      worst_length = std::max(worst_length, std::abs(length_ms - tone.tone.duration_ms));
    if (first_heard < 0) {
      first_heard = h.piece.begin;
      first_at = tone.at_ms;
    }
    if (onsets_wait < 0 || (late_texts && tone.wait != onsets_wait)) {
      onsets_wait = tone.wait;
      onsets_from = h.piece.begin;
      onsets_at = tone.at_ms;
    }
    drifts.push_back(double(h.piece.begin - onsets_from) / kFramesPerMs -
                     double(tone.at_ms - onsets_at));
    if (screen_matches && tone.at_ms == wait_at_ms[tone.wait]) {
      double text = screen_waits[tone.wait];
      lags.push_back((capture_clock.seconds_at(h.piece.begin) - text) * 1000);
      std::fprintf(stderr, "     %.2f ms after its text\n", lags.back());
    }
  }
  // A piece heard where no tone was placed; excused, as a tone is, before
  // FROM_MS on the run's time (counted from the first tone checked).
  int extra = 0;
  for (size_t h = 0; h < h_count; ++h) {
    if (std::find(match.begin(), match.end(), static_cast<int>(h)) != match.end()) continue;
    bool excused = first_heard >= 0 &&
                   first_at + (heard[h].piece.begin - first_heard) / kFramesPerMs < from_ms;
    extra += !excused;
    std::fprintf(stderr, "extra: heard at %9.2f ms: %8.2f Hz %7.2f ms%s\n",
                 double(heard[h].piece.begin) / kFramesPerMs, heard[h].piece.frequency_hz,
                 double(heard[h].piece.end - heard[h].piece.begin) / kFramesPerMs,
                 excused ? ", excused" : "");
  }

  auto spread_of = [](const std::vector<double>& v) {
    if (v.empty()) return 0.0;
    return *std::max_element(v.begin(), v.end()) - *std::min_element(v.begin(), v.end());
  };
  double lag_spread = spread_of(lags), drift_spread = spread_of(drifts);
  // The lag of a typical cue, and how far most lie from it: a stall of the
  // machine may push one out now and then.
  double lag_median = 0, lag_spread_but_one = 0;
  if (!lags.empty()) {
    std::vector<double> sorted = lags;
    std::sort(sorted.begin(), sorted.end());
    lag_median = sorted[sorted.size() / 2];
    if (sorted.size() > 2) {
      double without_low = sorted.back() - sorted[1];
      double without_high = sorted[sorted.size() - 2] - sorted.front();
      lag_spread_but_one = std::min(without_low, without_high);
    }
  }

  std::printf("tones_expected %zu\n", e_count);
  std::printf("tones_checked %d\n", checked);
  std::printf("tones_found %d\n", found);
  std::printf("tones_missing %d\n", missing);
  std::printf("pieces_extra %d\n", extra);
  std::printf("tones_broken %d\n", broken);
  if (!blind.empty()) std::printf("tones_the_recorder_missed_in_part %d\n", unrecorded);
  std::printf("joins_with_holes %d\n", holes);
  std::printf("worst_pitch_error_pct %.3f\n", worst_pitch * 100);
  std::printf("worst_length_error_ms %.2f\n", worst_length);
  std::printf("onset_spread_ms %.2f\n", drift_spread);
  if (screen_matches && !lags.empty())
    std::printf("cue_lag_median_ms %.1f\ncue_lag_spread_ms %.1f\ncue_lag_spread_but_one_ms %.1f\n",
                lag_median, lag_spread, lag_spread_but_one);
  else
    std::printf("cue_lag_median_ms n/a\ncue_lag_spread_ms n/a\ncue_lag_spread_but_one_ms n/a\n");
  std::printf("nominal_ms %ld\n", nominal_ms);
  // Faults in time: broken tones, holes at joins, and onsets more than 3 ms
  // from where the first tone puts them (where a slow server is allowed its
  // first seconds, catching up after them is not a fault).
  double worst_onset = 0;
  for (double drift : drifts) worst_onset = std::max(worst_onset, std::abs(drift));
  std::printf("worst_onset_error_ms %.2f\n", worst_onset);
  // With --late-texts the waits keep in step by their lags instead: within
  // 5 ms of each other, but for one that a stop may push out.
  // A stop shifts every later onset of a player whose queue stops with it.
  int faults = broken + holes + (from_ms == 0 && stops.empty() && worst_onset > 3) +
               (late_texts && lag_spread_but_one > 5);
  std::printf("faults %d\n", faults);

  bool whole = missing == 0 && faults == 0 && worst_pitch <= 0.01 && worst_length <= 3 &&
               (from_ms > 0 || extra == 0);
  return whole ? 0 : 1;
}

int last_sound(const char* capture_path, const char* stamps_path) {
  std::vector<int16_t> x = read_samples(capture_path);
  long last = static_cast<long>(x.size()) - 1;
  while (last >= 0 && std::abs(int(x[last])) <= kQuiet) --last;
  if (last < 0)
    std::printf("none\n");
  else
    std::printf("%.6f\n", CaptureClock(stamps_path).seconds_at(last + 1));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "tones") == 0) return list_tones(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "wav") == 0) return write_wav(argv[2], argv[3]);
  if (argc >= 3 && std::strcmp(argv[1], "analyse") == 0) {
    bool late_texts = false;
    const char* stops = nullptr;
    const char* blind = nullptr;
    int first = 2;
    for (; first < argc && std::strncmp(argv[first], "--", 2) == 0; ++first) {
      if (std::strcmp(argv[first], "--late-texts") == 0)
        late_texts = true;
      else if (std::strncmp(argv[first], "--stops=", 8) == 0)
        stops = argv[first] + 8;
      else if (std::strncmp(argv[first], "--blind=", 8) == 0)
        blind = argv[first] + 8;
      else
        break;
    }
    int count = argc - first;
    if (count >= 4) return analyse(count, argv + first, late_texts, stops, blind);
  }
  if (argc == 4 && std::strcmp(argv[1], "last-sound") == 0) return last_sound(argv[2], argv[3]);
  if (argc == 2 && std::strcmp(argv[1], "now") == 0) {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("%.6f\n", std::chrono::duration<double>(since).count());
    return 0;
  }
  std::fprintf(stderr,
               "usage: sound_check tones LIST < answers\n"
               "       sound_check wav LIST OUT.wav\n"
               "       sound_check analyse [--late-texts] [--stops=STOPS] [--blind=MISSED] "
               "LIST CAPTURE.raw CAPTURE.stamps SCREEN.stamps [FROM_MS]\n"
               "       sound_check last-sound CAPTURE.raw CAPTURE.stamps\n"
               "       sound_check now\n");
  return 2;
}
