#include "flow/title.h"

#include <iterator>

#include "console/output.h"
#include "console/tone.h"

namespace {

constexpr int kTitleRows = 6;
// 85 columns, the line feed and the terminating zero: a row that is too long
// does not compile.
constexpr int kTitleRowSize = 85 + 2;

// clang-format off
// "Quorvane Annals:"
constexpr char kTitleBlock1[kTitleRows][kTitleRowSize] = {
    "   ____                                            _                     _           \n",
    "  /___ \\_   _  ___  _ ____   ____ _ _ __   ___    /_\\  _ __  _ __   __ _| |___ _     \n",
    " //  / / | | |/ _ \\| '__\\ \\ / / _` | '_ \\ / _ \\  //_\\\\| '_ \\| '_ \\ / _` | / __(_)    \n",
    "/ \\_/ /| |_| | (_) | |   \\ V / (_| | | | |  __/ /  _  \\ | | | | | | (_| | \\__ \\_     \n",
    "\\___,_\\ \\__,_|\\___/|_|    \\_/ \\__,_|_| |_|\\___| \\_/ \\_/_| |_|_| |_|\\__,_|_|___(_)    \n",
    "                                                                                     \n",
};
// "The Lower Vault"
constexpr char kTitleBlock2[kTitleRows][kTitleRowSize] = {
    " _____ _              __                                           _ _               \n",
    "/__   \\ |__   ___    / /  _____      _____ _ __  /\\   /\\__ _ _   _| | |_             \n",
    "  / /\\/ '_ \\ / _ \\  / /  / _ \\ \\ /\\ / / _ \\ '__| \\ \\ / / _` | | | | | __|            \n",
    " / /  | | | |  __/ / /__| (_) \\ V  V /  __/ |     \\ V / (_| | |_| | | |_             \n",
    " \\/   |_| |_|\\___| \\____/\\___/ \\_/\\_/ \\___|_|      \\_/ \\__,_|\\__,_|_|\\__|            \n",
    "                                                                                     \n",
};

constexpr const char* kCredits[] = {
    "\n\n",
    "                   Created by Emberfold\n",
    "                          ~QELM\n",
    "                     ~Orrin V Hasket\n",
    "\n\n",
    "\n\n",
};

constexpr int kRest = 0;  // a tone of 0 Hz is a pause of that length

// Seven phrases, each ending in its rest; Hz/ms.
constexpr Tone kTitleMelody[] = {
    {659, 150}, {698, 150}, {784, 150}, {880, 200}, {784, 150}, {698, 150}, {659, 150}, {587, 200},
    {kRest, 100},
    {659, 150}, {698, 150}, {784, 150}, {880, 200}, {784, 150}, {698, 150}, {659, 150}, {587, 200},
    {kRest, 200},
    {880, 150}, {988, 150}, {1047, 200}, {988, 150}, {880, 150}, {784, 200}, {698, 150}, {659, 200},
    {kRest, 100},
    {880, 150}, {988, 150}, {1047, 200}, {988, 150}, {880, 150}, {784, 200}, {698, 150}, {659, 200},
    {587, 150}, {523, 150}, {587, 150}, {659, 200},
    {kRest, 200},
    {784, 150}, {880, 150}, {988, 200}, {880, 150}, {784, 150}, {659, 200}, {587, 150}, {659, 200},
    {698, 150}, {784, 150}, {880, 150}, {988, 200},
    {kRest, 200},
    {988, 150}, {1047, 150}, {1175, 200}, {1047, 150}, {988, 150}, {880, 200}, {784, 150}, {659, 200},
    {587, 150}, {523, 150}, {587, 150}, {659, 200},
    {kRest, 200},
    {659, 200}, {698, 200}, {784, 200}, {659, 200}, {587, 200}, {523, 200}, {494, 200}, {523, 400},
    {587, 200}, {659, 200}, {698, 200}, {784, 200}, {880, 200}, {988, 200}, {1047, 400},
    {kRest, 400},
};
// clang-format on

static_assert(std::size(kTitleMelody) == 75 + 7, "75 tones and 7 rests");

void print_title_block(const char (&block)[kTitleRows][kTitleRowSize]) {
  for (const char* row : block) print_plain("%s", row);
}

}  // namespace

void play_intro() {
  // The title rows start in column one, unlike the screen banners.
  print_title_block(kTitleBlock1);
  pause_for(200);
  print_title_block(kTitleBlock2);
  for (const char* line : kCredits) print_plain("%s", line);

  // Everything above is on screen before the music starts.
  play_tones(title_melody());
  clear_screen();
}

std::span<const Tone> title_melody() { return kTitleMelody; }
