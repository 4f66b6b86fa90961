// The eye structure screen: five eye structures, each with its own attribute
// changes; every choice sounds the same cue.
#ifndef QUORVANE_CHOICES_EYE_SELECT_H_
#define QUORVANE_CHOICES_EYE_SELECT_H_

/// Shows the eye structures until a valid one is entered, applies its
/// attribute changes and returns its code, 1 to 5. What follows the number on
/// its line stays in the input for the next screen.
int choose_eye_structure();

#endif  // QUORVANE_CHOICES_EYE_SELECT_H_
