/*
 * Builds a character sheet's text in one static buffer and writes it to
 * chara_name/<name>_stats.txt through a temporary file. compose_character_sheet turns the choice
 * codes into names through the lookups, appends the record lines, the closing rule and the fixed
 * legend, and yields an empty view if anything overflowed. save_character_info_to_file prints
 * traces, creates the directory, derives the file name, opens the temporary sheet, composes,
 * flushes the console and then commits the text or removes the temporary file, printing one error
 * line on each failure.
 */
#include "sheet/sheet.h"

#include <cstdarg>
#include <cstdio>
#include <iterator>

#include "avatar/avatar.h"
#include "choices/names.h"
#include "console/output.h"
#include "sheet/sheet_file.h"

namespace {

// Relative to the working directory: it is created there and also starts the sheet path.
constexpr const char kDirectory[] = "chara_name";

// clang-format off
#define RECORD_RULE "======================================"  // 38
#define CLOSING_RULE "=============================================================="  // 62
#define LEGEND_RULE "=================================================="  // 50

// Lines 31 to 120: the editing legend and the signature, the same on every
// sheet. The last line has no line feed: the file ends with it.
constexpr const char kLegendAndTrailer[] =
    LEGEND_RULE "\n"
    "Welcome to the *source* of your avatar\n"
    "If you recall that starting info on saying your selection is permanent, cannot go back, boo- scary ooooh\n"
    "Disregard that if your in here, your in the *source* code of your avatar\n"
    "Change what you like or dislike, it's up to you; your in control afterall\n"
    LEGEND_RULE "\n"
    "Some info to modify your avatar attribute's information\n"
    "The info below should help give ya some guidance on doing that\n"
    "\n"
    "\n"
    "View this as a [ Key Legend ] for your avatar stats.\n"
    LEGEND_RULE "\n"
    "Name:\n"
    "Just delete/replace the name with a new one you prefer\n"
    "MAKE SURE; to update the .txt file name as well\n"
    LEGEND_RULE "\n"
    "Gender:\n"
    "Male\n"
    "Female\n"
    "Fae\n"
    RECORD_RULE "\n"
    "Gender ADV Form - Indepth\n"
    "Depending on your Gender Selection, can also just modify it with other adv gender\n"
    "selection, go crazy and have fun modifing your chara, just DONT include - , only just add the word\n"
    RECORD_RULE "\n"
    "Male(Selection)\n"
    "-Scruny Build\n"
    "-Muscle Build\n"
    "-Stocky Build\n"
    "-Athletic Build\n"
    RECORD_RULE "\n"
    "Female(Selection)\n"
    "-Huge Jugs\n"
    "-Big Jugs\n"
    "-Normal Jugs\n"
    "-Petite Jugs\n"
    RECORD_RULE "\n"
    "Fae(Selection)\n"
    "-Ethereal\n"
    "-Physical\n"
    "-Liminal\n"
    "-Feywild\n"
    RECORD_RULE "\n"
    "Eye Selection: \n"
    "-Tired Eyes\n"
    "-Normal Eyes\n"
    "-Sharp Eyes\n"
    "-Glowing Eyes\n"
    "-Spiral Eyes\n"
    RECORD_RULE "\n"
    "Height Selection: \n"
    "Either type in 1 - 20, can leave the word Feet alone\n"
    " So it would be your new # input : # Feet\n"
    " " RECORD_RULE "\n"
    "Weapon Choice:\n"
    "-Short Sword\n"
    "-Long Sword\n"
    "-Broadsword\n"
    "War Hammer\n"
    "-Halberd\n"
    "-Pike\n"
    "-Short Bow\n"
    "-Long Bow\n"
    "-Wooden Mage Staff\n"
    "-Obsidian Pointed Mage Staff\n"
    "-Amethyst Pointed Mage Staff\n"
    "-BoomStick\n"
    "-Pickaxe\n"
    "-Wooden Axe\n"
    "-Stone Axe\n"
    RECORD_RULE "\n"
    "Avatar Stats\n"
    "Can just modify the # at Stat Points Left: or any of the attributes #\n"
    "Just remember to save the .txt file via Ctrl-S or File-> save\n"
    RECORD_RULE "\n"
    "Have fun w/modify your avatars, this is just the beginning >:D\n"
    "\n"
    "All the best\n"
    " ~Lanternmoth\n"
    "\n"
    "https://videos.quorvane.example/lower-vault/teaser\n"
    "Rudu best class, no capp, frfr \n"
    "https://videos.quorvane.example/lower-vault/rudu-class\n"
    "https://videos.quorvane.example/lower-vault/avatar-walkthrough\n"
    "https://videos.quorvane.example/lower-vault/title-theme\n"
    "<(^_^)> \n"
    "https://videos.quorvane.example/lower-vault/behind-the-scenes\n"
    "\n"
    "https://videos.quorvane.example/lower-vault/devlog\n"
    "Expect lots on the main project (^_*)";
// clang-format on

// The sheet's eye names, by eye code.
constexpr const char* kEyeNames[] = {
    "Tired Eyes", "Normal Eyes", "Sharp Eyes", "Glowing Eyes", "Spiral Eyes",
};
// Keeps eye_name's index eye_Type - 1 inside the table for every code from 1 to eye_count.
static_assert(std::size(kEyeNames) == eye_count);

// The whole sheet is composed here before any of it is written.
class SheetText {
 public:
  // Appends at size_ with only the space left. The format attribute counts the implicit this as
  // argument 1, so 2 and 3 let the compiler check the arguments.
  void add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    va_list args;
    va_start(args, format);
    int written = std::vsnprintf(text_ + size_, sizeof text_ - size_, format, args);
    va_end(args);
    // vsnprintf returns the full length it wanted, so with 10 bytes left a 12-byte line returns 12
    // and counts as truncated; size_ stays put and the flag spoils the whole text.
    if (written < 0 || static_cast<size_t>(written) >= sizeof text_ - size_) {
      overflowed_ = true;
      return;
    }
    size_ += static_cast<size_t>(written);
  }
  // Needed on each compose because the buffer is static and outlives every call.
  void clear() {
    size_ = 0;
    overflowed_ = false;
  }
  const char* data() const { return text_; }
  size_t size() const { return size_; }
  bool complete() const { return !overflowed_; }

 private:
  // The fixed part is about 2.6 KB and the record section well under 1 KB.
  char text_[8192];
  size_t size_ = 0;
  // Set by any add that did not fit; stays set until clear.
  bool overflowed_ = false;
};

// The file name keeps the avatar's name, except for what could lead out of
// the sheet directory or confuse a terminal: separators and control bytes.
// The platform then makes what is left a name it keeps as a file.
void make_file_name_safe(const char* name, char* safe, size_t size) {
  // Copies at most size - 1 bytes so the terminator fits: with the 63 the caller passes, it lands
  // at index 62 at the latest.
  size_t i = 0;
  for (; name[i] != '\0' && i + 1 < size; ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    // Bytes from 0x80 up pass through, so UTF-8 names keep their letters; "Ash/Vale" becomes
    // "Ash_Vale".
    bool unsafe = c == '/' || c == '\\' || c < 0x20 || c == 0x7f;
    safe[i] = unsafe ? '_' : name[i];
  }
  safe[i] = '\0';
}

// Codes are 1-based; any other value prints an error and yields "Unknown" so composing goes on.
const char* eye_name(int eye_Type) {
  if (eye_Type >= 1 && eye_Type <= eye_count) return kEyeNames[eye_Type - 1];
  print_plain("Error: Invalid eye_Type value: %d\n", eye_Type);
  return "Unknown";
}

}  // namespace

std::string_view compose_character_sheet(const char* character_name, int character_Gender,
                                         const char* adv_body_type, int eye_Type,
                                         int chara_Form_Height, int weapon_Type) {
  // Static so the returned view points at live text after return, until the next call clears it.
  static SheetText sheet;
  sheet.clear();
  sheet.add("Character Name: %s\n" RECORD_RULE "\n", character_name);
  sheet.add("Gender: %s\n" RECORD_RULE "\n", getCharacterGender(character_Gender));
  // A null or empty body type gets a different label instead of an empty value.
  if (adv_body_type && adv_body_type[0] != '\0')
    sheet.add("Gender Essence Body Form: %s\n" RECORD_RULE "\n", adv_body_type);
  else
    sheet.add("ADV Gender Body Type: Unknown\n" RECORD_RULE "\n");
  sheet.add("Eye Structure: %s\n" RECORD_RULE "\n", eye_name(eye_Type));
  sheet.add("Height: %s\n" RECORD_RULE "\n", getCharacterFormHeight(chara_Form_Height));
  sheet.add("Weapon Choice: %s\n" RECORD_RULE "\n", getWeaponChoice(weapon_Type));
  sheet.add("Stat Points Left: %d\n" RECORD_RULE "\n", stat_points_left);
  for (int i = 0; i < attribute_count; ++i)
    sheet.add("%s: %d\n", attribute_names[i], avatar_stats.values[i]);
  sheet.add(CLOSING_RULE "\n");
  sheet.add("%s", kLegendAndTrailer);
  // An overflow in any add yields an empty view, not a cut-off sheet; the caller treats it as a
  // write failure.
  if (!sheet.complete()) return {};
  return {sheet.data(), sheet.size()};
}

void save_character_info_to_file(const char* character_name, int character_Gender,
                                 const char* adv_body_type, int eye_Type, int chara_Form_Height,
                                 int weapon_Type) {
  print_plain("Debug: character_name = %s\n", character_name);
  print_plain("Debug: character_Gender = %d\n", character_Gender);
  print_plain("Debug: adv_body_type = %s\n", adv_body_type ? adv_body_type : "(null)");
  print_plain("Debug: eye_Type = %d\n", eye_Type);
  print_plain("Debug: chara_Form_Height = %d\n", chara_Form_Height);
  print_plain("Debug: weapon_Type = %d\n", weapon_Type);

  if (!create_sheet_directory(kDirectory)) {
    print_plain("Error: Could not create directory %s.\n", kDirectory);
    return;
  }

  char safe_name[64];
  // One byte less than the buffer, while adapt_file_name is given the full 64.
  make_file_name_safe(character_name, safe_name, sizeof safe_name - 1);
  adapt_file_name(safe_name, sizeof safe_name);
  char path[160];
  // A 62-byte name gives 10 + 1 + 62 + 10 = 83 characters, well inside path.
  std::snprintf(path, sizeof path, "%s/%s_stats.txt", kDirectory, safe_name);

  // The temporary file is opened before composing, so a failure here returns before anything is
  // composed.
  if (!open_temporary_sheet(path)) {
    print_plain("Error: Could not open file %s for writing.\n", path);
    return;
  }

  std::string_view sheet = compose_character_sheet(character_name, character_Gender, adv_body_type,
                                                   eye_Type, chara_Form_Height, weapon_Type);
  // Making the sheet durable waits for the disk: what is printed so far is
  // shown first, as before any other wait.
  flush_output();
  // Only a sheet that is completely on disk is reported as saved.
  if (sheet.empty() || !commit_temporary_sheet(sheet.data(), sheet.size(), path)) {
    // Deletes a temporary file that was not renamed and closes the directory descriptor, so the
    // next save starts fresh.
    remove_temporary_sheet();
    print_plain("Error: Could not write file %s.\n", path);
    return;
  }
  print_plain("Character information saved to %s\n", path);
}
