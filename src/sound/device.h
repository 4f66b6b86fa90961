// A sound device as the player core (player.h) drives it: a stream of 16-bit
// mono frames at ToneTimeline::kRate on the system's default output, through
// one device API. Each API is a back end in a folder of its own under
// backends/ (pipewire/, pulse/, alsa/, wasapi/), with its helpers; one file
// per platform lists the APIs its build tries, in order, and what plays
// while none opens (backends/api_list-*.cc).
//
// Every call of a stream returns at once: none waits for a device, a server
// or room in the stream. Opening one may wait for a sound server to take the
// stream on (the PipeWire and PulseAudio back ends wait a third of a second
// at most per step). Only the player's thread makes them.
#ifndef QUORVANE_SOUND_DEVICE_H_
#define QUORVANE_SOUND_DEVICE_H_

#include <cstdint>
#include <span>

struct ToneOutput;

namespace sound_device {

/// An open stream. There is one at a time, the player's, so each API keeps
/// its own in static storage: opening one allocates nothing of ours.
class Stream {
 public:
  /// The most frames the stream holds.
  virtual long capacity() = 0;

  /// The least the stream must hold to play on without a break between the
  /// player's rounds, where the device needs more than the player's own
  /// cushion (a shared-mode engine takes a few periods ahead); else 0. It
  /// may grow while the stream plays (a sound server's quantum): the player
  /// asks at every round.
  virtual long least_queued() = 0;

  /// How many frames late the server began to play the stream it was told
  /// to start, once, where it says so apart (PipeWire's graph took its
  /// first quantum late): the stream is that far behind the clock, which
  /// the player sets right in a silence rather than cut from what it holds.
  /// 0 where a late start shows in room() alone.
  virtual long started_late() = 0;

  /// Whether the stream was started and the server has not yet begun to
  /// play it, where it says so apart (PipeWire's graph has not taken its
  /// first quantum since): what it holds is as late as it waits, so the
  /// player gives it no more than its cushion meanwhile. False where a late
  /// start shows in room() alone.
  virtual bool awaiting_start() = 0;

  /// How many frames can be written now (never more than the capacity), or a
  /// negative error: the stream ran dry or broke, and must be restarted.
  virtual long room() = 0;

  /// Writes up to `count` frames: how many the stream took, or a negative
  /// error as for room().
  virtual long write(const int16_t* frames, long count) = 0;

  /// Starts playing what was written; false when the stream broke.
  virtual bool start() = 0;

  /// After `error`: an empty stream, ready to be written and started again;
  /// false when the device is gone.
  virtual bool restart(long error) = 0;

  /// Drops whatever is queued and closes the stream.
  virtual void close() = 0;

 protected:
  ~Stream() = default;
};

/// Opens the default output with room for about `buffer_frames`, taken by
/// the device `period_frames` at a time; nullptr when there is none, or it
/// is busy. The stream plays only once started.
using Open = Stream* (*)(long buffer_frames, long period_frames);

Stream* open_pipewire(long buffer_frames, long period_frames);
Stream* open_pulse(long buffer_frames, long period_frames);
Stream* open_alsa(long buffer_frames, long period_frames);
Stream* open_wasapi(long buffer_frames, long period_frames);

/// The APIs of this build, in the order the player tries them.
std::span<const Open> apis();

/// What plays the tones while no stream can be opened: the system's own
/// tone call where it has one (Windows' Beep), or nullptr for silence. Either
/// way the run keeps its time.
ToneOutput* fallback_output();

}  // namespace sound_device

#endif  // QUORVANE_SOUND_DEVICE_H_
