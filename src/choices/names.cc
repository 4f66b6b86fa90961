#include "choices/names.h"

#include <iterator>

#include "console/output.h"

namespace {

// clang-format off
const char* const kClassNames[] = {
    "Warrior", "Thief", "Archer", "Mage", "Blaze Mage", "Tribalist",
};
const char* const kSpeciesNames[] = {
    "Human", "Elf", "Dwarf", "Goblin", "Orc",
    "Small Fairy", "Human-size Fairy", "Large Fairy", "Peri", "Gnome",
};
const char* const kGenderNames[] = {"Male", "Female", "Fae"};

// One column per gender, body codes 1 to 4, then the gender's fallback.
const char* const kBodyTypeNames[][5] = {
    {"Scruny Build", "Muscle Build", "Stocky Build", "Athletic Build", "Unknown Male Body Type"},
    {"Huge Jugs",    "Big Jugs",     "Normal Jugs",  "Petite Jugs",    "Unknown Female Body Type"},
    {"Ethereal",     "Physical",     "Liminal",      "Feywild",        "Unknown Fae Body Type"},
};
const char* const kHeightNames[] = {
    "1 Feet",  "2 Feet",  "3 Feet",  "4 Feet",  "5 Feet",  "6 Feet",  "7 Feet",
    "8 Feet",  "9 Feet",  "10 Feet", "11 Feet", "12 Feet", "13 Feet", "14 Feet",
    "15 Feet", "16 Feet", "17 Feet", "18 Feet", "19 Feet", "20 Feet",
};
const char* const kWeaponNames[] = {
    "Short sword", "Long sword", "Broadsword", "War Hammer", "Halberd",
    "Pike", "Short Bow", "Long Bow", "Wooden Mage Staff", "Obsidian Pointed Mage Staff",
    "Amethyst Pointed Mage Staff", "BoomStick", "Pickaxe", "Wooden Axe", "Stone Axe",
};
// clang-format on

static_assert(std::size(kClassNames) == 6);
static_assert(std::size(kSpeciesNames) == 10);
static_assert(std::size(kHeightNames) == 20);
static_assert(std::size(kWeaponNames) == 15);

template <size_t N>
const char* lookup(const char* const (&names)[N], int code, const char* fallback) {
  return code >= 1 && code <= static_cast<int>(N) ? names[code - 1] : fallback;
}

}  // namespace

const char* getCharacterClass(int class_code) { return lookup(kClassNames, class_code, "Unknown"); }

const char* getCharacterSpecies(int species_code) {
  return lookup(kSpeciesNames, species_code, "Unknown");
}

const char* getCharacterGender(int gender_code) {
  return lookup(kGenderNames, gender_code, "Unknown");
}

const char* getAdvGenderBodyType(int gender_code, int body_code) {
  if (gender_code < 1 || gender_code > 3) return "Unknown Body Type";
  const auto& column = kBodyTypeNames[gender_code - 1];
  return body_code >= 1 && body_code <= 4 ? column[body_code - 1] : column[4];
}

const char* getCharacterFormHeight(int height_code) {
  print_plain("Debug: getCharacterFormHeight called with value: %d\n", height_code);
  if (height_code >= 1 && height_code <= 20) return kHeightNames[height_code - 1];
  print_plain("Debug: Invalid height number: %d. Returning 'Unknown Feet'.\n", height_code);
  return "Unknown Feet";
}

const char* getWeaponChoice(int weapon_code) {
  return lookup(kWeaponNames, weapon_code, "Unknown");
}
