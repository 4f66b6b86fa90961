// Real-time priority on Windows: the Multimedia Class Scheduler's "Audio"
// task, as audio applications ask for it (avrt.dll, loaded where it is
// there), or else the highest priority of an ordinary thread.
#include <windows.h>

#include "sound/realtime.h"

namespace {

using SetTaskCharacteristics = HANDLE(WINAPI*)(LPCWSTR task, LPDWORD index);

bool from_mmcss() {
  HMODULE avrt = LoadLibraryW(L"avrt.dll");
  if (!avrt) return false;
  auto set_task = reinterpret_cast<SetTaskCharacteristics>(
      reinterpret_cast<void*>(GetProcAddress(avrt, "AvSetMmThreadCharacteristicsW")));
  DWORD index = 0;
  // The task stays with the thread to its end; avrt.dll stays loaded for it.
  return set_task && set_task(L"Audio", &index) != nullptr;
}

}  // namespace

bool ask_realtime_priority() {
  return from_mmcss() || SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
}
