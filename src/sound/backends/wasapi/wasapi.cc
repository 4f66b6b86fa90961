// The sound device on Windows: the default output endpoint through WASAPI in
// shared mode, the API the system mixes every program's sound with (waveOut
// and Beep are built on it). The stream is polled by the player's rounds, as
// the ALSA one is, rather than driven by the endpoint's events: the player
// core keeps it a whole second ahead while a run sounds and needs no wake-up
// per period.
//
// The stream takes the time line's 16-bit mono frames as they are, with the
// system converting them to its mix format; where it will not, the frames
// are converted here to the mix format, if that has the time line's rate.
//
// The stream stays with the endpoint it was opened on: when the system's
// default output changes, it reports itself gone, and the player opens one
// on the new default at once (default_output_watch.h).
//
// When no endpoint can be opened at all (no audio device, or its service is
// not running), the tones go to Beep instead (api_list-windows.cc).
#include <windows.h>

// windows.h first: these need its types.
#include <audioclient.h>
#include <ksmedia.h>
#include <mmdeviceapi.h>

#include <cerrno>

#include "sound/backends/wasapi/default_output_watch.h"
#include "sound/device.h"
#include "sound/tone_timeline.h"

namespace sound_device {

namespace {

// The endpoint's COM interfaces and how the stream hands them frames.
struct Endpoint {
  IMMDeviceEnumerator* devices = nullptr;
  bool watching = false;  // the enumerator tells of a new default output
  IMMDevice* endpoint = nullptr;
  IAudioClient* client = nullptr;
  IAudioRenderClient* render = nullptr;
  UINT32 buffer_frames = 0;
  // How the frames are handed over: as they are, or widened to the mix
  // format's channels and samples.
  bool converted = false;
  WORD channels = 1;
  bool float_samples = false;
};

// A stream that fails with the endpoint gone (unplugged, or the audio
// service restarted) cannot be started again: the player opens a new one.
constexpr long kGone = -ENODEV;
constexpr long kBroken = -EPIPE;

long failure(HRESULT result) {
  return result == AUDCLNT_E_DEVICE_INVALIDATED || result == AUDCLNT_E_SERVICE_NOT_RUNNING
             ? kGone
             : kBroken;
}

// 100-nanosecond units, as WASAPI counts durations.
REFERENCE_TIME duration_of(long frames) {
  return static_cast<REFERENCE_TIME>(frames) * 10'000'000 / ToneTimeline::kRate;
}

template <typename Interface>
void release(Interface*& object) {
  if (object) object->Release();
  object = nullptr;
}

DefaultOutputWatch default_output_watch;

void release_all(Endpoint& stream) {
  release(stream.render);
  release(stream.client);
  release(stream.endpoint);
  if (stream.watching)
    stream.devices->UnregisterEndpointNotificationCallback(&default_output_watch);
  stream.watching = false;
  release(stream.devices);
}

bool is_float(const WAVEFORMATEX& format) {
  if (format.wFormatTag == WAVE_FORMAT_IEEE_FLOAT) return true;
  if (format.wFormatTag != WAVE_FORMAT_EXTENSIBLE) return false;
  const auto& extensible = reinterpret_cast<const WAVEFORMATEXTENSIBLE&>(format);
  return IsEqualGUID(extensible.SubFormat, KSDATAFORMAT_SUBTYPE_IEEE_FLOAT);
}

// The stream in the time line's own format, converted by the system.
bool initialize_as_is(Endpoint& stream, REFERENCE_TIME buffer) {
  WAVEFORMATEX format = {};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = ToneTimeline::kRate;
  format.wBitsPerSample = 16;
  format.nBlockAlign = 2;
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  constexpr DWORD kConvert =
      AUDCLNT_STREAMFLAGS_AUTOCONVERTPCM | AUDCLNT_STREAMFLAGS_SRC_DEFAULT_QUALITY;
  return SUCCEEDED(
      stream.client->Initialize(AUDCLNT_SHAREMODE_SHARED, kConvert, buffer, 0, &format, nullptr));
}

// The stream in the mix format, where that has the time line's rate and
// 16-bit or float samples: the frames are widened on the way in.
bool initialize_in_mix_format(Endpoint& stream, REFERENCE_TIME buffer) {
  WAVEFORMATEX* mix = nullptr;
  if (FAILED(stream.client->GetMixFormat(&mix))) return false;
  bool usable = mix->nSamplesPerSec == static_cast<DWORD>(ToneTimeline::kRate) &&
                mix->nChannels > 0 &&
                ((is_float(*mix) && mix->wBitsPerSample == 32) ||
                 (!is_float(*mix) && mix->wBitsPerSample == 16));
  if (usable) {
    stream.converted = true;
    stream.channels = mix->nChannels;
    stream.float_samples = is_float(*mix);
    usable =
        SUCCEEDED(stream.client->Initialize(AUDCLNT_SHAREMODE_SHARED, 0, buffer, 0, mix, nullptr));
  }
  CoTaskMemFree(mix);
  return usable;
}

// The default output, watched from before it is asked for: a change after
// that is news.
bool open_endpoint(Endpoint& stream, long buffer_frames) {
  if (FAILED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                              __uuidof(IMMDeviceEnumerator),
                              reinterpret_cast<void**>(&stream.devices))))
    return false;
  default_output_watch.reset();
  // Where the system will not tell, the stream plays on where it opened.
  stream.watching =
      SUCCEEDED(stream.devices->RegisterEndpointNotificationCallback(&default_output_watch));
  if (FAILED(stream.devices->GetDefaultAudioEndpoint(eRender, eConsole, &stream.endpoint)))
    return false;
  const REFERENCE_TIME buffer = duration_of(buffer_frames);
  auto activate = [&] {
    release(stream.client);
    return SUCCEEDED(stream.endpoint->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr,
                                               reinterpret_cast<void**>(&stream.client)));
  };
  // A client that refused one format must be activated afresh for another.
  return activate() &&
         (initialize_as_is(stream, buffer) ||
          (activate() && initialize_in_mix_format(stream, buffer))) &&
         SUCCEEDED(stream.client->GetBufferSize(&stream.buffer_frames)) &&
         SUCCEEDED(stream.client->GetService(__uuidof(IAudioRenderClient),
                                             reinterpret_cast<void**>(&stream.render)));
}

void widen(const Endpoint& stream, const int16_t* frames, long count, BYTE* out) {
  if (stream.float_samples) {
    auto* samples = reinterpret_cast<float*>(out);
    for (long i = 0; i < count; ++i)
      for (WORD channel = 0; channel < stream.channels; ++channel)
        *samples++ = static_cast<float>(frames[i]) / 32768.0f;
  } else {
    auto* samples = reinterpret_cast<int16_t*>(out);
    for (long i = 0; i < count; ++i)
      for (WORD channel = 0; channel < stream.channels; ++channel) *samples++ = frames[i];
  }
}

class WasapiStream final : public Stream {
 public:
  bool open(long buffer_frames) {
    // COM on the player's thread, which makes every call of the stream.
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return false;
    endpoint_ = Endpoint{};
    if (open_endpoint(endpoint_, buffer_frames)) {
      REFERENCE_TIME period = 0;
      if (FAILED(endpoint_.client->GetDevicePeriod(&period, nullptr))) period = 0;
      least_queued_ = static_cast<long>(3 * period * ToneTimeline::kRate / 10'000'000);
      return true;
    }
    release_all(endpoint_);
    CoUninitialize();
    return false;
  }

  long capacity() override { return static_cast<long>(endpoint_.buffer_frames); }

  // The engine mixes a period at a time and keeps what it took ahead of what
  // it reports as played (Wine's PulseAudio driver keeps three periods in the
  // server): three periods queued play on without a break. The period is
  // the endpoint's, asked once at the open: the player asks every round.
  long least_queued() override { return least_queued_; }
  long started_late() override { return 0; }
  bool awaiting_start() override { return false; }

  // A shared-mode stream never stops on its own: run dry, it plays silence
  // and holds nothing, which the player reads as a stream ahead of its clock.
  long room() override {
    if (default_output_watch.changed()) return kGone;
    UINT32 held = 0;
    HRESULT result = endpoint_.client->GetCurrentPadding(&held);
    if (FAILED(result)) return failure(result);
    return static_cast<long>(endpoint_.buffer_frames - held);
  }

  long write(const int16_t* frames, long count) override {
    long room_now = room();
    if (room_now < 0) return room_now;
    if (count > room_now) count = room_now;
    if (count == 0) return 0;
    BYTE* data = nullptr;
    HRESULT result = endpoint_.render->GetBuffer(static_cast<UINT32>(count), &data);
    if (FAILED(result)) return failure(result);
    if (endpoint_.converted)
      widen(endpoint_, frames, count, data);
    else
      CopyMemory(data, frames, static_cast<size_t>(count) * sizeof *frames);
    result = endpoint_.render->ReleaseBuffer(static_cast<UINT32>(count), 0);
    return FAILED(result) ? failure(result) : count;
  }

  bool start() override {
    HRESULT result = endpoint_.client->Start();
    return SUCCEEDED(result) || result == AUDCLNT_E_NOT_STOPPED;
  }

  bool restart(long error) override {
    if (error == kGone) return false;
    endpoint_.client->Stop();
    return SUCCEEDED(endpoint_.client->Reset());
  }

  void close() override {
    endpoint_.client->Stop();
    release_all(endpoint_);
    CoUninitialize();
  }

 private:
  Endpoint endpoint_;
  long least_queued_ = 0;
};

}  // namespace

// The period is the endpoint's own in shared mode: the system mixes every
// stream at one pace.
Stream* open_wasapi(long buffer_frames, long /*period_frames*/) {
  static WasapiStream stream;  // one at a time: the player's
  return stream.open(buffer_frames) ? &stream : nullptr;
}

}  // namespace sound_device
