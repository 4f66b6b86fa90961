/*
 * Maps one-based choice codes to display names through fixed tables, and returns a fixed fallback
 * string for any code outside a table's range. The static_asserts tie each table's length to its
 * count in names.h, so a table and its count cannot drift apart. Most getters share one
 * range-checked lookup. The body type getter first picks its gender's row, and the height getter
 * checks the range itself and prints trace lines.
 */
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

// One row per gender, body codes 1 to 4, and each gender's fallback.
constexpr const char* kBodyTypeNames[][body_structure_count] = {
    {"Scruny Build", "Muscle Build", "Stocky Build", "Athletic Build"},
    {"Huge Jugs",    "Big Jugs",     "Normal Jugs",  "Petite Jugs"},
    {"Ethereal",     "Physical",     "Liminal",      "Feywild"},
};
const char* const kBodyTypeFallbacks[] = {
    "Unknown Male Body Type", "Unknown Female Body Type", "Unknown Fae Body Type",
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

static_assert(std::size(kClassNames) == class_count);
static_assert(std::size(kSpeciesNames) == species_count);
static_assert(std::size(kGenderNames) == gender_count);
// kBodyTypeNames has one row per gender; its column count is fixed at body_structure_count by its
// declaration.
static_assert(std::size(kBodyTypeNames) == gender_count);
static_assert(std::size(kBodyTypeFallbacks) == gender_count);
static_assert(std::size(kHeightNames) == height_count);
static_assert(std::size(kWeaponNames) == weapon_count);

// The rows have a fixed width: a name missing from one would leave a null.
constexpr bool every_body_named() {
  for (const auto& row : kBodyTypeNames)
    for (const char* name : row)
      if (!name) return false;
  return true;
}
static_assert(every_body_named());

// Taking the array by reference lets N be deduced, so each call is checked against its own table's
// length. Codes are one-based. For example, lookup(kSpeciesNames, 10, "Unknown") gives names[9],
// "Gnome", while 0 or 11 gives "Unknown".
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
  // The gender is checked before it indexes a row, so a bad gender gets the generic text and never
  // reads outside kBodyTypeNames. For example, (3, 2) gives "Physical", (3, 7) gives "Unknown Fae
  // Body Type", and (4, 1) gives "Unknown Body Type".
  if (gender_code < 1 || gender_code > gender_count) return "Unknown Body Type";
  return lookup(kBodyTypeNames[gender_code - 1], body_code, kBodyTypeFallbacks[gender_code - 1]);
}

const char* getCharacterFormHeight(int height_code) {
  // The trace is printed on every call, valid or not, into the same console output as the screens.
  print_plain("Debug: getCharacterFormHeight called with value: %d\n", height_code);
  if (height_code >= 1 && height_code <= height_count) return kHeightNames[height_code - 1];
  print_plain("Debug: Invalid height number: %d. Returning 'Unknown Feet'.\n", height_code);
  return "Unknown Feet";
}

const char* getWeaponChoice(int weapon_code) {
  return lookup(kWeaponNames, weapon_code, "Unknown");
}
