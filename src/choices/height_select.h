// The height screen: twenty heights from 1 to 20 feet. It starts every pass
// from the baseline record, so the sheet shows the baseline plus the height,
// the weapon and the points spent afterwards.
#ifndef QUORVANE_CHOICES_HEIGHT_SELECT_H_
#define QUORVANE_CHOICES_HEIGHT_SELECT_H_

/// Restores the baseline record and shows the heights, again after every
/// rejected entry, until a valid height is entered; applies its attribute
/// changes and returns its code, 1 to 20. What follows the number on its line
/// stays in the input for the next screen.
int choose_character_form_height();

#endif  // QUORVANE_CHOICES_HEIGHT_SELECT_H_
