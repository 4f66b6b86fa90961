// Preloaded into a player of the sound route test (sound_routes.sh): counts
// how often the stream was started and how often a write found it run dry,
// and writes "starts N" and "underruns N" to $STREAM_STARTS_FILE at exit.
// A stream that runs without a break for the whole run is started once. A
// start is counted where a prepared stream begins to run, whether by a call
// of snd_pcm_start or by a write that reaches the start threshold. Only ALSA
// streams are seen: a player that opened none (it played through libpipewire
// or libpulse) gets "n/a" for both.
#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
std::atomic<int> opened{0}, starts{0}, underruns{0};

template <typename Function>
Function real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

__attribute__((destructor)) void report() {
  const char* path = std::getenv("STREAM_STARTS_FILE");
  if (!path) return;
  if (std::FILE* file = std::fopen(path, "w")) {
    if (opened == 0)
      std::fprintf(file, "starts n/a\nunderruns n/a\n");
    else
      std::fprintf(file, "starts %d\nunderruns %d\n", starts.load(), underruns.load());
    std::fclose(file);
  }
}
}  // namespace

extern "C" int snd_pcm_open(snd_pcm_t** pcm, const char* name, snd_pcm_stream_t stream, int mode) {
  static auto open = real<int (*)(snd_pcm_t**, const char*, snd_pcm_stream_t, int)>("snd_pcm_open");
  int result = open(pcm, name, stream, mode);
  if (result == 0) ++opened;
  return result;
}

extern "C" int snd_pcm_start(snd_pcm_t* pcm) {
  static auto start = real<int (*)(snd_pcm_t*)>("snd_pcm_start");
  bool prepared = snd_pcm_state(pcm) == SND_PCM_STATE_PREPARED;
  int result = start(pcm);
  if (prepared && result == 0) ++starts;
  return result;
}

extern "C" snd_pcm_sframes_t snd_pcm_writei(snd_pcm_t* pcm, const void* buffer,
                                            snd_pcm_uframes_t size) {
  static auto writei =
      real<snd_pcm_sframes_t (*)(snd_pcm_t*, const void*, snd_pcm_uframes_t)>("snd_pcm_writei");
  bool prepared = snd_pcm_state(pcm) == SND_PCM_STATE_PREPARED;
  snd_pcm_sframes_t written = writei(pcm, buffer, size);
  if (written == -EPIPE) ++underruns;
  if (prepared && snd_pcm_state(pcm) == SND_PCM_STATE_RUNNING) ++starts;
  return written;
}

extern "C" snd_pcm_sframes_t snd_pcm_avail_update(snd_pcm_t* pcm) {
  static auto avail_update = real<snd_pcm_sframes_t (*)(snd_pcm_t*)>("snd_pcm_avail_update");
  snd_pcm_sframes_t room = avail_update(pcm);
  if (room == -EPIPE) ++underruns;
  return room;
}
