/*
 * Runs the avatar-creation screens once in a fixed order, keeps each returned choice in a local
 * and prints debug traces of them, and passes the choices to the sheet writer as the last step.
 * run_creation turns an InputEnded exception into status 1 and, after flushing, a reported console
 * write failure into kConsoleWriteFailed.
 */
#include "flow/creation.h"

#include "choices/body_structure.h"
#include "choices/character_species.h"
#include "choices/class_select.h"
#include "choices/eye_select.h"
#include "choices/gender_select.h"
#include "choices/height_select.h"
#include "choices/name_entry.h"
#include "choices/names.h"
#include "choices/stat_allocation.h"
#include "choices/weapon_select.h"
#include "console/input.h"
#include "console/output.h"
#include "flow/title.h"
#include "sheet/sheet.h"

namespace {

void create_avatar() {
  char character_name[35];
  int character_Gender = 0;
  int body_Type = 0;
  int eye_Type = 0;
  int chara_Form_Height = 0;
  int weapon_Type = 0;

  play_intro();
  get_character_name(character_name, sizeof character_name);
  choose_character_class(character_name);
  // The species screen starts on an empty console.
  clear_screen();
  choose_character_species(character_name);

  character_Gender = choose_character_gender();
  body_Type = choose_adv_gender_body_type(character_Gender);
  print_plain("Debug: Selected Advanced Gender Body Type = %d\n", body_Type);

  eye_Type = choose_eye_structure();
  print_plain("Debug: Selected eye_Type is %d\n", eye_Type);

  chara_Form_Height = choose_character_form_height();
  print_plain("Debug: Selected Height is %d\n", chara_Form_Height);
  // The lookup prints its own trace line before this one.
  const char* height_text = getCharacterFormHeight(chara_Form_Height);
  print_plain("Debug: Character Height String: %s\n", height_text);

  weapon_Type = choose_weapon();
  print_plain("Debug: Selected Weapon Choice: %d\n", weapon_Type);

  // Returns nothing: the sheet later reads stat_points_left and avatar_stats rather than a value
  // from here.
  allocate_stat_points();

  print_plain("Debug: Passing body_Type = %d, eye_Type = %d to save_character_info_to_file\n",
              body_Type, eye_Type);
  // Only the body type is turned into text before saving, because its name depends on the gender
  // as well as the code.
  const char* adv_body_type = getAdvGenderBodyType(character_Gender, body_Type);
  save_character_info_to_file(character_name, character_Gender, adv_body_type, eye_Type,
                              chara_Form_Height, weapon_Type);
}

}  // namespace

int run_creation() {
  int status = 0;
  try {
    create_avatar();
  } catch (const InputEnded&) {
    // Saving is the last step of create_avatar, so an exception from any screen leaves before it.
    print_plain("\nInput ended before the avatar was finished; nothing was saved.\n");
    status = 1;
  }
  // Pending text is written out before the check, so a failure in writing it can still be
  // reported.
  flush_output();
  // The sheet is saved whatever became of the console, but the run does not
  // claim that the player saw it all.
  if (report_console_write_error()) return kConsoleWriteFailed;
  return status;
}
