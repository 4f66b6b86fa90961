// A sound device as the player core (player.cc) drives it: a stream of 16-bit
// mono frames at ToneTimeline::kRate on the system's default output. One
// implementation file per device API (device-alsa.cc, device-wasapi.cc),
// chosen by the build.
//
// Every call returns at once: none waits for a device, a server or room in
// the stream. Only the player's thread makes them.
#ifndef QUORVANE_SOUND_DEVICE_H_
#define QUORVANE_SOUND_DEVICE_H_

#include <cstdint>

struct ToneOutput;

namespace sound_device {

struct Stream;

/// Opens the default output with room for about `buffer_frames`, taken by
/// the device `period_frames` at a time; nullptr when there is none, or it
/// is busy. The stream plays only once started.
Stream* open(long buffer_frames, long period_frames);

/// The most frames the stream holds.
long capacity(Stream* stream);

/// The least the stream must hold to play on without a break between the
/// player's rounds, where the device needs more than the player's own
/// cushion (a shared-mode engine takes a few periods ahead); else 0.
long least_queued(Stream* stream);

/// How many frames can be written now (never more than the capacity), or a
/// negative error: the stream ran dry or broke, and must be restarted.
long room(Stream* stream);

/// Writes up to `count` frames: how many the stream took, or a negative
/// error as for room().
long write(Stream* stream, const int16_t* frames, long count);

/// Starts playing what was written; false when the stream broke.
bool start(Stream* stream);

/// After `error`: an empty stream, ready to be written and started again;
/// false when the device is gone.
bool restart(Stream* stream, long error);

/// Drops whatever is queued and closes the stream.
void close(Stream* stream);

/// What plays the tones while no stream can be opened: the system's own
/// tone call where it has one (Windows' Beep), or nullptr for silence. Either
/// way the run keeps its time.
ToneOutput* fallback_output();

}  // namespace sound_device

#endif  // QUORVANE_SOUND_DEVICE_H_
