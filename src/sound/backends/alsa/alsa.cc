// The sound device through ALSA: its "default" device, which is a sound card
// on a machine without a sound server, PipeWire behind its ALSA plugin where
// no PulseAudio server answers, or a server behind ALSA's pulse plugin.
// libasound never prints on the console.
#include <alsa/asoundlib.h>

#include <cerrno>

#include "sound/device.h"
#include "sound/tone_timeline.h"

namespace sound_device {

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

class AlsaStream final : public Stream {
 public:
  bool open(long buffer_frames, long period_frames) {
    snd_lib_error_set_handler(ignore_alsa_error);
    if (snd_pcm_open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return false;
    if (configure(pcm_, buffer_frames, period_frames, buffer_)) return true;
    snd_pcm_close(pcm_);
    return false;
  }

  long capacity() override { return static_cast<long>(buffer_); }

  // The stream's period is the player's own choice, and far below its
  // cushion.
  long least_queued() override { return 0; }
  long started_late() override { return 0; }
  bool awaiting_start() override { return false; }

  long room() override {
    snd_pcm_sframes_t room = snd_pcm_avail_update(pcm_);
    if (room < 0) return room;
    snd_pcm_state_t state = snd_pcm_state(pcm_);
    if (state == SND_PCM_STATE_XRUN || state == SND_PCM_STATE_SUSPENDED ||
        state == SND_PCM_STATE_DISCONNECTED)
      return -EPIPE;
    return room > static_cast<snd_pcm_sframes_t>(buffer_) ? static_cast<long>(buffer_) : room;
  }

  long write(const int16_t* frames, long count) override {
    snd_pcm_sframes_t written = snd_pcm_writei(pcm_, frames, count);
    return written == -EAGAIN ? 0 : written;
  }

  bool start() override {
    snd_pcm_state_t state = snd_pcm_state(pcm_);
    return state == SND_PCM_STATE_RUNNING || snd_pcm_start(pcm_) == 0;
  }

  bool restart(long error) override {
    if (error == -ESTRPIPE) snd_pcm_resume(pcm_);
    return snd_pcm_state(pcm_) != SND_PCM_STATE_DISCONNECTED && snd_pcm_drop(pcm_) == 0 &&
           snd_pcm_prepare(pcm_) == 0;
  }

  void close() override {
    snd_pcm_drop(pcm_);
    snd_pcm_close(pcm_);
  }

 private:
  snd_pcm_t* pcm_ = nullptr;
  snd_pcm_uframes_t buffer_ = 0;
};

}  // namespace

Stream* open_alsa(long buffer_frames, long period_frames) {
  static AlsaStream stream;  // one at a time: the player's
  stream = AlsaStream{};
  return stream.open(buffer_frames, period_frames) ? &stream : nullptr;
}

}  // namespace sound_device
