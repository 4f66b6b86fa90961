// Choice names: every choice code back to the option's name, with a fixed
// fallback text for any code outside its range; and how many options each
// choice has.
#ifndef QUORVANE_CHOICES_NAMES_H_
#define QUORVANE_CHOICES_NAMES_H_

// The one count of each choice. The screen tables, the name tables and the
// sheet's tables each have a static_assert on it, so an option added or
// removed in one place fails to compile until every place has it.
inline constexpr int class_count = 6;
inline constexpr int species_count = 10;
inline constexpr int gender_count = 3;
inline constexpr int body_structure_count = 4;  // for each gender
inline constexpr int eye_count = 5;
inline constexpr int height_count = 20;
inline constexpr int weapon_count = 15;

const char* getCharacterClass(int class_code);
const char* getCharacterSpecies(int species_code);
const char* getCharacterGender(int gender_code);
/// The body structure name of a gender (1 male, 2 female, 3 fae) and a body
/// code; each gender has its own fallback.
const char* getAdvGenderBodyType(int gender_code, int body_code);
/// "1 Feet" to "20 Feet". Prints its trace lines on the console.
const char* getCharacterFormHeight(int height_code);
const char* getWeaponChoice(int weapon_code);

#endif  // QUORVANE_CHOICES_NAMES_H_
