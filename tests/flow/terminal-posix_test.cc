// The program itself on a pseudo-terminal of 80 columns and 24 rows, driven
// as a player at a terminal window drives it: what the terminal shows of the
// title, what becomes of keys typed while it plays, where the shell's prompt
// lands after an interrupt, and the terminal's modes after every way out.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "flow/faketime_leftovers.h"
#include "flow/title.h"
#include "sound/alsa_only.h"
#include "test_support.h"

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 24;

// What a terminal of kColumns x kRows shows for the bytes it is sent, as
// xterm treats the few sequences the game uses (colours are left out). It
// counts the rows that wrapped at the right edge and those pushed off the
// top, and keeps the screen as it stood before each erase.
class Screen {
 public:
  struct Picture {
    std::vector<std::string> rows;  // without their trailing blanks
    int wrapped;                    // so far, at the erase
    int scrolled_off;
  };

  void show(const std::string& bytes) {
    for (char c : bytes) take(c);
  }

  std::vector<std::string> rows() const {
    std::vector<std::string> shown;
    for (std::string row : cells_) {
      row.erase(row.find_last_not_of(' ') + 1);
      shown.push_back(row);
    }
    return shown;
  }
  int row() const { return row_; }
  int column() const { return column_; }

  std::vector<Picture> before_erases;
  int wrapped = 0;
  int scrolled_off = 0;

 private:
  void take(char c) {
    if (state_ == State::escape) {
      state_ = c == '[' ? State::sequence : State::text;
      parameters_.clear();
      return;
    }
    if (state_ == State::sequence) {
      if ((c >= '0' && c <= '9') || c == ';' || c == '?') {
        parameters_ += c;
        return;
      }
      state_ = State::text;
      run_sequence(c);
      return;
    }
    switch (c) {
      case '\033':
        state_ = State::escape;
        return;
      case '\r':
        column_ = 0;
        wrap_pending_ = false;
        return;
      case '\n':
        line_feed();
        wrap_pending_ = false;
        return;
      case '\b':
        if (column_ > 0) --column_;
        wrap_pending_ = false;
        return;
    }
    if (static_cast<unsigned char>(c) < ' ') return;
    // A character after the last column goes to the start of the next row.
    if (wrap_pending_) {
      column_ = 0;
      line_feed();
      ++wrapped;
      wrap_pending_ = false;
    }
    cells_[row_][column_] = c;
    if (column_ == kColumns - 1)
      wrap_pending_ = true;
    else
      ++column_;
  }

  void line_feed() {
    if (row_ < kRows - 1) {
      ++row_;
      return;
    }
    cells_.erase(cells_.begin());
    cells_.push_back(std::string(kColumns, ' '));
    ++scrolled_off;
  }

  void run_sequence(char final) {
    switch (final) {
      case 'H':  // the game only homes the cursor
        row_ = column_ = 0;
        wrap_pending_ = false;
        break;
      case 'J':  // 2: the whole screen; 3 (the scrollback) changes nothing seen
        if (parameters_ == "2") {
          before_erases.push_back({rows(), wrapped, scrolled_off});
          for (std::string& row : cells_) row.assign(kColumns, ' ');
        }
        break;
      case 'K':  // to the end of the line
        cells_[row_].replace(column_, kColumns - column_, kColumns - column_, ' ');
        break;
      default:  // colours
        break;
    }
  }

  enum class State { text, escape, sequence };
  State state_ = State::text;
  std::string parameters_;
  std::vector<std::string> cells_ = std::vector<std::string>(kRows, std::string(kColumns, ' '));
  int row_ = 0;
  int column_ = 0;
  bool wrap_pending_ = false;
};

// The program started on a new pseudo-terminal, as its session's leader, so
// that typed Ctrl-C and a closed terminal reach it as they would from a
// terminal window. With libfaketime preloaded where the build found it, its
// clock runs four times faster: the title plays for about 4 s instead of 15,
// still time enough to type or send a signal while it plays on a busy machine.
// (Not through the faketime command, which would stand between the terminal
// and the program as a process of its own.) The test keeps the
// terminal's other end open, to read its modes after the program has ended.
class TerminalRun {
 public:
  TerminalRun() {
    winsize size = {};
    size.ws_row = kRows;
    size.ws_col = kColumns;
    if (openpty(&master_, &terminal_, nullptr, nullptr, &size) != 0) std::abort();
    tcgetattr(terminal_, &modes_at_start);
    child_ = fork();
    if (child_ == 0) {
      close(master_);
      int terminal = dup(terminal_);
      close(terminal_);
      if (login_tty(terminal) != 0) _exit(126);
      for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) signal(signal_number, SIG_DFL);
      // No sound device, so no tone waits on one; the pacing stays.
      use_alsa_only("/dev/null");
      if (*QUORVANE_FAKETIME_LIBRARY) {
        setenv("LD_PRELOAD", QUORVANE_FAKETIME_LIBRARY, 1);
        setenv("FAKETIME", "+0 x4", 1);
      }
      execl(QUORVANE_PROGRAM, "quorvane", static_cast<char*>(nullptr));
      _exit(127);
    }
  }

  ~TerminalRun() {
    if (child_ > 0 && !ended_) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (child_ > 0) remove_faketime_leftovers(child_);
    if (master_ >= 0) close(master_);
    close(terminal_);
  }

  /// Reads what the program writes until its output holds `text`; false
  /// when a minute passes first.
  bool wait_for(const std::string& text) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (output.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      read_output(100);
    }
    return true;
  }

  void type(const std::string& keys) {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::abort();
  }

  void signal_program(int signal_number) { kill(child_, signal_number); }

  /// The terminal window closes: its side of the pseudo-terminal goes away.
  void close_terminal() {
    close(master_);
    master_ = -1;
  }

  /// Waits for the program to end and reads the rest of its output; its
  /// wait status, or -1 when it has not ended within a minute.
  int wait_for_end() {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (waitpid(child_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > give_up) return -1;
      if (master_ >= 0)
        read_output(50);
      else
        usleep(50 * 1000);
    }
    ended_ = true;
    if (master_ >= 0)
      while (read_output(0)) {
      }
    return status;
  }

  termios modes_now() const {
    termios modes = {};
    tcgetattr(terminal_, &modes);
    return modes;
  }

  std::string output;
  termios modes_at_start = {};

 private:
  // Appends what is there to read within `wait_ms`; whether there was any.
  bool read_output(int wait_ms) {
    pollfd ready = {master_, POLLIN, 0};
    if (poll(&ready, 1, wait_ms) <= 0 || !(ready.revents & POLLIN)) return false;
    char buffer[4096];
    ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) return false;
    output.append(buffer, static_cast<size_t>(got));
    return true;
  }

  pid_t child_ = -1;
  int master_ = -1;
  int terminal_ = -1;
  bool ended_ = false;
};

// Every mode the program might touch: input, output, control and local flags
// and the control characters.
bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// The title's rows as a pipe gets them, for comparison.
std::vector<std::string> piped_title_rows() {
  StringOutput output;
  ToneRecorder silence;
  set_output_sink(&output);
  set_tone_output(&silence);
  play_intro();
  set_output_sink(nullptr);
  set_tone_output(nullptr);
  std::vector<std::string> rows = split_lines(output.text);
  rows.pop_back();  // the erase that ends the title
  return rows;
}

constexpr char kNamePrompt[] = "Enter your avatar's name: ";
constexpr char kCreditsShown[] = "~Orrin V Hasket";  // the last text before the music

// A whole game in an 80x24 terminal. The title starts on an empty screen and
// shows whole: no row wraps, none scrolls away, and the art keeps every
// letter. Keys typed while it plays are neither shown nor kept: the name is
// what is typed at the prompt. The run ends with the terminal's modes as
// they were.
TEST(TerminalTest, TheTitleShowsWholeAndTypingStartsAtTheNamePrompt) {
  ScratchDirectory scratch;
  TerminalRun run;
  ASSERT_TRUE(run.wait_for(kCreditsShown)) << run.output;
  run.type("Typed Ahead");
  ASSERT_TRUE(run.wait_for(kNamePrompt)) << run.output;
  run.type("X\n1\n1\n2\n3\n2\n7\n5\n3\n3\n3\n16\n");
  int status = run.wait_for_end();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(same_modes(run.modes_now(), run.modes_at_start));

  Screen screen;
  screen.show(run.output);
  // The first erase clears the shell's screen before the title, the second
  // ends the title.
  ASSERT_GE(screen.before_erases.size(), 2u);
  EXPECT_TRUE(run.output.starts_with("\033[H\033[2J"));
  const Screen::Picture& title = screen.before_erases[1];
  EXPECT_EQ(title.wrapped, 0);
  EXPECT_EQ(title.scrolled_off, 0);
  std::vector<std::string> piped = piped_title_rows();
  ASSERT_LE(piped.size(), title.rows.size());
  for (size_t i = 0; i < piped.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "title row " << i);
    EXPECT_EQ(without_blanks(title.rows[i]), without_blanks(piped[i]));
    EXPECT_LE(title.rows[i].size(), static_cast<size_t>(kColumns));
  }
  for (size_t i = piped.size(); i < title.rows.size(); ++i) EXPECT_EQ(title.rows[i], "");

  EXPECT_EQ(run.output.find("Typed"), std::string::npos);
  EXPECT_TRUE(file_exists("chara_name/X_stats.txt"));
  EXPECT_EQ(directory_entries("chara_name"), std::vector<std::string>{"X_stats.txt"});
}

enum class Action { type_ctrl_c, type_ctrl_d, send_sigterm, send_sighup, close_terminal };

struct WayOutCase {
  const char* name;
  bool at_the_class_menu;  // else while the title plays
  Action action;
  int status;
};

void PrintTo(const WayOutCase& c, std::ostream* os) { *os << c.name; }

class TerminalWayOutTest : public testing::TestWithParam<WayOutCase> {};

// However the run ends, the terminal's modes are as before it (the echo is
// off while the title plays), and the shell's prompt will start at the left
// of an empty row.
TEST_P(TerminalWayOutTest, LeavesTheModesAsTheyWereAndTheCursorOnAFreshLine) {
  ScratchDirectory scratch;
  const WayOutCase& c = GetParam();
  TerminalRun run;
  ASSERT_TRUE(run.wait_for(kCreditsShown)) << run.output;
  if (c.at_the_class_menu) {
    ASSERT_TRUE(run.wait_for(kNamePrompt)) << run.output;
    run.type("Ayla\n");
    ASSERT_TRUE(run.wait_for("Class Select #: ")) << run.output;
  }
  switch (c.action) {
    case Action::type_ctrl_c:
      run.type("\003");
      break;
    case Action::type_ctrl_d:
      run.type("\004");
      break;
    case Action::send_sigterm:
      run.signal_program(SIGTERM);
      break;
    case Action::send_sighup:
      run.signal_program(SIGHUP);
      break;
    case Action::close_terminal:
      run.close_terminal();
      break;
  }
  int status = run.wait_for_end();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), c.status);
  // It ended where the case says.
  if (!c.at_the_class_menu) {
    EXPECT_EQ(run.output.find(kNamePrompt), std::string::npos);
  }
  if (c.action == Action::close_terminal) return;  // no terminal left to look at

  EXPECT_TRUE(same_modes(run.modes_now(), run.modes_at_start));
  Screen screen;
  screen.show(run.output);
  EXPECT_EQ(screen.column(), 0);
  EXPECT_EQ(screen.rows()[screen.row()], "") << run.output.substr(run.output.size() - 80);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(WaysOut, TerminalWayOutTest, testing::Values(
    //         name                       at the class menu  action                  status
    WayOutCase{"CtrlCDuringTheTitle",     false,             Action::type_ctrl_c,    130},
    WayOutCase{"SigtermDuringTheTitle",   false,             Action::send_sigterm,   143},
    WayOutCase{"SighupDuringTheTitle",    false,             Action::send_sighup,    129},
    WayOutCase{"ClosedDuringTheTitle",    false,             Action::close_terminal, 129},
    WayOutCase{"CtrlCAtAMenu",            true,              Action::type_ctrl_c,    130},
    WayOutCase{"CtrlDAtAMenu",            true,              Action::type_ctrl_d,    1}),
    [](const testing::TestParamInfo<WayOutCase>& info) { return info.param.name; });
// clang-format on

}  // namespace
