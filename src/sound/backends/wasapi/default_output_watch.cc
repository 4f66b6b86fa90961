#include "sound/backends/wasapi/default_output_watch.h"

// The output the stream opens: the default endpoint for playback in the
// console role (GetDefaultAudioEndpoint(eRender, eConsole)). A device that
// goes away altogether fails the stream by itself.
HRESULT STDMETHODCALLTYPE DefaultOutputWatch::OnDefaultDeviceChanged(EDataFlow flow, ERole role,
                                                                     LPCWSTR) {
  if (flow == eRender && role == eConsole) changed_.store(true, std::memory_order_relaxed);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE DefaultOutputWatch::QueryInterface(REFIID iid, void** object) {
  if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(IMMNotificationClient))) {
    *object = static_cast<IMMNotificationClient*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}
