// The sound device through PipeWire's own stream, where a PipeWire server
// answers (with or without its PulseAudio server).
//
// The stream's queue lives in the program, in a ring that PipeWire's data
// thread empties a quantum at a time as the graph plays. The graph does not
// wait for a program that was stopped: it plays on without the stream, and
// when the data thread runs again it drops what the graph played meanwhile
// (the graph's position says how much), as a server that holds the queue
// would have played it. A tone that sounded during the stop is broken, but
// every later one is heard in step with its text. A stall of the whole
// machine stops the graph too, which then plays nothing without the stream:
// nothing is dropped for it. The time a server takes to begin a started
// stream is not dropped but told to the player (started_late()), which sets
// it right in a silence; until then the stream says it has not begun
// (awaiting_start()).
//
// libpipewire is loaded at run time: where it is missing the program starts
// all the same and plays through ALSA. Its main loop is not a thread of its
// own but runs in the player's rounds, on the player's thread, a turn
// without waiting every few rounds; only the data thread wakes at every
// quantum, as in any PipeWire client.
#include <dlfcn.h>
#include <pipewire/pipewire.h>
#include <spa/param/audio/format-utils.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <type_traits>
#include <utility>

#include "sound/backends/pipewire/frame_ring.h"
#include "sound/backends/server_library.h"
#include "sound/device.h"
#include "sound/tone_timeline.h"

namespace sound_device {

namespace {

// The functions of libpipewire used here, looked up once.
struct Libpipewire {
  decltype(&pw_init) init;
  decltype(&pw_log_set_level) log_set_level;
  decltype(&pw_loop_new) loop_new;
  decltype(&pw_loop_destroy) loop_destroy;
  decltype(&pw_properties_new) properties_new;
  decltype(&pw_stream_new) stream_new;
  decltype(&pw_stream_add_listener) stream_add_listener;
  decltype(&pw_stream_connect) stream_connect;
  decltype(&pw_stream_get_state) stream_get_state;
  decltype(&pw_stream_dequeue_buffer) stream_dequeue_buffer;
  decltype(&pw_stream_queue_buffer) stream_queue_buffer;
  decltype(&pw_stream_destroy) stream_destroy;
  decltype(&pw_context_new) context_new;
  decltype(&pw_context_connect) context_connect;
  decltype(&pw_context_destroy) context_destroy;
  decltype(&pw_core_disconnect) core_disconnect;
  decltype(&pw_proxy_destroy) proxy_destroy;
  // pw_buffer::requested, the frames a quantum asks for, is there from
  // libpipewire 0.3.49 on; an older library's pw_buffer ends before it.
  bool buffer_has_requested;
};

// libpipewire, initialised and quiet (its warnings would print over the
// game's screens), or nullptr where it is not installed (tried once).
const Libpipewire* libpipewire() {
  static Libpipewire pw;
  static const bool loaded = [] {
    void* library = dlopen("libpipewire-0.3.so.0", RTLD_NOW | RTLD_LOCAL);
    decltype(&pw_get_library_version) library_version = nullptr;
    if (!library || !look_up(library, "pw_get_library_version", library_version) ||
        !look_up(library, "pw_init", pw.init) ||
        !look_up(library, "pw_log_set_level", pw.log_set_level) ||
        !look_up(library, "pw_loop_new", pw.loop_new) ||
        !look_up(library, "pw_loop_destroy", pw.loop_destroy) ||
        !look_up(library, "pw_properties_new", pw.properties_new) ||
        !look_up(library, "pw_stream_new", pw.stream_new) ||
        !look_up(library, "pw_stream_add_listener", pw.stream_add_listener) ||
        !look_up(library, "pw_stream_connect", pw.stream_connect) ||
        !look_up(library, "pw_stream_get_state", pw.stream_get_state) ||
        !look_up(library, "pw_stream_dequeue_buffer", pw.stream_dequeue_buffer) ||
        !look_up(library, "pw_stream_queue_buffer", pw.stream_queue_buffer) ||
        !look_up(library, "pw_stream_destroy", pw.stream_destroy) ||
        !look_up(library, "pw_context_new", pw.context_new) ||
        !look_up(library, "pw_context_connect", pw.context_connect) ||
        !look_up(library, "pw_context_destroy", pw.context_destroy) ||
        !look_up(library, "pw_core_disconnect", pw.core_disconnect) ||
        !look_up(library, "pw_proxy_destroy", pw.proxy_destroy))
      return false;
    pw.buffer_has_requested = version_at_least(library_version(), 0, 3, 49);
    pw.init(nullptr, nullptr);
    pw.log_set_level(SPA_LOG_LEVEL_NONE);
    return true;
  }();
  return loaded ? &pw : nullptr;
}

// Whether a server may answer: the socket PIPEWIRE_REMOTE names, or the
// default one in the runtime directory. Where none is, libpipewire is not
// loaded at all.
bool a_server_may_answer() {
  const char* name = std::getenv("PIPEWIRE_REMOTE");
  if (!name || !*name) name = "pipewire-0";
  char path[512];
  if (name[0] != '/') {
    const char* runtime = std::getenv("PIPEWIRE_RUNTIME_DIR");
    if (!runtime) runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime ||
        std::snprintf(path, sizeof path, "%s/%s", runtime, name) >= static_cast<int>(sizeof path))
      return false;
    name = path;
  }
  return is_socket(name);
}

constexpr long kFrameBytes = sizeof(int16_t);
// The ring must hold a whole quantum when the graph asks for it, also when
// the player's round that tops it up comes a little late.
constexpr long kRoundFrames = 5 * ToneTimeline::kFramesPerMs;
// How often the player's rounds turn the main loop.
constexpr int64_t kTurnEveryNs = 20'000'000;
// A jump of the graph's position by more seconds than this is a new
// driver's count (the output changed), not time it went without the stream.
constexpr int64_t kMostMissedSeconds = 10;
// A stream's first quantum comes this much after its start without its
// having missed anything: the graph's timer wakes late.
constexpr int64_t kStartJitterNs = 3'000'000;

// The clock of PipeWire's graph.
int64_t monotonic_ns() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// The loop's control, called directly: PipeWire's own macros for it are
// GNU C (statement expressions).
const spa_loop_control_methods& control_of(pw_loop* loop) {
  return *static_cast<const spa_loop_control_methods*>(loop->control->iface.cb.funcs);
}
void enter_loop(pw_loop* loop) { control_of(loop).enter(loop->control->iface.cb.data); }
void leave_loop(pw_loop* loop) { control_of(loop).leave(loop->control->iface.cb.data); }
// One turn: what is due, after waiting for it up to `timeout_ms`.
void turn_loop(pw_loop* loop, int timeout_ms) {
  control_of(loop).iterate(loop->control->iface.cb.data, timeout_ms);
}

// The methods of the server's core and registry objects, called directly for
// the same reason.
template <typename Methods, typename Object>
const Methods& methods_of(Object* object) {
  return *static_cast<const Methods*>(reinterpret_cast<spa_interface*>(object)->cb.funcs);
}
template <typename Object>
void* data_of(Object* object) {
  return reinterpret_cast<spa_interface*>(object)->cb.data;
}

// Whether the server has an audio sink to play to, as its registry lists its
// objects. A PipeWire that serves screen capture alone, beside a PulseAudio
// that plays the sound, has none: a stream would be taken and never linked.
// The registry sends what the server has at once; the reply to a sync sent
// after asking for it marks the end of the list.
bool server_has_a_sink(const Libpipewire& pw, pw_core* core, pw_loop* loop) {
  struct Probe {
    bool sink = false, listed = false, failed = false;
    int sync = 0;
  } probe;
  pw_registry* registry =
      methods_of<pw_core_methods>(core).get_registry(data_of(core), PW_VERSION_REGISTRY, 0);
  if (registry) {
    pw_registry_events registry_events = {};
    registry_events.version = PW_VERSION_REGISTRY_EVENTS;
    registry_events.global = [](void* data, uint32_t, uint32_t, const char* type, uint32_t,
                                const spa_dict* props) {
      const char* media_class = props ? spa_dict_lookup(props, PW_KEY_MEDIA_CLASS) : nullptr;
      if (std::strcmp(type, PW_TYPE_INTERFACE_Node) == 0 && media_class &&
          std::strcmp(media_class, "Audio/Sink") == 0)
        static_cast<Probe*>(data)->sink = true;
    };
    pw_core_events core_events = {};
    core_events.version = PW_VERSION_CORE_EVENTS;
    core_events.done = [](void* data, uint32_t id, int seq) {
      auto* probe = static_cast<Probe*>(data);
      if (id == PW_ID_CORE && seq == probe->sync) probe->listed = true;
    };
    core_events.error = [](void* data, uint32_t id, int, int, const char*) {
      if (id == PW_ID_CORE) static_cast<Probe*>(data)->failed = true;
    };
    spa_hook registry_listener = {}, core_listener = {};
    methods_of<pw_registry_methods>(registry).add_listener(data_of(registry), &registry_listener,
                                                           &registry_events, &probe);
    methods_of<pw_core_methods>(core).add_listener(data_of(core), &core_listener, &core_events,
                                                   &probe);
    probe.sync = methods_of<pw_core_methods>(core).sync(data_of(core), PW_ID_CORE, 0);
    const auto until = std::chrono::steady_clock::now() + kConnectWait;
    while (!probe.listed && !probe.failed && !probe.sink) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          until - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      turn_loop(loop, static_cast<int>(left.count()));
    }
    spa_hook_remove(&core_listener);
    spa_hook_remove(&registry_listener);
    pw.proxy_destroy(reinterpret_cast<pw_proxy*>(registry));
  }
  return probe.sink;
}

long frames_in(int64_t ns) { return static_cast<long>(ToneTimeline::frames_in_ns(ns)); }

// `samples` of the graph's clock (which counts the graph's own rate) in the
// stream's frames.
long frames_of(const spa_io_clock& clock, int64_t samples) {
  return static_cast<long>(samples * ToneTimeline::kRate * clock.rate.num / clock.rate.denom);
}

class PipewireStream final : public Stream {
 public:
  bool open(const Libpipewire& pw, long buffer_frames, long period_frames);

  long capacity() override { return capacity_; }

  // A quantum at a time, the one the graph runs at: the program's own, or a
  // larger one that a device, another client or a power setting imposes.
  long least_queued() override {
    return std::max(quantum_, graph_quantum_.load(std::memory_order_relaxed)) + kRoundFrames;
  }

  long started_late() override { return late_start_.exchange(0, std::memory_order_acq_rel); }

  bool awaiting_start() override {
    return started_at_.load(std::memory_order_relaxed) != 0 &&
           !begun_.load(std::memory_order_acquire);
  }

  long room() override {
    // A turn of the main loop takes in a change of state (a server gone); a
    // few times a second is soon enough, and each turn is a system call.
    if (const int64_t now = monotonic_ns(); now - turned_at_ >= kTurnEveryNs) {
      turn_loop(loop_, 0);
      turned_at_ = now;
    }
    if (gone()) return -ENODEV;
    if (dry_in_epoch_.load(std::memory_order_acquire) == epoch_.load(std::memory_order_relaxed))
      return -EPIPE;
    return capacity_ - unheard();
  }

  long write(const int16_t* frames, long count) override {
    return ring_.write(frames, std::min(count, capacity_ - unheard()));
  }

  bool start() override {
    begun_.store(false, std::memory_order_relaxed);
    started_at_.store(monotonic_ns(), std::memory_order_release);
    return !gone();
  }

  // What the ring holds is dropped; the data thread plays silence until the
  // stream is started again.
  bool restart(long error) override {
    started_at_.store(0, std::memory_order_release);
    late_start_.store(0, std::memory_order_release);
    begun_.store(false, std::memory_order_relaxed);
    ring_.clear();
    epoch_.fetch_add(1, std::memory_order_release);  // a running dry before this is over
    return error != -ENODEV && !gone();
  }

  void close() override {
    started_at_.store(0, std::memory_order_release);
    if (stream_) pw_->stream_destroy(stream_);
    if (core_) pw_->core_disconnect(core_);
    if (context_) pw_->context_destroy(context_);
    leave_loop(loop_);
    pw_->loop_destroy(loop_);
  }

 private:
  long unheard() const;

  // A stream in error, disconnected, or paused for longer than a connect
  // wait: no sink plays it any more (the one it played to went away and no
  // other took its place), and another API may yet reach one.
  bool gone() {
    pw_stream_state state = pw_->stream_get_state(stream_, nullptr);
    if (state == PW_STREAM_STATE_ERROR || state == PW_STREAM_STATE_UNCONNECTED) return true;
    const int64_t now = monotonic_ns();
    if (state == PW_STREAM_STATE_STREAMING || unlinked_since_ == 0) {
      unlinked_since_ = state == PW_STREAM_STATE_STREAMING ? 0 : now;
      return false;
    }
    return now - unlinked_since_ >
           std::chrono::duration_cast<std::chrono::nanoseconds>(kConnectWait).count();
  }

  // On the data thread, once a quantum: the next quantum's frames from the
  // ring, silence where it has none.
  static void on_process(void* self) { static_cast<PipewireStream*>(self)->process(); }
  void process();
  long frames_missed(const spa_io_position* position, int64_t started_at, uint32_t epoch);

  static void on_io_changed(void* self, uint32_t id, void* area, uint32_t) {
    if (id == SPA_IO_Position)
      static_cast<PipewireStream*>(self)->position_.store(static_cast<spa_io_position*>(area),
                                                          std::memory_order_release);
  }

  const Libpipewire* pw_ = nullptr;
  pw_loop* loop_ = nullptr;
  pw_context* context_ = nullptr;
  pw_core* core_ = nullptr;
  pw_stream* stream_ = nullptr;
  spa_hook stream_listener_ = {};
  long capacity_ = 0;
  long quantum_ = 0;
  int64_t turned_at_ = 0;       // when the main loop last turned
  int64_t unlinked_since_ = 0;  // when the stream was last seen paused; 0: streaming
  pw_stream_events events_ = {};

  FrameRing ring_;
  // Set by the player's thread: when the stream was started, to be heard
  // from then on; 0 while it is not.
  std::atomic<int64_t> started_at_{0};
  // Counts the restarts; the data thread marks the one in which the ring
  // ran dry under a started stream.
  std::atomic<uint32_t> epoch_{1};
  std::atomic<uint32_t> dry_in_epoch_{0};
  // The graph's clock, as the server shares it; the data thread's own view
  // of it since the stream was started.
  std::atomic<spa_io_position*> position_{nullptr};
  // Set by the data thread at its first quantum: the server plays the stream.
  std::atomic<bool> processed_{false};
  // Set by the data thread at the first quantum of a started stream: how
  // late that came, and that it came.
  std::atomic<long> late_start_{0};
  std::atomic<bool> begun_{false};
  // The graph's quantum in the stream's frames, as the data thread last saw it.
  std::atomic<long> graph_quantum_{0};
  uint64_t next_position_ = 0;  // the graph's position where the next quantum is due
  uint32_t tracked_epoch_ = 0;  // the epoch of that figure; 0: none yet
  // What the data thread tells the player's thread of the last quantum:
  // when it began (in microseconds), and the frames it took from the ring.
  // They change together with what the ring holds, so they are read as one
  // (a sequence lock: the count is odd while the data thread changes them).
  std::atomic<uint32_t> cycle_sequence_{0};
  std::atomic<int64_t> cycle_began_us_{0};
  std::atomic<long> cycle_taken_{0};
};

// What is still to be heard of what was written: the ring, and what the
// last quantum took of it and has not played yet. The quantum plays from the
// start of its cycle on, so that this shrinks as the sound goes out, not a
// quantum at a time, and the player can judge the stream's distance from the
// clock finely.
long PipewireStream::unheard() const {
  for (;;) {
    const uint32_t sequence = cycle_sequence_.load(std::memory_order_acquire);
    const long queued = ring_.queued();
    const int64_t began_us = cycle_began_us_.load(std::memory_order_relaxed);
    const long taken = cycle_taken_.load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    if (sequence % 2 != 0 || cycle_sequence_.load(std::memory_order_relaxed) != sequence) continue;
    const long unplayed =
        std::clamp(taken - frames_in((monotonic_ns() / 1000 - began_us) * 1000), 0L, taken);
    return queued + unplayed;
  }
}

// The frames the graph went through without the stream since the last
// quantum: its position moves on by a quantum at each of its cycles, whether
// the stream took part in it or not. Before the first quantum of a started
// stream, the time from the start to it (beyond a timer's jitter) is what
// the stream missed.
long PipewireStream::frames_missed(const spa_io_position* position, int64_t started_at,
                                   uint32_t epoch) {
  if (!position || position->clock.rate.denom == 0) return 0;
  const spa_io_clock& clock = position->clock;
  const bool tracked = tracked_epoch_ == epoch;
  const auto missed = static_cast<int64_t>(clock.position - next_position_);
  tracked_epoch_ = epoch;
  next_position_ = clock.position + clock.duration;
  if (!tracked) {
    const int64_t late_ns = static_cast<int64_t>(clock.nsec) - started_at;
    return late_ns > kStartJitterNs && late_ns < kMostMissedSeconds * 1'000'000'000
               ? frames_in(late_ns)
               : 0;
  }
  if (missed <= 0 || missed * clock.rate.num > kMostMissedSeconds * clock.rate.denom) return 0;
  return frames_of(clock, missed);
}

// The graph's quantum in the stream's frames, 0 where the server has not
// said: its duration counts the graph's own rate.
long quantum_frames(const spa_io_position* position) {
  if (!position || position->clock.rate.denom == 0) return 0;
  return frames_of(position->clock, static_cast<int64_t>(position->clock.duration));
}

// What the graph went without the stream once it played is dropped from the
// ring at once: a tone that sounded while the program was stopped loses that
// much, and every tone after it is heard on time. A first quantum that came
// late drops nothing: the ring may already hold a tone (a run placed as the
// device woke from idle), which is heard whole, and the player sets the time
// right in the next silence (started_late()).
void PipewireStream::process() {
  pw_buffer* buffer = pw_->stream_dequeue_buffer(stream_);
  if (!buffer) return;
  processed_.store(true, std::memory_order_release);
  spa_data& data = buffer->buffer->datas[0];
  auto* out = static_cast<int16_t*>(data.data);
  long count = static_cast<long>(data.maxsize / kFrameBytes);
  const spa_io_position* position = position_.load(std::memory_order_acquire);
  const long quantum = quantum_frames(position);
  if (quantum > 0) graph_quantum_.store(quantum, std::memory_order_relaxed);
  if (pw_->buffer_has_requested && buffer->requested > 0)
    count = std::min(count, static_cast<long>(buffer->requested));
  else if (quantum > 0)
    count = std::min(count, quantum);
  const uint32_t epoch = epoch_.load(std::memory_order_acquire);
  const int64_t started_at = started_at_.load(std::memory_order_acquire);
  const uint32_t sequence = cycle_sequence_.load(std::memory_order_relaxed);
  cycle_sequence_.store(sequence + 1, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_release);
  long taken = 0;
  if (out && started_at != 0) {
    const bool first = tracked_epoch_ != epoch;
    long missed = frames_missed(position, started_at, epoch);
    if (first) {
      late_start_.store(std::exchange(missed, 0), std::memory_order_release);
      begun_.store(true, std::memory_order_release);
    }
    const bool ran_out = ring_.skip(missed) < missed;
    taken = ring_.read(out, count);
    if (ran_out || taken < count) dry_in_epoch_.store(epoch, std::memory_order_release);
    cycle_began_us_.store(
        (position ? static_cast<int64_t>(position->clock.nsec) : monotonic_ns()) / 1000,
        std::memory_order_relaxed);
  } else {
    tracked_epoch_ = 0;
  }
  cycle_taken_.store(taken, std::memory_order_relaxed);
  cycle_sequence_.store(sequence + 2, std::memory_order_release);
  if (out) std::fill(out + taken, out + count, int16_t{0});
  data.chunk->offset = 0;
  data.chunk->stride = kFrameBytes;
  data.chunk->size = out ? static_cast<uint32_t>(count * kFrameBytes) : 0;
  pw_->stream_queue_buffer(stream_, buffer);
}

// A stream of the player's format that the session manager links to the
// default output. It asks the graph for a quantum of a period, which sets
// how finely the ring is emptied, and so how far the sound trails its text.
// Each quantum also wakes the data thread, and the server with it: most of
// the program's processor time on PipeWire. A quantum of two periods halved
// that, but put the sound 10 ms further behind.
bool PipewireStream::open(const Libpipewire& pw, long buffer_frames, long period_frames) {
  pw_ = &pw;
  capacity_ = std::min(buffer_frames, FrameRing::kCapacity);
  loop_ = pw_->loop_new(nullptr);
  if (!loop_) return false;
  enter_loop(loop_);
  // The data thread runs at real-time priority where the system grants it,
  // as pw-cat's and the ALSA plugin's do: the client library's real-time
  // configuration loads the module that asks for it. A library without that
  // configuration (later ones fold it into the default) takes the default.
  for (const char* config : {"client-rt.conf", static_cast<const char*>(nullptr)}) {
    pw_properties* properties =
        config ? pw_->properties_new(PW_KEY_CONFIG_NAME, config, nullptr) : nullptr;
    if ((context_ = pw_->context_new(loop_, properties, 0))) break;
  }
  if (context_) core_ = pw_->context_connect(context_, nullptr, 0);
  if (!core_ || !server_has_a_sink(pw, core_, loop_)) {
    close();
    return false;
  }
  char latency[32];
  quantum_ = period_frames;
  std::snprintf(latency, sizeof latency, "%ld/%d", quantum_, ToneTimeline::kRate);
  stream_ = pw_->stream_new(
      core_, "tones",
      pw_->properties_new(PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, "Playback",
                          PW_KEY_MEDIA_ROLE, "Game", PW_KEY_APP_NAME, "Quorvane Annals",
                          PW_KEY_NODE_LATENCY, latency, nullptr));
  if (!stream_) {
    close();
    return false;
  }
  events_.version = PW_VERSION_STREAM_EVENTS;
  events_.io_changed = on_io_changed;
  events_.process = on_process;
  pw_->stream_add_listener(stream_, &stream_listener_, &events_, this);
  uint8_t pod_storage[256];
  spa_pod_builder builder = {};
  builder.data = pod_storage;
  builder.size = sizeof pod_storage;
  spa_audio_info_raw format = {};
  format.format = SPA_AUDIO_FORMAT_S16;
  format.rate = ToneTimeline::kRate;
  format.channels = 1;
  format.position[0] = SPA_AUDIO_CHANNEL_MONO;
  const spa_pod* params[] = {spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &format)};
  const auto flags = static_cast<pw_stream_flags>(
      PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS | PW_STREAM_FLAG_RT_PROCESS);
  // Open once the server plays it: linked to a sink, and its first quantum
  // processed. The server takes a stream that nothing links (its PipeWire
  // has no sink: the sound goes through another server) just the same, and
  // reports it paused; that one is closed, for the next API to be tried.
  const auto until = std::chrono::steady_clock::now() + kConnectWait;
  if (pw_->stream_connect(stream_, PW_DIRECTION_OUTPUT, PW_ID_ANY, flags, params, 1) == 0) {
    for (;;) {
      pw_stream_state state = pw_->stream_get_state(stream_, nullptr);
      if (processed_.load(std::memory_order_acquire)) return true;
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          until - std::chrono::steady_clock::now());
      if (state == PW_STREAM_STATE_ERROR || left.count() <= 0) break;
      // The data thread's first quantum does not wake this loop: it looks
      // again every 5 ms.
      turn_loop(loop_, static_cast<int>(std::min<long>(left.count(), 5)));
    }
  }
  close();
  return false;
}

}  // namespace

Stream* open_pipewire(long buffer_frames, long period_frames) {
  if (!a_server_may_answer()) return nullptr;
  const Libpipewire* pw = libpipewire();
  if (!pw) return nullptr;
  // One at a time, the player's, made afresh in the same place each time.
  static PipewireStream stream;
  static_assert(std::is_trivially_destructible_v<PipewireStream>);
  new (&stream) PipewireStream;
  return stream.open(*pw, buffer_frames, period_frames) ? &stream : nullptr;
}

}  // namespace sound_device
