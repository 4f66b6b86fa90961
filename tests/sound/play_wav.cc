// The Windows reference client of the sound route test (sound_routes.sh):
// plays a WAV file through winmm's PlaySound, as a Windows program that
// just plays a sound does, and returns when it has played.
//
//   play_wav.exe FILE.wav
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  return PlaySoundW(argv[1], nullptr, SND_FILENAME | SND_SYNC | SND_NODEFAULT) ? 0 : 1;
}
