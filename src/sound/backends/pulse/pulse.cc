// The sound device through PulseAudio's own client library, where a
// PulseAudio server answers. The stream's queue lives in the server, which
// plays on through a stall of the program.
//
// PipeWire's PulseAudio server (pipewire-pulse) is declined: it asks for a
// stream's data a quantum or two after it took it, so a stream that holds
// only a cushion while nothing sounds seems to hold more than it does, and
// ran dry 50 to 90 times a run here. PipeWire's own stream (tried first)
// takes PipeWire; where it cannot, ALSA does (PipeWire's own plugin, or the
// pulse plugin), and the same stream plays whole.
//
// libpulse is loaded at run time: where it is missing the program starts all
// the same and plays through ALSA. Its main loop is not a thread of its own
// but runs in the player's rounds, on the player's thread, a turn without
// waiting each time the stream is asked for room or written: the player's
// round is the only wake-up, where the threaded loop (or ALSA's pulse plugin,
// built on it) adds a thread woken at every write and every request of the
// server.
#include <dlfcn.h>
#include <pulse/pulseaudio.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sound/backends/server_library.h"
#include "sound/device.h"
#include "sound/tone_timeline.h"

namespace sound_device {

namespace {

// The functions of libpulse used here, looked up once.
struct Libpulse {
  decltype(&pa_mainloop_new) mainloop_new;
  decltype(&pa_mainloop_free) mainloop_free;
  decltype(&pa_mainloop_get_api) mainloop_get_api;
  decltype(&pa_mainloop_prepare) mainloop_prepare;
  decltype(&pa_mainloop_poll) mainloop_poll;
  decltype(&pa_mainloop_dispatch) mainloop_dispatch;
  decltype(&pa_context_new) context_new;
  decltype(&pa_context_connect) context_connect;
  decltype(&pa_context_get_state) context_get_state;
  decltype(&pa_context_get_server_info) context_get_server_info;
  decltype(&pa_context_disconnect) context_disconnect;
  decltype(&pa_context_unref) context_unref;
  decltype(&pa_stream_new) stream_new;
  decltype(&pa_stream_connect_playback) stream_connect_playback;
  decltype(&pa_stream_get_state) stream_get_state;
  decltype(&pa_stream_get_buffer_attr) stream_get_buffer_attr;
  decltype(&pa_stream_set_underflow_callback) stream_set_underflow_callback;
  decltype(&pa_stream_writable_size) stream_writable_size;
  decltype(&pa_stream_write) stream_write;
  decltype(&pa_stream_cork) stream_cork;
  decltype(&pa_stream_flush) stream_flush;
  decltype(&pa_stream_disconnect) stream_disconnect;
  decltype(&pa_stream_unref) stream_unref;
  decltype(&pa_operation_cancel) operation_cancel;
  decltype(&pa_operation_unref) operation_unref;
};

// The oldest libpulse played through: every call and flag used here is older.
constexpr int kOldestLibpulse[] = {1, 0, 0};

// libpulse, or nullptr where it is not installed or older than that (tried
// once).
const Libpulse* libpulse() {
  static Libpulse pa;
  static const bool loaded = [] {
    void* library = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
    decltype(&pa_get_library_version) library_version = nullptr;
    return library && look_up(library, "pa_get_library_version", library_version) &&
           version_at_least(library_version(), kOldestLibpulse[0], kOldestLibpulse[1],
                            kOldestLibpulse[2]) &&
           look_up(library, "pa_mainloop_new", pa.mainloop_new) &&
           look_up(library, "pa_mainloop_free", pa.mainloop_free) &&
           look_up(library, "pa_mainloop_get_api", pa.mainloop_get_api) &&
           look_up(library, "pa_mainloop_prepare", pa.mainloop_prepare) &&
           look_up(library, "pa_mainloop_poll", pa.mainloop_poll) &&
           look_up(library, "pa_mainloop_dispatch", pa.mainloop_dispatch) &&
           look_up(library, "pa_context_new", pa.context_new) &&
           look_up(library, "pa_context_connect", pa.context_connect) &&
           look_up(library, "pa_context_get_state", pa.context_get_state) &&
           look_up(library, "pa_context_get_server_info", pa.context_get_server_info) &&
           look_up(library, "pa_context_disconnect", pa.context_disconnect) &&
           look_up(library, "pa_context_unref", pa.context_unref) &&
           look_up(library, "pa_stream_new", pa.stream_new) &&
           look_up(library, "pa_stream_connect_playback", pa.stream_connect_playback) &&
           look_up(library, "pa_stream_get_state", pa.stream_get_state) &&
           look_up(library, "pa_stream_get_buffer_attr", pa.stream_get_buffer_attr) &&
           look_up(library, "pa_stream_set_underflow_callback", pa.stream_set_underflow_callback) &&
           look_up(library, "pa_stream_writable_size", pa.stream_writable_size) &&
           look_up(library, "pa_stream_write", pa.stream_write) &&
           look_up(library, "pa_stream_cork", pa.stream_cork) &&
           look_up(library, "pa_stream_flush", pa.stream_flush) &&
           look_up(library, "pa_stream_disconnect", pa.stream_disconnect) &&
           look_up(library, "pa_stream_unref", pa.stream_unref) &&
           look_up(library, "pa_operation_cancel", pa.operation_cancel) &&
           look_up(library, "pa_operation_unref", pa.operation_unref);
  }();
  return loaded ? &pa : nullptr;
}

// Whether a server may answer: one named by PULSE_SERVER other than by a
// local socket, or a local socket where the server is named or sits by
// default (the user's, or the system's). Where none is, libpulse is not
// loaded at all: it would bring a dozen libraries, 2 MB of memory and 20 ms
// of the processor's time for nothing. (A server that only X11 or a client
// configuration names is still heard, through ALSA's pulse plugin.)
bool a_server_may_answer() {
  if (const char* server = std::getenv("PULSE_SERVER")) {
    if (std::strncmp(server, "unix:", 5) == 0) return is_socket(server + 5);
    return server[0] != '/' || is_socket(server);
  }
  char user_socket[512];
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return (runtime &&
          std::snprintf(user_socket, sizeof user_socket, "%s/pulse/native", runtime) <
              static_cast<int>(sizeof user_socket) &&
          is_socket(user_socket)) ||
         is_socket("/run/pulse/native");
}

constexpr int kFrameBytes = sizeof(int16_t);

class PulseStream final : public Stream {
 public:
  bool open(const Libpulse& pa, long buffer_frames, long period_frames);

  long capacity() override { return capacity_; }

  long least_queued() override { return 0; }
  long started_late() override { return 0; }
  bool awaiting_start() override { return false; }

  // The server asks for data as it plays: what it asked for and was not yet
  // given is the room.
  long room() override {
    turn();
    if (!ready()) return -ENODEV;
    if (underflow_) return -EPIPE;
    size_t room = pa_->stream_writable_size(stream_);
    if (room == static_cast<size_t>(-1)) return -ENODEV;
    long frames = static_cast<long>(room / kFrameBytes);
    return frames < capacity_ ? frames : capacity_;
  }

  long write(const int16_t* frames, long count) override {
    if (pa_->stream_write(stream_, frames, static_cast<size_t>(count) * kFrameBytes, nullptr, 0,
                          PA_SEEK_RELATIVE) < 0)
      return -ENODEV;
    turn();  // sends it
    return count;
  }

  bool start() override {
    cork(false);
    return ready();
  }

  // The server drops what it holds of the stream, which waits, corked, to be
  // filled and started again.
  bool restart(long error) override {
    if (error == -ENODEV || !ready()) return false;
    cork(true);
    if (pa_operation* flushed = pa_->stream_flush(stream_, nullptr, nullptr))
      pa_->operation_unref(flushed);
    underflow_ = false;
    turn();
    return ready();
  }

  void close() override {
    if (stream_) {
      pa_->stream_disconnect(stream_);
      pa_->stream_unref(stream_);
    }
    pa_->context_disconnect(context_);
    pa_->context_unref(context_);
    pa_->mainloop_free(mainloop_);
  }

 private:
  // One turn of the main loop without waiting: what the server sent is
  // taken in (its requests, an underflow, a failure) and what was written
  // goes out.
  void turn() { turn(0); }
  // The same, waiting for the server up to `timeout_ms` first.
  void turn(int timeout_ms) {
    if (pa_->mainloop_prepare(mainloop_, timeout_ms * 1000) >= 0 &&
        pa_->mainloop_poll(mainloop_) >= 0)
      pa_->mainloop_dispatch(mainloop_);
  }

  // pipewire-pulse names itself "PulseAudio (on PipeWire 0.3.65)". No
  // answer counts as PipeWire: the stream is left to ALSA.
  bool is_pipewire() {
    enum { unknown, pulseaudio, pipewire } server = unknown;
    auto on_info = [](pa_context*, const pa_server_info* info, void* answer) {
      *static_cast<decltype(server)*>(answer) =
          info && info->server_name && !std::strstr(info->server_name, "PipeWire") ? pulseaudio
                                                                                   : pipewire;
    };
    pa_operation* asked = pa_->context_get_server_info(context_, on_info, &server);
    if (!asked) return true;
    wait_for([&] { return server == unknown ? -1 : 1; });
    if (server == unknown) pa_->operation_cancel(asked);  // its answer would come too late
    pa_->operation_unref(asked);
    return server != pulseaudio;
  }

  bool ready() const {
    return pa_->context_get_state(context_) == PA_CONTEXT_READY &&
           pa_->stream_get_state(stream_) == PA_STREAM_READY;
  }

  void cork(bool corked) {
    if (pa_operation* done = pa_->stream_cork(stream_, corked, nullptr, nullptr))
      pa_->operation_unref(done);
    turn();
  }

  // Turns the main loop until `done` says yes (true) or no (false), for at
  // most the connect wait.
  template <typename Done>
  bool wait_for(Done done) {
    const auto until = std::chrono::steady_clock::now() + kConnectWait;
    for (;;) {
      if (int answer = done(); answer >= 0) return answer;
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          until - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      turn(static_cast<int>(left.count()));
    }
  }

  static void on_underflow(pa_stream*, void* self) {
    static_cast<PulseStream*>(self)->underflow_ = true;
  }

  const Libpulse* pa_ = nullptr;
  pa_mainloop* mainloop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  long capacity_ = 0;
  bool underflow_ = false;
};

// Connects to the default server without starting one, and opens a corked
// stream whose queue in the server holds the whole buffer. The server plays
// it as soon as a period is queued, and again after it ran dry, and asks for
// data a period at a time, as early as it can (as ALSA's pulse plugin has
// it ask): its sink then takes the stream in periods, close behind what was
// written.
constexpr pa_stream_flags_t kFlags =
    static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_EARLY_REQUESTS);

bool PulseStream::open(const Libpulse& pa, long buffer_frames, long period_frames) {
  pa_ = &pa;
  mainloop_ = pa_->mainloop_new();
  if (!mainloop_) return false;
  context_ = pa_->context_new(pa_->mainloop_get_api(mainloop_), "Quorvane Annals");
  auto context_done = [&] {
    pa_context_state_t state = pa_->context_get_state(context_);
    return state == PA_CONTEXT_READY ? 1 : PA_CONTEXT_IS_GOOD(state) ? -1 : 0;
  };
  if (!context_ || pa_->context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
      !wait_for(context_done) || is_pipewire()) {
    if (context_) pa_->context_unref(context_);
    pa_->mainloop_free(mainloop_);
    return false;
  }
  const pa_sample_spec spec = {PA_SAMPLE_S16NE, ToneTimeline::kRate, 1};
  const uint32_t buffer_bytes = static_cast<uint32_t>(buffer_frames * kFrameBytes);
  const uint32_t period_bytes = static_cast<uint32_t>(period_frames * kFrameBytes);
  pa_buffer_attr attributes = {};
  attributes.maxlength = buffer_bytes;
  attributes.tlength = buffer_bytes;
  attributes.prebuf = period_bytes;
  attributes.minreq = period_bytes;
  attributes.fragsize = static_cast<uint32_t>(-1);
  stream_ = pa_->stream_new(context_, "tones", &spec, nullptr);
  auto stream_done = [&] {
    pa_stream_state_t state = pa_->stream_get_state(stream_);
    return state == PA_STREAM_READY ? 1 : PA_STREAM_IS_GOOD(state) ? -1 : 0;
  };
  if (stream_) pa_->stream_set_underflow_callback(stream_, on_underflow, this);
  if (!stream_ ||
      pa_->stream_connect_playback(stream_, nullptr, &attributes, kFlags, nullptr, nullptr) < 0 ||
      !wait_for(stream_done)) {
    close();
    return false;
  }
  const pa_buffer_attr* granted = pa_->stream_get_buffer_attr(stream_);
  capacity_ = static_cast<long>((granted ? granted->tlength : buffer_bytes) / kFrameBytes);
  return true;
}

}  // namespace

Stream* open_pulse(long buffer_frames, long period_frames) {
  if (!a_server_may_answer()) return nullptr;
  const Libpulse* pa = libpulse();
  if (!pa) return nullptr;
  static PulseStream stream;  // one at a time: the player's
  stream = PulseStream{};
  return stream.open(*pa, buffer_frames, period_frames) ? &stream : nullptr;
}

}  // namespace sound_device
