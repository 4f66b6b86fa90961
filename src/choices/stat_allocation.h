// The attribute allocation screen: the player spends the twelve points, one
// per entry, on the fifteen attributes until choosing SAVE.
#ifndef QUORVANE_CHOICES_STAT_ALLOCATION_H_
#define QUORVANE_CHOICES_STAT_ALLOCATION_H_

/// Runs the screen until SAVE (option 16). Options 1 to 14 raise their
/// attribute by one point; option 15, the Source Benefactor, raises all
/// fifteen for one point. Unspent points stay in stat_points_left.
void allocate_stat_points();

/// Clears the console and draws the whole screen from the current record.
void show_stat_menu();

/// The framed box with the points still to spend.
void print_points_left();

/// The "Attributes" banner.
void print_attributes_banner();

#endif  // QUORVANE_CHOICES_STAT_ALLOCATION_H_
