#include "flow/creation.h"

#include "choices/names.h"
#include "console/input.h"
#include "console/output.h"
#include "sheet/sheet.h"

namespace {

void create_avatar() {
  char character_name[35] = "";
  int character_Gender = 0;
  int body_Type = 0;
  int eye_Type = 0;
  int chara_Form_Height = 0;
  int weapon_Type = 0;

  print_plain("Debug: Passing body_Type = %d, eye_Type = %d to save_character_info_to_file\n",
              body_Type, eye_Type);
  const char* adv_body_type = getAdvGenderBodyType(character_Gender, body_Type);
  save_character_info_to_file(character_name, character_Gender, adv_body_type, eye_Type,
                              chara_Form_Height, weapon_Type);
}

}  // namespace

int run_creation() {
  try {
    create_avatar();
  } catch (const InputEnded&) {
    print_plain("\nInput ended before the avatar was finished; nothing was saved.\n");
    flush_output();
    return 1;
  }
  flush_output();
  return 0;
}
