#include "flow/interrupts.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "console/input.h"
#include "console/output.h"
#include "sheet/sheet_file.h"
#include "sound/tone.h"
#include "test_support.h"

namespace {

struct Interrupted {
  bool signal_sent = false;
  int status = 0;
  std::string output;
};

// Runs `body` in a child process with its standard input and output on
// pipes. The input stays open, so a read in the child waits. As soon as the
// child's output holds `ready` (any output at all when it is empty), the
// child gets `signal_number`; then the rest of its output and its exit
// status are collected. When the output ends first, no signal is sent.
template <typename Body>
Interrupted interrupt_when(const std::string& ready, int signal_number, Body body) {
  int input[2], output[2];
  if (pipe(input) != 0 || pipe(output) != 0) std::abort();
  pid_t child = fork();
  if (child == 0) {
    dup2(input[0], STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    close(input[1]);
    close(output[0]);
    signal(SIGINT, SIG_DFL);  // whatever the test runner was given
    signal(SIGTERM, SIG_DFL);
    body();
    _exit(0);
  }
  close(input[0]);
  close(output[1]);

  Interrupted result;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  for (;;) {
    if (!result.signal_sent && !result.output.empty() &&
        result.output.find(ready) != std::string::npos) {
      kill(child, signal_number);
      result.signal_sent = true;
    }
    pollfd waiting = {output[0], POLLIN, 0};
    if (poll(&waiting, 1, 1000) == 0) {
      if (std::chrono::steady_clock::now() < give_up) continue;
      kill(child, SIGKILL);  // hung: the test fails on its status
    }
    char buffer[4096];
    ssize_t got = read(output[0], buffer, sizeof buffer);
    if (got <= 0) break;
    result.output.append(buffer, static_cast<size_t>(got));
  }
  close(output[0]);
  close(input[1]);
  waitpid(child, &result.status, 0);
  return result;
}

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

enum class Blocked { reading, playing };

struct InterruptCase {
  int signal_number;
  Blocked where;
};

// clang-format off
const InterruptCase kInterruptCases[] = {
    // signal  blocked in
    {SIGINT,   Blocked::reading},
    {SIGTERM,  Blocked::reading},
    {SIGINT,   Blocked::playing},
    {SIGTERM,  Blocked::playing},
    {SIGHUP,   Blocked::reading},  // the terminal closed
    {SIGQUIT,  Blocked::playing},  // Ctrl-\ at a terminal
};
// clang-format on

// The program's own interrupt handling, with a sheet half written: whether
// the program waits for the player or plays a tone, the signal ends it with
// 128 + its number, the colours reset and the temporary sheet gone.
TEST(InterruptTest, CleansUpWhileWaitingForInputOrPlayingATone) {
  ScratchDirectory scratch;
  for (const InterruptCase& c : kInterruptCases) {
    SCOPED_TRACE(testing::Message() << "signal " << c.signal_number << ", blocked "
                                    << (c.where == Blocked::reading ? "reading" : "playing"));
    Interrupted run = interrupt_when("Name: ", c.signal_number, [&c] {
      handle_interrupts();
      if (!create_sheet_directory("chara_name") ||
          !open_temporary_sheet("chara_name/Ayla_stats.txt"))
        return;
      print_plain("Name: ");
      if (c.where == Blocked::reading)
        read_number();
      else
        play_tone(440, 60000);
    });
    EXPECT_TRUE(run.signal_sent);
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 128 + c.signal_number);
    EXPECT_EQ(run.output, "Name: \033[0m");  // the colours reset
    EXPECT_EQ(directory_entries("chara_name"), std::vector<std::string>{});
  }
}

// The same through the program itself, from the outside: interrupted while
// the title plays its first tones, and while the name prompt waits.
struct ProgramCase {
  const char* name;
  int signal_number;
  const char* ready;  // the output to wait for before the signal
};

void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

class ProgramInterruptTest : public testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramInterruptTest, EndsWithStatusAndColoursResetAndNoSheetLeft) {
  ScratchDirectory scratch;
  const ProgramCase& c = GetParam();
  Interrupted run = interrupt_when(c.ready, c.signal_number, [] {
    execl(QUORVANE_PROGRAM, "quorvane", static_cast<char*>(nullptr));
    _exit(127);
  });
  EXPECT_TRUE(run.signal_sent) << run.output;
  ASSERT_TRUE(WIFEXITED(run.status));
  EXPECT_EQ(WEXITSTATUS(run.status), 128 + c.signal_number);
  EXPECT_TRUE(ends_with(run.output, "\033[0m"));
  EXPECT_FALSE(file_exists("chara_name"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Signals, ProgramInterruptTest, testing::Values(
    //          name                  signal   output to wait for
    ProgramCase{"SigintInTheTitle",   SIGINT,  ""},  // the first output: the title's tones follow
    ProgramCase{"SigtermInTheTitle",  SIGTERM, ""},
    ProgramCase{"SigintAtTheName",    SIGINT,  "Enter your avatar's name: "},  // waits for input
    ProgramCase{"SigtermAtTheName",   SIGTERM, "Enter your avatar's name: "}),
    [](const testing::TestParamInfo<ProgramCase>& info) { return info.param.name; });
// clang-format on

}  // namespace
