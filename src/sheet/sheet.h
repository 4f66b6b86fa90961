// The character sheet: the finished avatar as a plain-text file,
// chara_name/<name>_stats.txt, with a legend for editing it by hand.
#ifndef QUORVANE_SHEET_SHEET_H_
#define QUORVANE_SHEET_SHEET_H_

#include <string_view>

/// Writes the sheet from the given choices and the avatar record. Progress
/// and failures are reported on the console only; the caller goes on either
/// way.
void save_character_info_to_file(const char* character_name, int character_Gender,
                                 const char* adv_body_type, int eye_Type, int chara_Form_Height,
                                 int weapon_Type);

/// The whole text of a sheet, composed in a fixed buffer and valid until the
/// next call; empty when it does not fit. Writes nothing to disk; on the
/// console it prints what the lookups print (an invalid eye code, the height
/// trace lines).
std::string_view compose_character_sheet(const char* character_name, int character_Gender,
                                         const char* adv_body_type, int eye_Type,
                                         int chara_Form_Height, int weapon_Type);

#endif  // QUORVANE_SHEET_SHEET_H_
