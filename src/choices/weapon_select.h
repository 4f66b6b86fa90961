// The weapon screen: fifteen starting weapons and tools, each with two
// bonuses, two penalties and a cue of its own.
#ifndef QUORVANE_CHOICES_WEAPON_SELECT_H_
#define QUORVANE_CHOICES_WEAPON_SELECT_H_

/// Draws the screen, again after every rejected entry, until a valid weapon
/// is entered; applies its attribute changes and returns its code, 1 to 15.
/// What follows the number on its line stays in the input for the next screen.
int choose_weapon();

/// The "Starting Equipment" banner.
void print_equipment_banner();

/// The fifteen options, each label framed by two option rules.
void show_weapon_options();

#endif  // QUORVANE_CHOICES_WEAPON_SELECT_H_
