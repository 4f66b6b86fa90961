#include "choices/body_structure.h"

#include <iterator>

#include "avatar/avatar.h"
#include "choices/menu.h"
#include "choices/names.h"
#include "console/banners.h"
#include "console/cues.h"
#include "console/output.h"

namespace {

struct BodyOption {
  const char* text;  // through print_indented
  const char* confirmation;
  Indent confirmation_indent;
  Modifiers changes;
};

struct BodyMenu {
  const char* intro;  // plainly, once per call
  const char* title;
  const char* prompt;
  Indent heading_indent;  // of the title and the prompt
  Cue cue;                // of every option
  BodyOption options[body_structure_count];
};

enum Gender { male, female, fae };

using enum Attribute;  // the tables name attributes plainly

// Female option 1 raises every attribute by two on top of its own changes;
// its changes are the net result.
// clang-format off
constexpr BodyMenu kBodyMenus[] = {
    // intro, title, prompt, heading indent, cue,
    // options: {text, confirmation, confirmation indent, changes}
    {"\n\033[94mYou are now entering the male body structure selection.\033[0m\n",
     "\033[92m\nPlease select a body structure for Male:\n\033[0m",
     "Male Body Structure Option #: ", Indent::one_space,
     cue_gender_male,
     {
         {"\033[97m1. Scruny Build\n"
          "--------------------\n"
          "A slender and thin physique, built for speed and agility.\n"
          "Positive attributes include:\033[92m Agility and Speed.\n"
          "\033[0mHowever, they face challenges with\033[91m Health and Defense.\n"
          "\033[0m",
          "\033[33mYou have selected Scruny Body Build.\033[0m\n", Indent::one_space,
          {{agility, 12}, {speed, 12}, {health, -5}, {defense, -7}}},
         {"\033[97m2. Muscle Built\n"
          "--------------------\n"
          "A physique characterized by well-defined muscles, emphasizing strength.\n"
          "Positive attributes include:\033[92m Attack and Health of Will.\n"
          "\033[0mHowever, they face challenges with\033[91m Speed and Endurance.\n"
          "\033[0m",
          "\033[33mYou have selected Muscle Built.\033[0m\n", Indent::none,
          {{attack, 15}, {health_of_will, 10}, {speed, -10}, {endurance, -4}}},
         {"\033[97m3. Stocky Build\n"
          "--------------------\n"
          "A short, broad, and solid build, focused on durability.\n"
          "Positive attributes include:\033[92m Health and Defense.\n"
          "\033[0mHowever, they face challenges with\033[91m Speed and Endurance.\n"
          "\033[0m",
          "\033[33mYou have selected Stocky.\033[0m\n", Indent::none,
          {{health, 20}, {defense, 15}, {speed, -10}, {endurance, -7}}},
         {"\033[97m4. Athletic Build\n"
          "--------------------\n"
          "A well-proportioned body with a balance of muscle and agility.\n"
          "Positive attributes include:\033[92m Endurance and Agility.\n"
          "\033[0mHowever, they face challenges with\033[91m Defense and Resistance.\n"
          "\033[0m",
          "\033[33mYou have selected Athletic.\033[0m\n", Indent::none,
          {{endurance, 20}, {agility, 5}, {defense, -6}, {resistance, -5}}},
     }},
    {"\n\033[95mYou are now entering the female body structure selection.\033[0m\n",
     "\033[92m\nPlease select a body structure for Female:\n\033[0m",
     "Female Body Structure Option #: ", Indent::none,
     cue_gender_female,
     {
         {"\033[97m1. Huge Jugs\n"
          "--------------------\n"
          "A physique characterized by very large breasts, emphasizing magical potency.\n"
          "Positive attributes include:\033[92m Magic and Source Benefactor.\n"
          "\033[0mHowever, they face challenges with\033[91m Speed and Endurance.\n"
          "\033[0m",
          "\033[33mYou have selected Huge Jugs.\033[0m\n", Indent::none,
          {{health, 2}, {health_of_will, 2}, {attack, 2}, {speed, -6}, {defense, 2},
           {resistance, 2}, {endurance, -8}, {agility, 2}, {dexterity, 2}, {perception, 2},
           {magic, 17}, {mental_affinity, 2}, {communication, 2}, {third_sense, 2},
           {source_benefactor, 2}}},
         {"\033[97m2. Big Jugs\n"
          "--------------------\n"
          "A body type with prominently large breasts, offering a balance between physical and magical abilities.\n"
          "Positive attributes include:\033[92m Magic and Dexterity.\n"
          "\033[0mHowever, they may struggle with\033[91m Speed and Endurance.\n"
          "\033[0m",
          "\033[33mYou have selected Big Jugs.\033[0m\n", Indent::none,
          {{magic, 12}, {dexterity, 12}, {speed, -5}, {endurance, -5}}},
         {"\033[97m3. Normal Jugs\n"
          "--------------------\n"
          "A more average or moderate breast size, offering balanced attributes overall.\n"
          "Positive attributes include:\033[92m Endurance and Agility.\n"
          "\033[0mBut they have lower\033[91m Magic and Resistance.\n"
          "\033[0m",
          "\033[33mYou have selected Normal Jugs.\033[0m\n", Indent::none,
          {{endurance, 10}, {agility, 5}, {magic, -3}, {resistance, -2}}},
         {"\033[97m4. Petite Jugs\n"
          "--------------------\n"
          "A smaller chest size with minimal prominence, emphasizing speed and endurance.\n"
          "Positive attributes include:\033[92m Speed and Endurance.\n"
          "\033[0mHowever, they have lower\033[91m Magic and Resistance.\n"
          "\033[0m",
          "\033[33mYou have selected Petite Jugs.\033[0m\n", Indent::none,
          {{speed, 15}, {endurance, 15}, {magic, -4}, {resistance, -5}}},
     }},
    {"\n\033[96mYou are now entering the fae body structure selection.\033[0m\n",
     "\033[92m\nPlease select a body structure for Fae:\n\033[0m",
     "Fae Body Structure Option #: ", Indent::none,
     cue_gender_fae,
     {
         {"\033[97m1. Ethereal\n"
          "--------------------\n"
          "A delicate and almost otherworldly appearance, emphasizing supernatural abilities.\n"
          "Positive attributes include:\033[92m Magic and Third Sense.\n"
          "\033[0mHowever, they struggle with\033[91m Health and Defense.\n"
          "\033[0m",
          "\033[33mYou have selected Ethereal.\033[0m\n", Indent::none,
          {{magic, 30}, {third_sense, 10}, {health, -9}, {defense, -20}}},
         {"\033[97m2. Physical\n"
          "--------------------\n"
          "A more tangible and solid form, focusing on physical strength and resilience.\n"
          "Positive attributes include:\033[92m Health and Attack.\n"
          "\033[0mHowever, they have lower\033[91m Magic and Perception.\n"
          "\033[0m",
          "\033[33mYou have selected Physical.\033[0m\n", Indent::none,
          {{health, 20}, {attack, 10}, {magic, -20}, {perception, -5}}},
         {"\033[97m3. Liminal\n"
          "--------------------\n"
          "A form that exists between two states, balancing physical and supernatural abilities.\n"
          "Positive attributes include:\033[92m Agility and Mental Affinity.\n"
          "\033[0mHowever, they may face challenges with\033[91m Health and Resistance.\n"
          "\033[0m",
          "\033[33mYou have selected Liminal.\033[0m\n", Indent::none,
          {{agility, 15}, {mental_affinity, 10}, {health, -9}, {resistance, -9}}},
         {"\033[97m4. Feywild\n"
          "--------------------\n"
          "A body structure that embodies the wild and untamed nature of the fae, with enhanced senses and agility.\n"
          "Positive attributes include:\033[92m Magic, Speed, Attack, Perception and Agility.\n"
          "\033[0mHowever, they have lower\033[91m Endurance and Communication.\n"
          "\033[0m",
          "\033[33mYou have selected Feywild.\033[0m\n", Indent::none,
          {{magic, 10}, {perception, 10}, {agility, 30}, {attack, 15}, {speed, 20},
           {endurance, -15}, {communication, -35}}},
     }},
};
// clang-format on
static_assert(std::size(kBodyMenus) == gender_count);
// Each menu has room for a fixed number of options: one left out would be an
// empty row.
constexpr bool every_option_written() {
  for (const BodyMenu& menu : kBodyMenus)
    for (const BodyOption& option : menu.options)
      if (!option.text) return false;
  return true;
}
static_assert(every_option_written());

int choose_body_structure(const BodyMenu& menu) {
  print_plain("%s", menu.intro);
  // A rejected entry shows title, options and prompt again below its message.
  for (;;) {
    print_text(menu.heading_indent, menu.title);
    for (const BodyOption& option : menu.options) {
      print_indented("%s", option.text);
      print_newline();
    }
    print_text(menu.heading_indent, menu.prompt);

    std::optional<int> entry = read_menu_number();
    if (is_option(entry, body_structure_count)) {
      const BodyOption& chosen = menu.options[*entry - 1];
      print_text(chosen.confirmation_indent, chosen.confirmation);
      apply_modifiers(chosen.changes);
      play_cue(menu.cue);
      return *entry;
    }
    reject_entry(Indent::none, "\033[31mInvalid choice. Please select a valid option.\n\033[0m");
  }
}

}  // namespace

int choose_male_body_structure() { return choose_body_structure(kBodyMenus[male]); }
int choose_female_body_structure() { return choose_body_structure(kBodyMenus[female]); }
int choose_fae_body_structure() { return choose_body_structure(kBodyMenus[fae]); }

int choose_adv_gender_body_type(int character_Gender) {
  // The gender's confirmation ended without a line feed: this rule goes on
  // from it.
  print_section_rule();
  print_banner(banner_avatar_adv_gender);
  print_section_rule();
  print_plain(
      "\n\033[93mYou are now entering the advanced gender body structure selection.\033[0m\n");

  int body_code;
  switch (character_Gender) {
    case 1:
      body_code = choose_male_body_structure();
      break;
    case 2:
      body_code = choose_female_body_structure();
      break;
    case 3:
      body_code = choose_fae_body_structure();
      break;
    default:
      reject_entry(Indent::none, "\033[31mInvalid Gender Selection.\n\033[0m");
      return 0;
  }
  print_plain("\033[33mYou have selected %s body structure.\n\033[0m",
              getAdvGenderBodyType(character_Gender, body_code));
  return body_code;
}
