/*
 * Checks the lookups that turn choice numbers into the names the screens print. Codes in range map
 * to fixed names, and anything outside, including 0 and negatives, falls back to an "Unknown"
 * string. For body types, an unknown gender gives a general fallback, while a known gender with an
 * unknown code gives a fallback that names that gender. getCharacterFormHeight also prints debug
 * lines, so it runs under ConsoleTest, which captures them.
 */
#include "choices/names.h"

#include <string>

#include "test_support.h"

namespace {

TEST(NamesTest, PlainLookupsAndTheirFallbacks) {
  struct Case {
    // All of these lookups share this signature, so one table can drive them through a function
    // pointer.
    const char* (*lookup)(int);
    int code;
    const char* name;
  };
  // clang-format off
  const Case cases[] = {
      {getCharacterClass,   1, "Warrior"},   {getCharacterClass,   6, "Tribalist"},
      {getCharacterClass,   0, "Unknown"},   {getCharacterClass,   7, "Unknown"},
      {getCharacterClass,  -1, "Unknown"},
      {getCharacterSpecies, 7, "Human-size Fairy"}, {getCharacterSpecies, 10, "Gnome"},
      {getCharacterSpecies, 0, "Unknown"},   {getCharacterSpecies, 11, "Unknown"},
      {getCharacterGender,  3, "Fae"},       {getCharacterGender,  4, "Unknown"},
      {getCharacterGender, -2, "Unknown"},
      {getWeaponChoice,     1, "Short sword"}, {getWeaponChoice,   2, "Long sword"},
      {getWeaponChoice,    12, "BoomStick"}, {getWeaponChoice,    15, "Stone Axe"},
      {getWeaponChoice,     0, "Unknown"},   {getWeaponChoice,    16, "Unknown"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_STREQ(c.lookup(c.code), c.name) << c.code;
}

// The gender code is checked before the body code: an unknown gender gives the general fallback
// whatever the body code, and a known gender with an unknown body code gives a fallback that names
// the gender.
TEST(NamesTest, BodyTypeDependsOnGenderFirst) {
  EXPECT_STREQ(getAdvGenderBodyType(1, 1), "Scruny Build");
  EXPECT_STREQ(getAdvGenderBodyType(2, 1), "Huge Jugs");
  EXPECT_STREQ(getAdvGenderBodyType(3, 1), "Ethereal");
  EXPECT_STREQ(getAdvGenderBodyType(1, 2), "Muscle Build");
  EXPECT_STREQ(getAdvGenderBodyType(3, 4), "Feywild");
  EXPECT_STREQ(getAdvGenderBodyType(1, 5), "Unknown Male Body Type");
  EXPECT_STREQ(getAdvGenderBodyType(2, 0), "Unknown Female Body Type");
  EXPECT_STREQ(getAdvGenderBodyType(3, 0), "Unknown Fae Body Type");
  EXPECT_STREQ(getAdvGenderBodyType(4, 1), "Unknown Body Type");
  EXPECT_STREQ(getAdvGenderBodyType(0, 2), "Unknown Body Type");
}

// Needs ConsoleTest rather than plain TEST, because the height lookup writes to the console.
class HeightNameTest : public ConsoleTest {};

TEST_F(HeightNameTest, PrintsItsTraceLines) {
  EXPECT_STREQ(getCharacterFormHeight(1), "1 Feet");
  EXPECT_STREQ(getCharacterFormHeight(12), "12 Feet");
  EXPECT_STREQ(getCharacterFormHeight(21), "Unknown Feet");
  EXPECT_STREQ(getCharacterFormHeight(0), "Unknown Feet");
  // Every call prints its trace line; out-of-range heights such as 21 and 0 add a second line
  // naming the fallback.
  EXPECT_EQ(output(),
            "Debug: getCharacterFormHeight called with value: 1\n"
            "Debug: getCharacterFormHeight called with value: 12\n"
            "Debug: getCharacterFormHeight called with value: 21\n"
            "Debug: Invalid height number: 21. Returning 'Unknown Feet'.\n"
            "Debug: getCharacterFormHeight called with value: 0\n"
            "Debug: Invalid height number: 0. Returning 'Unknown Feet'.\n");
}

}  // namespace
