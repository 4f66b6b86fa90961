#include "sound/realtime.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace {

bool runs_realtime() {
  const int policy = sched_getscheduler(0) & ~SCHED_RESET_ON_FORK;
  return policy == SCHED_RR || policy == SCHED_FIFO;
}

// Whether the system grants real-time priority depends on the machine (a
// privileged user, RTKit on a desktop, a limit set for the audio group).
// Either way the answer is what the thread got, and the thread runs on;
// asked from a thread of its own, in a child process, as the user the test
// runs as, and as one with no right to it (where RTKit may still grant it).
TEST(RealtimeTest, AnswersWhatTheThreadGotAndRunsOnEitherWay) {
  for (const bool without_the_right : {false, true}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (without_the_right) {
        const rlimit none = {0, 0};
        if (setrlimit(RLIMIT_RTPRIO, &none) != 0) _exit(3);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
      }
      bool answer = false, got = false;
      std::thread([&] {
        answer = ask_realtime_priority();
        got = runs_realtime();
      }).join();
      _exit(answer == got ? (got ? 0 : 1) : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_LE(WEXITSTATUS(status), 1) << (without_the_right ? "without the right: " : "")
                                      << "the answer is not what the thread got";
  }
}

}  // namespace
