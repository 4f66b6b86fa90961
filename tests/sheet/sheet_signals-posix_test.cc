// A signal sent to the whole process, as a terminal's Ctrl-C is, while the
// save is inside one of its steps that hold signals back: the program itself
// with a sound device open, so that the player's thread runs beside the main
// thread. Whichever thread the kernel picks, the signal waits for the step
// to end: the sheet is whole or not there, and no temporary file is left.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "flow/faketime_leftovers.h"
#include "sound/alsa_only.h"
#include "test_support.h"

namespace {

// One valid answer per prompt, SAVE last.
const char kAnswers[] = "Aria\n1\n1\n2\n3\n2\n7\n5\n16\n";

struct HeldSave {
  int status = -1;
  bool held = false;                    // the save reached the step
  std::vector<std::string> unblocking;  // threads besides the main one that take the signal
};

// Whether the thread's status (/proc/PID/task/TID/status) shows
// `signal_number` blocked.
bool blocks(const std::string& status_path, int signal_number) {
  std::ifstream status(status_path);
  for (std::string line; std::getline(status, line);)
    if (line.rfind("SigBlk:", 0) == 0)
      return (std::strtoull(line.c_str() + 7, nullptr, 16) >> (signal_number - 1)) & 1;
  return false;
}

// Runs the program on kAnswers in the working directory, through ALSA's
// file plugin (`alsa_config`), with hold_save.so holding its main thread
// after `call`; then sends the process `signal_number` and lets the thread go on.
HeldSave interrupt_save(const char* call, int signal_number, const std::string& alsa_config) {
  int input[2], held[2], go[2];
  if (pipe(input) != 0 || pipe(held) != 0 || pipe(go) != 0) std::abort();
  pid_t child = fork();
  if (child == 0) {
    dup2(input[0], STDIN_FILENO);
    int nothing = open("/dev/null", O_WRONLY);
    dup2(nothing, STDOUT_FILENO);
    close(input[1]);
    close(held[0]);
    close(go[1]);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) signal(s, SIG_DFL);
    use_alsa_only(alsa_config.c_str());
    setenv("HOLD_SAVE_CALL", call, 1);
    setenv("HOLD_SAVE_HELD_FD", std::to_string(held[1]).c_str(), 1);
    setenv("HOLD_SAVE_GO_FD", std::to_string(go[0]).c_str(), 1);
    // A sanitizer's runtime would want to be loaded first.
    std::string asan_options = getenv("ASAN_OPTIONS") ? getenv("ASAN_OPTIONS") : "";
    setenv("ASAN_OPTIONS", (asan_options + ":verify_asan_link_order=0").c_str(), 1);
    std::string preload = QUORVANE_HOLD_SAVE_LIBRARY;
    if (*QUORVANE_FAKETIME_LIBRARY) {
      preload += std::string(" ") + QUORVANE_FAKETIME_LIBRARY;
      setenv("FAKETIME", "+0 x100", 1);
    }
    setenv("LD_PRELOAD", preload.c_str(), 1);
    execl(QUORVANE_PROGRAM, "quorvane", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(input[0]);
  close(held[1]);
  close(go[0]);
  if (write(input[1], kAnswers, sizeof kAnswers - 1) != sizeof kAnswers - 1) std::abort();
  close(input[1]);

  HeldSave result;
  pollfd waiting = {held[0], POLLIN, 0};
  char byte;
  if (poll(&waiting, 1, 60000) == 1 && read(held[0], &byte, 1) == 1) {
    result.held = true;
    std::string tasks = "/proc/" + std::to_string(child) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks))
      if (task.path().filename() != std::to_string(child) &&
          !blocks(task.path() / "status", signal_number))
        result.unblocking.push_back(task.path().filename());
    kill(child, signal_number);
    // Time for another thread to take the signal at once, were one open to it.
    usleep(200 * 1000);
    // A program that the signal ended already has closed its end: no SIGPIPE.
    auto before = signal(SIGPIPE, SIG_IGN);
    ssize_t ignored = write(go[1], "g", 1);
    (void)ignored;
    signal(SIGPIPE, before);
  } else {
    kill(child, SIGKILL);
  }
  close(held[0]);
  close(go[1]);
  waitpid(child, &result.status, 0);
  remove_faketime_leftovers(child);
  return result;
}

struct SaveStepCase {
  const char* call;
  std::vector<std::string> left;  // in chara_name once the signal has ended the run
};

// clang-format off
const SaveStepCase kSaveSteps[] = {
    // held after          left in chara_name
    {"openat",             {}},                  // the temporary file created: removed
    {"renameat",           {"Aria_stats.txt"}},  // the sheet in its place: kept, whole
    {"unlinkat",           {}},                  // a failed save cleaned up
};
// clang-format on

TEST(SheetSignalTest, ASignalToTheProcessWaitsForTheSaveStepToEnd) {
  if (!QUORVANE_TONES_ON_DEVICE) GTEST_SKIP() << "built without sound: no player thread";
  ScratchDirectory scratch;
  std::string config = scratch.path() + "/asound.conf";
  std::ofstream(config) << "pcm.!default {\n  type file\n  slave.pcm { type null }\n  file \""
                        << scratch.path() << "/tones.raw\"\n  format \"raw\"\n}\n";
  for (const SaveStepCase& step : kSaveSteps) {
    // Without libfaketime (a sanitizer build) the title plays in real time,
    // 15 s a run: one signal per step then.
    std::vector<int> signals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    if (!*QUORVANE_FAKETIME_LIBRARY) signals.resize(1);
    for (int signal_number : signals) {
      SCOPED_TRACE(testing::Message()
                   << "held after " << step.call << ", signal " << signal_number);
      std::filesystem::remove_all("chara_name");
      HeldSave run = interrupt_save(step.call, signal_number, config);
      ASSERT_TRUE(run.held);
      EXPECT_EQ(run.unblocking, std::vector<std::string>{});
      ASSERT_TRUE(WIFEXITED(run.status));
      EXPECT_EQ(WEXITSTATUS(run.status), 128 + signal_number);
      EXPECT_EQ(directory_entries("chara_name"), step.left);
      for (const std::string& sheet : step.left)
        EXPECT_EQ(split_lines(read_file("chara_name/" + sheet)).size(), 120u);
    }
  }
}

}  // namespace
