// How closely tones and pauses keep their nominal time: the title melody and a
// set of cues (each several times), played through the platform's tone output twice, once with no
// sound device (the silent path) and once into ALSA's file plugin over its
// null device, which takes samples as fast as they come: the player thread
// makes and writes them beside the game's, which only keeps time.
//
//   build/default/tone_bench
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <span>
#include <string>
#include <thread>

#include "choices/cues.h"
#include "flow/title.h"
#include "sound/alsa_only.h"
#include "sound/tone.h"

namespace {

using Tones = std::span<const Tone>;

struct NamedCue {
  const char* name;
  Tones tones;
};
constexpr NamedCue kCues[] = {
    {"cue_invalid_input", cue_invalid_input},
    {"cue_input_taken", cue_input_taken},
    {"cue_class_warrior", cue_class_warrior},
    {"cue_class_tribalist", cue_class_tribalist},
    {"cue_species_small_fairy", cue_species_small_fairy},
    {"cue_gender_fae", cue_gender_fae},
    {"cue_eye_selected", cue_eye_selected},
    {"cue_height_17_to_20", cue_height_17_to_20},
    {"cue_weapon_boomstick", cue_weapon_boomstick},
    {"cue_point_spent", cue_point_spent},
};

constexpr int nominal_ms(Tones tones) {
  int total = 0;
  for (const Tone& tone : tones) total += tone.duration_ms;
  return total;
}

// How many milliseconds playing `tones` took beyond their nominal time.
double time_over_nominal(Tones tones) {
  auto start = std::chrono::steady_clock::now();
  play_tones(tones);  // as one run, as the game plays a cue or the melody
  std::chrono::duration<double, std::milli> measured = std::chrono::steady_clock::now() - start;
  return measured.count() - nominal_ms(tones);
}

// Each cue is played this often; the median shows the pacing, the worst run
// what a busy machine added to it.
constexpr int kCueRuns = 5;

void measure(const char* sink) {
  std::printf("%s\n", sink);
  pause_for(200);  // the title's pause between its two blocks, as in the game
  double melody_off = time_over_nominal(title_melody());
  std::printf("  %-24s %6d ms nominal   measured %+7.3f ms\n", "title melody",
              nominal_ms(title_melody()), melody_off);
  for (const NamedCue& cue : kCues) {
    double offs[kCueRuns];
    for (double& off : offs) {
      // The player answering: every cue starts afresh, as in the game.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      off = time_over_nominal(cue.tones);
    }
    std::sort(std::begin(offs), std::end(offs));
    std::printf("  %-24s %6d ms nominal   median %+7.3f ms   worst %+7.3f ms\n", cue.name,
                nominal_ms(cue.tones), offs[kCueRuns / 2], offs[kCueRuns - 1]);
  }
  std::printf("\n");
}

// ALSA reads its configuration once per process: each sink gets a child of
// its own.
void measure_in_child(const char* sink, const std::string& alsa_config_path) {
  std::fflush(stdout);
  pid_t child = fork();
  if (child == 0) {
    use_alsa_only(alsa_config_path.c_str());
    measure(sink);
    std::fflush(stdout);
    finish_sound();  // the device is closed as in the game
    std::exit(0);
  }
  waitpid(child, nullptr, 0);
}

void write_text(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace

int main() {
  char folder[] = "/tmp/tone-bench-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  std::string dir = folder;
  write_text(dir + "/silent.conf", "pcm.!default { type hw card \"NoSuchCard\" }\n");
  write_text(dir + "/file.conf",
             "pcm.!default {\n  type file\n  slave.pcm { type null }\n  file \"" + dir +
                 "/tones.raw\"\n  format \"raw\"\n}\n");
  measure_in_child("no sound device (silent)", dir + "/silent.conf");
  measure_in_child("ALSA file plugin over the null device", dir + "/file.conf");
  for (const char* name : {"/silent.conf", "/file.conf", "/tones.raw"})
    unlink((dir + name).c_str());
  rmdir(folder);
  return 0;
}
