// Tells the WASAPI stream that the system's default output has changed (a
// headset plugged in, another device chosen in the sound settings): a stream
// stays with the endpoint it was opened on, so it reports itself gone, and
// the player opens one on the new default at once.
//
// The system calls it on a thread of its own; the stream asks it at every
// round of the player. One lives in static storage for the whole run: COM's
// reference counting does not apply to it.
#ifndef QUORVANE_SOUND_BACKENDS_WASAPI_DEFAULT_OUTPUT_WATCH_H_
#define QUORVANE_SOUND_BACKENDS_WASAPI_DEFAULT_OUTPUT_WATCH_H_

#include <windows.h>

// windows.h first: this needs its types.
#include <mmdeviceapi.h>

#include <atomic>

class DefaultOutputWatch final : public IMMNotificationClient {
 public:
  /// From now on, a change of the default output is news.
  void reset() { changed_.store(false, std::memory_order_relaxed); }
  /// Whether the default output for playback changed since reset().
  bool changed() const { return changed_.load(std::memory_order_relaxed); }

  // IMMNotificationClient: only the default output's change matters.
  HRESULT STDMETHODCALLTYPE OnDefaultDeviceChanged(EDataFlow flow, ERole role, LPCWSTR id) override;
  HRESULT STDMETHODCALLTYPE OnDeviceStateChanged(LPCWSTR, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnDeviceAdded(LPCWSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnDeviceRemoved(LPCWSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnPropertyValueChanged(LPCWSTR, const PROPERTYKEY) override {
    return S_OK;
  }

  // IUnknown, for an object that is never freed.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

 private:
  std::atomic<bool> changed_{false};
};

#endif  // QUORVANE_SOUND_BACKENDS_WASAPI_DEFAULT_OUTPUT_WATCH_H_
