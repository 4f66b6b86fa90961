// Choice names: every choice code back to the option's name, with a fixed
// fallback text for any code outside its range.
#ifndef QUORVANE_CHOICES_NAMES_H_
#define QUORVANE_CHOICES_NAMES_H_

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
