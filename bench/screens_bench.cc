// How long the program works between two waits: drawing each screen with a
// valid answer already typed, composing the sheet and reading numbers. The
// console writes into a sink that drops everything and the tones are only
// recorded, so what is measured is the program's own work. Every screen
// should take well under 50 microseconds.
#include <benchmark/benchmark.h>

#include <string>

#include "avatar/avatar.h"
#include "choices/body_structure.h"
#include "choices/character_species.h"
#include "choices/class_select.h"
#include "choices/eye_select.h"
#include "choices/gender_select.h"
#include "choices/height_select.h"
#include "choices/name_entry.h"
#include "choices/stat_allocation.h"
#include "choices/weapon_select.h"
#include "console/input.h"
#include "console/output.h"
#include "flow/title.h"
#include "memory_console.h"
#include "sheet/sheet.h"

namespace {

/// The memory console for one benchmark: output dropped, and `typed` handed
/// out again and again, a player who always has the next answer typed.
class BenchConsole {
 public:
  explicit BenchConsole(const std::string& typed) {
    console_.output.keep_text = false;
    console_.input.data = typed;
    console_.input.repeat = true;
    console_.install();
  }
  ~BenchConsole() { console_.uninstall(); }
  void forget_tones() { console_.recorder.clear(); }

 private:
  MemoryConsole console_;
};

// The sheet of the scripted run, with the trace lines the lookups print.
void compose_sheet() {
  benchmark::DoNotOptimize(compose_character_sheet("Ayla Vex", 2, "Normal Jugs", 2, 7, 5));
  flush_output();
}

struct ScreenCase {
  const char* name;
  const char* answer;  // typed before the screen asks: it never waits
  void (*draw)();
};

// clang-format off
const ScreenCase kScreens[] = {
    // name                 answer      draw
    {"screen/title",        "",         [] { play_intro(); }},
    {"screen/name",         "Ayla\n",   [] { char name[35]; get_character_name(name, sizeof name); }},
    {"screen/class",        "1\n",      [] { choose_character_class("Ayla"); }},
    {"screen/species",      "1\n",      [] { choose_character_species("Ayla"); }},
    {"screen/gender",       "2\n",      [] { choose_character_gender(); }},
    {"screen/body_male",    "3\n",      [] { choose_adv_gender_body_type(1); }},
    {"screen/body_female",  "3\n",      [] { choose_adv_gender_body_type(2); }},
    {"screen/body_fae",     "3\n",      [] { choose_adv_gender_body_type(3); }},
    {"screen/eyes",         "2\n",      [] { choose_eye_structure(); }},
    {"screen/height",       "7\n",      [] { choose_character_form_height(); }},
    {"screen/weapon",       "5\n",      [] { choose_weapon(); }},
    {"screen/attributes",   "16\n",     [] { allocate_stat_points(); }},
    {"sheet/compose",       "",         compose_sheet},
};
// clang-format on

void draw_screen(benchmark::State& state, const ScreenCase& screen) {
  BenchConsole console(screen.answer);
  for (auto _ : state) {
    // Every pass starts from the same record, as a run would.
    reset_avatar_stats();
    console.forget_tones();
    screen.draw();
  }
}

void read_numbers(benchmark::State& state) {
  std::string answers;
  for (int i = 0; i < 1000; ++i) answers += " 12\n";
  BenchConsole console(answers);
  for (auto _ : state) benchmark::DoNotOptimize(read_number());
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
  for (const ScreenCase& screen : kScreens)
    benchmark::RegisterBenchmark(screen.name, draw_screen, screen)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("input/read_number", read_numbers);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
