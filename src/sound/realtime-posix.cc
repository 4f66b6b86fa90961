// Real-time priority on Linux: straight from the kernel where the process
// may take it (RLIMIT_RTPRIO, as a user in the audio group often has, or
// CAP_SYS_NICE), and otherwise from RTKit, the desktop's broker for it, over
// the system bus. libdbus is loaded at run time, where it is installed; a
// build without its headers asks the kernel alone.
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

#include "sound/realtime.h"

#ifdef QUORVANE_RTKIT
#include <dbus/dbus.h>
#include <dlfcn.h>

#include "sound/backends/server_library.h"
#endif

namespace {

// Round robin at the lowest real-time priorities: above every ordinary
// thread, below the servers' own (PulseAudio's 5, PipeWire's 20 and up). A
// process the thread forks (none does) would start as an ordinary one.
constexpr int kPolicy = SCHED_RR | SCHED_RESET_ON_FORK;
constexpr int kPriority = 1;

// The most processor time a real-time thread may take without once
// blocking: RTKit serves only processes that set it (at most its default,
// 200 ms), and the kernel stops a thread that runs away with the
// processor. The player's thread sleeps between rounds of microseconds.
constexpr rlim_t kMostRealtimeUs = 200'000;

// The calling thread's policy as the kernel has it (pthread_getschedparam
// may answer what the C library last set).
bool runs_realtime() {
  const int policy = sched_getscheduler(0) & ~SCHED_RESET_ON_FORK;
  return policy == SCHED_RR || policy == SCHED_FIFO;  // RTKit may be set to give either
}

bool from_the_kernel() {
  sched_param param{};
  param.sched_priority = kPriority;
  return sched_setscheduler(0, kPolicy, &param) == 0;  // 0: the calling thread
}

// Sets the process's RLIMIT_RTTIME to the most above, unless it is lower.
bool limit_realtime_time() {
  rlimit limit{};
  if (getrlimit(RLIMIT_RTTIME, &limit) != 0) return false;
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max <= kMostRealtimeUs) return true;
  limit.rlim_cur = limit.rlim_max = kMostRealtimeUs;
  return setrlimit(RLIMIT_RTTIME, &limit) == 0;
}

#ifdef QUORVANE_RTKIT

// How long RTKit may take to answer (it asks polkit first).
constexpr int kRtkitWaitMs = 100;

struct Libdbus {
  decltype(&dbus_error_init) error_init;
  decltype(&dbus_error_free) error_free;
  decltype(&dbus_bus_get_private) bus_get_private;
  decltype(&dbus_connection_set_exit_on_disconnect) set_exit_on_disconnect;
  decltype(&dbus_connection_close) connection_close;
  decltype(&dbus_connection_unref) connection_unref;
  decltype(&dbus_message_new_method_call) message_new_method_call;
  decltype(&dbus_message_append_args) message_append_args;
  decltype(&dbus_connection_send_with_reply_and_block) send_with_reply_and_block;
  decltype(&dbus_message_unref) message_unref;
};

// libdbus, loaded once and kept; nullptr where it is not installed.
const Libdbus* libdbus() {
  using sound_device::look_up;
  static Libdbus dbus;
  static const bool loaded = [] {
    void* library = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
    return library && look_up(library, "dbus_error_init", dbus.error_init) &&
           look_up(library, "dbus_error_free", dbus.error_free) &&
           look_up(library, "dbus_bus_get_private", dbus.bus_get_private) &&
           look_up(library, "dbus_connection_set_exit_on_disconnect",
                   dbus.set_exit_on_disconnect) &&
           look_up(library, "dbus_connection_close", dbus.connection_close) &&
           look_up(library, "dbus_connection_unref", dbus.connection_unref) &&
           look_up(library, "dbus_message_new_method_call", dbus.message_new_method_call) &&
           look_up(library, "dbus_message_append_args", dbus.message_append_args) &&
           look_up(library, "dbus_connection_send_with_reply_and_block",
                   dbus.send_with_reply_and_block) &&
           look_up(library, "dbus_message_unref", dbus.message_unref);
  }();
  return loaded ? &dbus : nullptr;
}

// RTKit's MakeThreadRealtime for the calling thread: true once it answered
// that it was done.
bool from_rtkit() {
  const Libdbus* dbus = libdbus();
  if (!dbus || !limit_realtime_time()) return false;
  DBusError error;
  dbus->error_init(&error);
  bool done = false;
  // A connection of its own, closed after: the game keeps nothing open on
  // the bus, and a bus that goes away must not end the process.
  if (DBusConnection* bus = dbus->bus_get_private(DBUS_BUS_SYSTEM, &error)) {
    dbus->set_exit_on_disconnect(bus, false);
    if (DBusMessage* call = dbus->message_new_method_call(
            "org.freedesktop.RealtimeKit1", "/org/freedesktop/RealtimeKit1",
            "org.freedesktop.RealtimeKit1", "MakeThreadRealtime")) {
      const dbus_uint64_t thread = static_cast<dbus_uint64_t>(syscall(SYS_gettid));
      const dbus_uint32_t priority = kPriority;
      if (dbus->message_append_args(call, DBUS_TYPE_UINT64, &thread, DBUS_TYPE_UINT32, &priority,
                                    DBUS_TYPE_INVALID)) {
        if (DBusMessage* reply = dbus->send_with_reply_and_block(bus, call, kRtkitWaitMs, &error)) {
          done = true;
          dbus->message_unref(reply);
        }
      }
      dbus->message_unref(call);
    }
    dbus->connection_close(bus);
    dbus->connection_unref(bus);
  }
  dbus->error_free(&error);
  return done;
}

#else

bool from_rtkit() { return false; }

#endif

}  // namespace

bool ask_realtime_priority() {
  if (runs_realtime()) return true;
  // The kernel's own limit applies to a thread it made real-time too.
  if (limit_realtime_time() && from_the_kernel()) return true;
  return from_rtkit() && runs_realtime();
}
