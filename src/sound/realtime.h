// Real-time priority for the thread that feeds the sound device. On a busy
// desktop (a build, a browser) an ordinary thread may wait tens of
// milliseconds for a processor, longer than the cushion the stream is kept
// at; a real-time one runs as soon as it wakes. Sound servers and their own
// clients ask for the same. One implementation file per platform
// (realtime-posix.cc, realtime-win32.cc), chosen by the build.
#ifndef QUORVANE_SOUND_REALTIME_H_
#define QUORVANE_SOUND_REALTIME_H_

/// Asks the system to run the calling thread at a low real-time priority:
/// above every ordinary thread, below the sound server's own. Where the
/// system does not grant it, the thread runs on as before. Returns whether
/// the thread now runs at that priority.
bool ask_realtime_priority();

#endif  // QUORVANE_SOUND_REALTIME_H_
