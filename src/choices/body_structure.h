// The body structure screen: a banner, then the four-option menu of the
// avatar's gender. A body code means something only with its gender.
#ifndef QUORVANE_CHOICES_BODY_STRUCTURE_H_
#define QUORVANE_CHOICES_BODY_STRUCTURE_H_

/// Shows the menu of `character_Gender` (1 male, 2 female, 3 fae), adds the
/// chosen option's modifiers to the record and returns its code, 1 to 4. For
/// any other gender it reports the error and returns 0, which names no body
/// structure. Throws InputEnded when the input ends.
int choose_adv_gender_body_type(int character_Gender);

/// The menus of one gender: each asks until an option 1 to 4 is chosen,
/// applies it and returns its code.
int choose_male_body_structure();
int choose_female_body_structure();
int choose_fae_body_structure();

#endif  // QUORVANE_CHOICES_BODY_STRUCTURE_H_
