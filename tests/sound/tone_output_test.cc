// The platform's tone output, run in a child process (tone_player) under an
// ALSA configuration of the test's own: with no device it must keep time in
// silence and print nothing; with ALSA's file plugin as the device, the
// samples it wrote are checked tone by tone.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "choices/cues.h"
#include "sound/alsa_only.h"
#include "test_support.h"

namespace {

struct PlayerRun {
  int exit_status = -1;
  std::string printed;  // standard output and standard error together
  double elapsed_ms = 0;
};

// A sound server for the player to try before ALSA: the variable that names
// its socket, and the value.
struct Server {
  const char* variable;
  std::string socket;
};

// Runs tone_player on `arguments` with ALSA reading its whole configuration
// from `alsa_config_path`, and no sound server but `server` to try before it.
PlayerRun run_tone_player(const std::string& alsa_config_path, std::vector<std::string> arguments,
                          const Server& server = {}) {
  arguments.insert(arguments.begin(), QUORVANE_TONE_PLAYER);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) std::abort();
  auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child == 0) {
    use_alsa_only(alsa_config_path.c_str());
    if (server.variable) setenv(server.variable, server.socket.c_str(), 1);
    int no_input = open("/dev/null", O_RDONLY);
    dup2(no_input, STDIN_FILENO);
    dup2(pipe_ends[1], STDOUT_FILENO);
    dup2(pipe_ends[1], STDERR_FILENO);
    close(pipe_ends[0]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipe_ends[1]);
  PlayerRun run;
  char buffer[4096];
  for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
    run.printed.append(buffer, got);
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  run.elapsed_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
  return run;
}

void write_text(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

int total_ms(const std::vector<Tone>& tones) {
  int total = 0;
  for (const Tone& tone : tones) total += tone.duration_ms;
  return total;
}

// tone_player's words for `tones`: "Hz/ms" each, a run of its own.
std::vector<std::string> as_arguments(const std::vector<Tone>& tones) {
  std::vector<std::string> arguments;
  for (const Tone& tone : tones)
    arguments.push_back(std::to_string(tone.frequency_hz) + "/" + std::to_string(tone.duration_ms));
  return arguments;
}

// tone_player's word for `tones` played as one run, as a cue is: its tones
// lie on the frames the run gave them, however late the player's thread or
// the game's wakes. (Runs apart chain only while the game's thread comes in
// time, which a loaded machine does not promise.)
std::vector<std::string> as_one_run(const std::vector<Tone>& tones) {
  std::string run;
  for (const std::string& word : as_arguments(tones)) run += (run.empty() ? "" : "+") + word;
  return {run};
}

std::vector<Tone> join(std::initializer_list<Cue> cues) {
  std::vector<Tone> tones;
  for (Cue cue : cues) tones.insert(tones.end(), cue.begin(), cue.end());
  return tones;
}

TEST(ToneOutputTest, WithoutADeviceKeepsTimeSilentlyAndPrintsNothing) {
  // Each of these makes libasound report errors of its own when it is let.
  struct Case {
    const char* name;
    const char* config;  // nullptr: no configuration file at all
  } cases[] = {
      {"unknown card", "pcm.!default { type hw card \"NoSuchCard\" }\n"},
      {"device behind a mixer",
       "pcm.!default { type dmix ipc_key 4711 slave.pcm { type hw card 31 } }\n"},
      {"no configuration", nullptr},
  };
  constexpr Tone kPause = {0, 40};
  std::vector<Tone> tones = join({cue_input_taken, Cue(&kPause, 1), cue_weapon_boomstick});
  ScratchDirectory scratch;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::string config = scratch.path() + (test.config ? "/asound.conf" : "/missing.conf");
    if (test.config) write_text(config, test.config);
    PlayerRun run = run_tone_player(config, as_arguments(tones));
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.printed, "");
    EXPECT_GE(run.elapsed_ms, total_ms(tones));
  }
}

// The silent output, in process: a run (a cue, the melody) is one wait for
// its sum, never shorter, even straight after another run. No upper bound: a
// busy machine may wake the program late.
TEST(SilentToneOutputTest, ARunLastsAtLeastTheSumOfItsTones) {
  if (QUORVANE_TONES_ON_DEVICE) GTEST_SKIP() << "built with sound";
  constexpr Tone kRun[] = {{440, 20}, {0, 10}, {660, 20}};
  for (int run = 0; run < 2; ++run) {
    auto start = std::chrono::steady_clock::now();
    platform_tone_output().play(kRun);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50))
        << "run " << run;
  }
}

// ---------------------------------------------------------------------------
// Through ALSA's file plugin over its null device: the file holds the stream
// as the player fed it, silence and tones laid out on the pacing clock, so
// the distance between two tones in the file is their distance in time.

constexpr long kFramesPerMs = 48;
constexpr long kFadeFrames = 3 * kFramesPerMs;
// A tone's own zero samples come one or two at a crossing; this many in a row
// are silence.
constexpr long kSilenceFrames = 5 * kFramesPerMs;
// The faded ends of a tone round to zero for a sample or two.
constexpr long kEdgeSlackFrames = 8;

struct Sound {
  size_t begin, end;  // the first and one past the last non-zero sample
};

std::vector<Sound> split_on_silence(const std::vector<int16_t>& samples) {
  std::vector<Sound> sounds;
  bool in_sound = false;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) {
      if (in_sound && i - sounds.back().end >= kSilenceFrames) in_sound = false;
      continue;
    }
    if (!in_sound) sounds.push_back({i, i});
    in_sound = true;
    sounds.back().end = i + 1;
  }
  return sounds;
}

int sign_changes(const int16_t* samples, size_t count) {
  int changes = 0, last_sign = 0;
  for (size_t i = 0; i < count; ++i) {
    int sign = (samples[i] > 0) - (samples[i] < 0);
    if (sign != 0 && last_sign != 0 && sign != last_sign) ++changes;
    if (sign != 0) last_sign = sign;
  }
  return changes;
}

int largest_step(const int16_t* samples, size_t count) {
  int largest = 0;
  for (size_t i = 1; i < count; ++i)
    largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
  return largest;
}

// Plays into ALSA's file plugin over its null device.
class ToneFileSinkTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!QUORVANE_TONES_THROUGH_ALSA) GTEST_SKIP() << "built without sound through ALSA";
    write_text(config_, "pcm.!default {\n  type file\n  slave.pcm { type null }\n  file \"" + raw_ +
                            "\"\n  format \"raw\"\n}\n");
  }

  std::vector<int16_t> samples() const {
    std::string bytes = read_file(raw_);
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    return samples;
  }

  ScratchDirectory scratch_;
  std::string config_ = scratch_.path() + "/asound.conf";
  std::string raw_ = scratch_.path() + "/tones.raw";
};

// The steepest step between two samples anywhere around `sound`, from the
// silence before to the silence after, against the tone's own in its steady
// middle: a click is steeper than the tone.
void expect_no_click(const std::vector<int16_t>& samples, const Sound& sound) {
  long length = static_cast<long>(sound.end - sound.begin);
  int own_slope = largest_step(&samples[sound.begin + kFadeFrames], length - 2 * kFadeFrames);
  EXPECT_GT(own_slope, 0);
  size_t from = sound.begin - 1, to = std::min(sound.end + 1, samples.size());
  EXPECT_LE(largest_step(&samples[from], to - from), own_slope + 2);
}

TEST_F(ToneFileSinkTest, EveryToneArrivesWholeOnPitchOnTimeAndWithoutClicks) {
  // Low, high, short and long tones, and tones that end between two zero
  // crossings (853 and 672 Hz), where only the fade keeps the end from
  // clicking; a short pause after each, so that each stands alone.
  constexpr Tone kPause = {0, 30};
  std::vector<Tone> played;
  for (Cue cue : {Cue(cue_class_tribalist), Cue(cue_weapon_boomstick), Cue(cue_class_blaze_mage),
                  Cue(cue_height_17_to_20), Cue(cue_class_warrior), Cue(cue_class_thief),
                  Cue(cue_class_archer)})
    for (const Tone& tone : cue) played.insert(played.end(), {tone, kPause});

  PlayerRun run = run_tone_player(config_, as_one_run(played));
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.printed, "");
  EXPECT_GE(run.elapsed_ms, total_ms(played));

  std::vector<int16_t> samples = this->samples();
  std::vector<Sound> sounds = split_on_silence(samples);
  ASSERT_EQ(sounds.size(), played.size() / 2);

  long nominal_start = 0;
  for (size_t t = 0; t < sounds.size(); ++t) {
    const Tone& tone = played[2 * t];
    const Sound& sound = sounds[t];
    SCOPED_TRACE(std::to_string(tone.frequency_hz) + " Hz, " + std::to_string(tone.duration_ms) +
                 " ms");
    long nominal = tone.duration_ms * kFramesPerMs;
    long length = static_cast<long>(sound.end - sound.begin);
    EXPECT_LE(length, nominal);
    EXPECT_GE(length, nominal - kEdgeSlackFrames);
    // The player starts a tone on the frame that its run gave it.
    long start = static_cast<long>(sound.begin - sounds[0].begin);
    EXPECT_NEAR(start, nominal_start, kEdgeSlackFrames);
    nominal_start += (tone.duration_ms + kPause.duration_ms) * kFramesPerMs;

    double crossings = 2.0 * tone.frequency_hz * tone.duration_ms / 1000;
    EXPECT_NEAR(sign_changes(&samples[sound.begin], length), crossings, 0.02 * crossings);
    expect_no_click(samples, sound);
  }
}

TEST_F(ToneFileSinkTest, TonesBackToBackJoinWithoutAGapOrAClick) {
  std::vector<Tone> played = join({cue_class_tribalist, cue_weapon_boomstick, cue_gender_fae});
  PlayerRun run = run_tone_player(config_, as_one_run(played));
  EXPECT_EQ(run.exit_status, 0);

  std::vector<int16_t> samples = this->samples();
  std::vector<Sound> sounds = split_on_silence(samples);
  ASSERT_EQ(sounds.size(), 1u);
  long length = static_cast<long>(sounds[0].end - sounds[0].begin);
  EXPECT_NEAR(length, total_ms(played) * kFramesPerMs, kEdgeSlackFrames);
  expect_no_click(samples, sounds[0]);
}

TEST_F(ToneFileSinkTest, ARunThatComesLateIsHeardWholeAndTheChainGoesOnFromIt) {
  // The game's thread held up past the first run's end: the second run
  // comes 60 ms after its deadline, when the stream has played on past it.
  PlayerRun run = run_tone_player(config_, {"800/100", "hold/60", "600/100", "1000/100"});
  EXPECT_EQ(run.exit_status, 0);
  std::vector<Sound> sounds = split_on_silence(samples());
  ASSERT_EQ(sounds.size(), 2u);
  long late_run = static_cast<long>(sounds[1].end - sounds[1].begin);
  EXPECT_NEAR(late_run, 200 * kFramesPerMs, kEdgeSlackFrames);
}

TEST_F(ToneFileSinkTest, AServerThatNeverAnswersIsLeftForALSA) {
  // A PulseAudio or PipeWire socket whose server takes the connection and
  // never answers (it hangs, or was stopped): the player gives up on it
  // within its wait and plays through ALSA. The pause before the tone opens
  // the device.
  std::string socket_path = scratch_.path() + "/server";
  for (const Server& server :
       {Server{"PULSE_SERVER", "unix:" + socket_path}, Server{"PIPEWIRE_REMOTE", socket_path}}) {
    SCOPED_TRACE(server.variable);
    int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socket_path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);

    PlayerRun run = run_tone_player(config_, {"0/1500", "800/200"}, server);
    close(listener);
    unlink(socket_path.c_str());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.printed, "");
    std::vector<Sound> sounds = split_on_silence(samples());
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NEAR(static_cast<long>(sounds[0].end - sounds[0].begin), 200 * kFramesPerMs,
                kEdgeSlackFrames);
  }
}

TEST_F(ToneFileSinkTest, AStopSilencesTheRestOfTheRunButKeepsItsTime) {
  PlayerRun run = run_tone_player(config_, {"800/100", "stop", "600/100", "0/20", "1000/100"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.printed, "");
  EXPECT_GE(run.elapsed_ms, 320);
  // The device was open and fed (its silence is the stop's, not a device
  // that never played), and what of the first tone was queued before the
  // stop may have sounded: nothing of the later ones.
  std::vector<int16_t> samples = this->samples();
  EXPECT_GE(samples.size(), static_cast<size_t>(100 * kFramesPerMs));
  std::vector<Sound> sounds = split_on_silence(samples);
  ASSERT_LE(sounds.size(), 1u);
  for (const Sound& sound : sounds) {
    long length = static_cast<long>(sound.end - sound.begin);
    double crossings = 2.0 * 800 * length / (1000 * kFramesPerMs);
    EXPECT_NEAR(sign_changes(&samples[sound.begin], length), crossings, 0.02 * crossings + 2);
  }
}

}  // namespace
