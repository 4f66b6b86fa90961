// The gender screen: male, female or fae, each adding its own attribute
// modifiers; the code picks the body structure menu and goes on the sheet.
#ifndef QUORVANE_CHOICES_GENDER_SELECT_H_
#define QUORVANE_CHOICES_GENDER_SELECT_H_

/// Clears the console and asks until a gender is chosen: 1 male, 2 female,
/// 3 fae. Adds its modifiers to the record and returns the code. Throws
/// InputEnded when the input ends.
int choose_character_gender();

#endif  // QUORVANE_CHOICES_GENDER_SELECT_H_
