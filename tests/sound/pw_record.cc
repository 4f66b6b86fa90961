// The route test's recorder on PipeWire (sound_recording.sh):
//
//   pw_record SINK CAPTURE.raw CAPTURE.stamps
//
// Records SINK's monitor through PipeWire's own stream, 16-bit mono at
// 48 kHz, until SIGINT or SIGTERM, then writes the samples to CAPTURE.raw and
// one stamp per quantum to CAPTURE.stamps, as sound_check reads them:
// "seconds bytes", the monotonic time at which the last sample so far
// reached the sink (the start of the graph's cycle that mixed it, as a
// PulseAudio sink's monitor has a sample when the sink renders it) and the
// bytes so far. A recorder that reads the server's queue (parec) can only
// stamp when a read came back: a bound that shifts by what the server keeps
// queued, which changes with the graph's quantum as streams come and go.
// The graph's own time for each cycle does not. A cycle the recorder missed
// is filled with silence, so that the stamps stay true, and reported on
// standard error at the end, one line "missed SECONDS FRAMES" each (when the
// missed frames reached the sink) and "missed_frames N" in all: a hole there
// is the recorder's, not the player's.
#include <pipewire/pipewire.h>
#include <spa/param/audio/format-utils.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRate = 48000;
// Room for the longest route's run, allocated before the recording starts:
// the data thread only copies.
constexpr long kMostFrames = 300L * kRate;
constexpr long kMostCycles = 300L * kRate / 64;

struct Cycle {
  int64_t mixed_ns;  // when its samples reached the sink
  long frames;       // the frames recorded so far
};
struct Miss {
  int64_t from_ns;  // when the first frame missed reached the sink
  long frames;
};

struct Recorder {
  pw_main_loop* main_loop = nullptr;
  pw_stream* stream = nullptr;
  std::atomic<spa_io_position*> position{nullptr};
  std::vector<int16_t> samples;
  std::vector<Cycle> cycles;
  std::vector<Miss> misses;
  long frames = 0, missed = 0;
  uint64_t next_position = 0;  // the graph's position of the next cycle; 0: none yet
  bool full = false;
};

void append_silence(Recorder& r, long count) {
  count = std::min(count, kMostFrames - r.frames);
  std::fill(r.samples.begin() + r.frames, r.samples.begin() + r.frames + count, int16_t{0});
  r.frames += count;
}

// On the data thread, once a cycle: the cycle's samples, and its stamp.
void on_process(void* data) {
  auto& r = *static_cast<Recorder*>(data);
  pw_buffer* buffer = pw_stream_dequeue_buffer(r.stream);
  if (!buffer) return;
  const spa_io_position* position = r.position.load(std::memory_order_acquire);
  spa_data& d = buffer->buffer->datas[0];
  if (position && position->clock.rate.denom == uint32_t(kRate) && d.data && d.chunk && !r.full) {
    const spa_io_clock& clock = position->clock;
    const auto* in = static_cast<const int16_t*>(SPA_PTROFF(d.data, d.chunk->offset, void));
    const long count = static_cast<long>(d.chunk->size / sizeof(int16_t));
    // The graph moved on by more than a cycle since the last: the recorder
    // missed the cycles between.
    if (r.next_position != 0 && clock.position > r.next_position) {
      const long missed = static_cast<long>(clock.position - r.next_position);
      r.missed += missed;
      if (r.misses.size() < r.misses.capacity())
        r.misses.push_back(
            {static_cast<int64_t>(clock.nsec) - int64_t{missed} * 1'000'000'000 / kRate, missed});
      append_silence(r, missed);
    }
    r.next_position = clock.position + clock.duration;
    const long copied = std::min(count, kMostFrames - r.frames);
    std::copy(in, in + copied, r.samples.begin() + r.frames);
    r.frames += copied;
    if (r.cycles.size() < size_t(kMostCycles))
      r.cycles.push_back({static_cast<int64_t>(clock.nsec), r.frames});
    r.full = r.frames == kMostFrames || r.cycles.size() == size_t(kMostCycles);
  }
  pw_stream_queue_buffer(r.stream, buffer);
}

void on_io_changed(void* data, uint32_t id, void* area, uint32_t) {
  if (id == SPA_IO_Position)
    static_cast<Recorder*>(data)->position.store(static_cast<spa_io_position*>(area),
                                                 std::memory_order_release);
}

void on_signal(void* data, int) { pw_main_loop_quit(static_cast<Recorder*>(data)->main_loop); }

bool save(const Recorder& r, const char* raw_path, const char* stamps_path) {
  std::FILE* raw = std::fopen(raw_path, "wb");
  std::FILE* stamps = std::fopen(stamps_path, "w");
  bool ok =
      raw && stamps &&
      std::fwrite(r.samples.data(), sizeof(int16_t), size_t(r.frames), raw) == size_t(r.frames);
  for (const Cycle& cycle : r.cycles)
    ok = ok && std::fprintf(stamps, "%.6f %ld\n", double(cycle.mixed_ns) / 1e9,
                            cycle.frames * long(sizeof(int16_t))) > 0;
  if (raw) ok = std::fclose(raw) == 0 && ok;
  if (stamps) ok = std::fclose(stamps) == 0 && ok;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: pw_record SINK CAPTURE.raw CAPTURE.stamps\n");
    return 2;
  }
  pw_init(&argc, &argv);
  static Recorder r;
  r.samples.resize(size_t(kMostFrames));
  r.cycles.reserve(size_t(kMostCycles));
  r.misses.reserve(1000);
  r.main_loop = pw_main_loop_new(nullptr);
  pw_loop* loop = pw_main_loop_get_loop(r.main_loop);
  // The loop's own methods, called directly: PipeWire's macros for them are
  // GNU C (statement expressions).
  const auto& utils = *static_cast<const spa_loop_utils_methods*>(loop->utils->iface.cb.funcs);
  for (int signal : {SIGINT, SIGTERM})
    utils.add_signal(loop->utils->iface.cb.data, signal, on_signal, &r);
  // The real-time configuration: the data thread at the priority the
  // program's and the server's own clients have, so that it misses no more
  // cycles than they do.
  pw_context* context =
      pw_context_new(loop, pw_properties_new(PW_KEY_CONFIG_NAME, "client-rt.conf", nullptr), 0);
  pw_core* core = context ? pw_context_connect(context, nullptr, 0) : nullptr;
  if (!core) {
    std::fprintf(stderr, "pw_record: no PipeWire server\n");
    return 1;
  }
  // A long latency of its own, so that the graph runs at the player's
  // quantum, not the recorder's.
  r.stream =
      pw_stream_new(core, "route recorder",
                    pw_properties_new(PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, "Capture",
                                      PW_KEY_TARGET_OBJECT, argv[1], PW_KEY_STREAM_CAPTURE_SINK,
                                      "true", PW_KEY_NODE_LATENCY, "4800/48000", nullptr));
  pw_stream_events events = {};
  events.version = PW_VERSION_STREAM_EVENTS;
  events.process = on_process;
  events.io_changed = on_io_changed;
  spa_hook listener = {};
  pw_stream_add_listener(r.stream, &listener, &events, &r);
  uint8_t pod_storage[256];
  spa_pod_builder builder = {};
  builder.data = pod_storage;
  builder.size = sizeof pod_storage;
  spa_audio_info_raw format = {};
  format.format = SPA_AUDIO_FORMAT_S16;
  format.rate = kRate;
  format.channels = 1;
  format.position[0] = SPA_AUDIO_CHANNEL_MONO;
  const spa_pod* params[] = {spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &format)};
  if (pw_stream_connect(
          r.stream, PW_DIRECTION_INPUT, PW_ID_ANY,
          static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS |
                                       PW_STREAM_FLAG_RT_PROCESS),
          params, 1) != 0) {
    std::fprintf(stderr, "pw_record: cannot connect to %s\n", argv[1]);
    return 1;
  }
  pw_main_loop_run(r.main_loop);
  pw_stream_disconnect(r.stream);  // the data thread is done with the recording
  for (const Miss& miss : r.misses)
    std::fprintf(stderr, "missed %.6f %ld\n", double(miss.from_ns) / 1e9, miss.frames);
  std::fprintf(stderr, "missed_frames %ld%s\n", r.missed, r.full ? " (recording full)" : "");
  return save(r, argv[2], argv[3]) ? 0 : 1;
}
