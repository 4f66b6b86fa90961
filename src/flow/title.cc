#include "flow/title.h"

#include <iterator>

#include "console/input.h"
#include "console/output.h"
#include "sound/tone.h"

namespace {

constexpr int kTitleRows = 6;
constexpr int kTitleWidth = 85;
// 85 columns, the line feed and the terminating zero: a row that is too long
// does not compile.
constexpr int kTitleRowSize = kTitleWidth + 2;
using TitleBlock = char[kTitleRows][kTitleRowSize];

// clang-format off
// "Quorvane Annals:"
constexpr TitleBlock kTitleBlock1 = {
    "   ____                                            _                     _           \n",
    "  /___ \\_   _  ___  _ ____   ____ _ _ __   ___    /_\\  _ __  _ __   __ _| |___ _     \n",
    " //  / / | | |/ _ \\| '__\\ \\ / / _` | '_ \\ / _ \\  //_\\\\| '_ \\| '_ \\ / _` | / __(_)    \n",
    "/ \\_/ /| |_| | (_) | |   \\ V / (_| | | | |  __/ /  _  \\ | | | | | | (_| | \\__ \\_     \n",
    "\\___,_\\ \\__,_|\\___/|_|    \\_/ \\__,_|_| |_|\\___| \\_/ \\_/_| |_|_| |_|\\__,_|_|___(_)    \n",
    "                                                                                     \n",
};
// "The Lower Vault"
constexpr TitleBlock kTitleBlock2 = {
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

// How far the art of `block` reaches: its widest row without the padding.
constexpr int art_width(const TitleBlock& block) {
  int width = 0;
  for (const auto& row : block)
    for (int column = 0; column < kTitleWidth; ++column)
      if (row[column] != ' ' && column + 1 > width) width = column + 1;
  return width;
}

// The right-most column inside the art that is blank in every row of `block`
// (-1: none): the block can lose it without cutting into a letter.
constexpr int blank_column(const TitleBlock& block) {
  for (int column = art_width(block) - 1; column > 0; --column) {
    bool blank = true;
    for (const auto& row : block) blank = blank && row[column] == ' ';
    if (blank) return column;
  }
  return -1;
}

// A terminal narrower than the rows would wrap each of them in two and
// scroll the first block away before it is seen. There the padding goes, a
// block whose art is wider than the common 80 columns loses its blank column
// between the words (the first block's art is 81 wide), and what is left is
// cut at the terminal's edge.
constexpr int kNarrowArtWidth = 80;

constexpr int squeezed_column(const TitleBlock& block) {
  return art_width(block) > kNarrowArtWidth ? blank_column(block) : -1;
}

constexpr int narrow_art_width(const TitleBlock& block) {
  return art_width(block) - (squeezed_column(block) >= 0 ? 1 : 0);
}
static_assert(narrow_art_width(kTitleBlock1) <= kNarrowArtWidth &&
                  narrow_art_width(kTitleBlock2) <= kNarrowArtWidth,
              "on a narrow terminal the art fits 80 columns");

void print_title_block(const TitleBlock& block, int columns) {
  if (columns <= 0 || columns >= kTitleWidth) {
    for (const char* row : block) print_plain("%s", row);
    return;
  }
  const int squeezed = squeezed_column(block);
  for (const char* row : block) {
    char fitted[kTitleRowSize];
    int length = 0;
    for (int column = 0; column < kTitleWidth && length < columns; ++column)
      if (column != squeezed) fitted[length++] = row[column];
    while (length > 0 && fitted[length - 1] == ' ') --length;
    print_plain("%.*s\n", length, fitted);
  }
}

}  // namespace

void play_intro() {
  // On a terminal the title starts at the top of an empty screen, whatever
  // the shell showed before, and the keys typed while it plays stay unseen.
  if (output_is_terminal()) clear_screen();
  hide_typing();

  // The title rows start in column one, unlike the screen banners.
  const int columns = output_columns();
  print_title_block(kTitleBlock1, columns);
  pause_for(200);
  print_title_block(kTitleBlock2, columns);
  for (const char* line : kCredits) print_plain("%s", line);

  // Everything above is on screen before the music starts.
  play_tones(title_melody());
  // Typing starts at the name prompt: on a terminal, keys pressed during the
  // title would otherwise become the start of the name.
  discard_typing();
  clear_screen();
}

std::span<const Tone> title_melody() { return kTitleMelody; }
