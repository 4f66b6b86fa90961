// The sound device through ALSA: its "default" device, which on a desktop is
// PulseAudio or PipeWire behind ALSA's plugin for it, and a sound card on a
// machine without a server. libasound never prints on the console.
#include <alsa/asoundlib.h>

#include <cerrno>

#include "sound/device.h"
#include "sound/tone_timeline.h"

namespace sound_device {

struct Stream {
  snd_pcm_t* pcm;
  snd_pcm_uframes_t buffer;
};

namespace {

// libasound reports its errors on standard error unless told otherwise, which
// would print lines of its own over the game's screens.
void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}

// 16-bit mono at the time line's rate (ALSA converts where the device wants
// otherwise), the buffer and period asked for, or the nearest the device has.
// The stream starts as soon as a period is written, whenever it ran dry: a
// sound server keeps that threshold as the amount it waits for before it
// plays a stream again (the default, the whole buffer, would hold the sound
// back until a second of it is queued).
bool configure(snd_pcm_t* pcm, long buffer_frames, long period_frames, snd_pcm_uframes_t& buffer) {
  snd_pcm_hw_params_t* hw;
  snd_pcm_hw_params_alloca(&hw);  // on the stack
  unsigned rate = ToneTimeline::kRate;
  snd_pcm_uframes_t period = static_cast<snd_pcm_uframes_t>(period_frames);
  buffer = static_cast<snd_pcm_uframes_t>(buffer_frames);
  if (snd_pcm_hw_params_any(pcm, hw) < 0 ||
      snd_pcm_hw_params_set_access(pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED) < 0 ||
      snd_pcm_hw_params_set_format(pcm, hw, SND_PCM_FORMAT_S16) < 0 ||
      snd_pcm_hw_params_set_channels(pcm, hw, 1) < 0 ||
      snd_pcm_hw_params_set_rate_near(pcm, hw, &rate, nullptr) < 0 || rate != ToneTimeline::kRate ||
      snd_pcm_hw_params_set_period_size_near(pcm, hw, &period, nullptr) < 0 ||
      snd_pcm_hw_params_set_buffer_size_near(pcm, hw, &buffer) < 0 ||
      snd_pcm_hw_params(pcm, hw) < 0)
    return false;
  snd_pcm_hw_params_get_period_size(hw, &period, nullptr);
  snd_pcm_sw_params_t* sw;
  snd_pcm_sw_params_alloca(&sw);
  return snd_pcm_sw_params_current(pcm, sw) == 0 &&
         snd_pcm_sw_params_set_start_threshold(pcm, sw, period) == 0 &&
         snd_pcm_sw_params_set_avail_min(pcm, sw, period) == 0 && snd_pcm_sw_params(pcm, sw) == 0;
}

}  // namespace

Stream* open(long buffer_frames, long period_frames) {
  static Stream stream;  // one at a time: the player's
  snd_lib_error_set_handler(ignore_alsa_error);
  if (snd_pcm_open(&stream.pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
    return nullptr;
  if (!configure(stream.pcm, buffer_frames, period_frames, stream.buffer)) {
    snd_pcm_close(stream.pcm);
    return nullptr;
  }
  return &stream;
}

long capacity(Stream* stream) { return static_cast<long>(stream->buffer); }

// The stream's period is the player's own choice, and far below its cushion.
long least_queued(Stream*) { return 0; }

long room(Stream* stream) {
  snd_pcm_sframes_t room = snd_pcm_avail_update(stream->pcm);
  if (room < 0) return room;
  snd_pcm_state_t state = snd_pcm_state(stream->pcm);
  if (state == SND_PCM_STATE_XRUN || state == SND_PCM_STATE_SUSPENDED ||
      state == SND_PCM_STATE_DISCONNECTED)
    return -EPIPE;
  return room > static_cast<snd_pcm_sframes_t>(stream->buffer) ? static_cast<long>(stream->buffer)
                                                               : room;
}

long write(Stream* stream, const int16_t* frames, long count) {
  snd_pcm_sframes_t written = snd_pcm_writei(stream->pcm, frames, count);
  return written == -EAGAIN ? 0 : written;
}

bool start(Stream* stream) {
  snd_pcm_state_t state = snd_pcm_state(stream->pcm);
  return state == SND_PCM_STATE_RUNNING || snd_pcm_start(stream->pcm) == 0;
}

bool restart(Stream* stream, long error) {
  if (error == -ESTRPIPE) snd_pcm_resume(stream->pcm);
  return snd_pcm_state(stream->pcm) != SND_PCM_STATE_DISCONNECTED &&
         snd_pcm_drop(stream->pcm) == 0 && snd_pcm_prepare(stream->pcm) == 0;
}

void close(Stream* stream) {
  snd_pcm_drop(stream->pcm);
  snd_pcm_close(stream->pcm);
}

// ALSA is all there is: without it, silence.
ToneOutput* fallback_output() { return nullptr; }

}  // namespace sound_device
