/*
 * Runs the body structure screen: a banner and an intro, then one of three four-option menus
 * picked by the gender code, each repeating until an option is accepted. Every menu is a constant
 * row of kBodyMenus, so the male, female and fae screens share one drawing and reading routine
 * that differs only in texts, indents, changes and cue. Compile-time checks keep one row per
 * gender and a written text in every option slot. The chosen option's changes go into the shared
 * avatar record through take_option, and the caller gets back a code from 1 to
 * body_structure_count whose meaning depends on the gender.
 */
#include "choices/body_structure.h"

#include <iterator>

#include "avatar/avatar.h"
#include "choices/cues.h"
#include "choices/menu.h"
#include "choices/names.h"
#include "console/banners.h"
#include "console/output.h"

namespace {

// One option of a body menu: its text is drawn each time the menu is shown, its confirmation only
// once it is chosen, at its own indent, and its changes are handed to take_option.
struct BodyOption {
  const char* text;  // through print_indented
  const char* confirmation;
  // Male option 1 is the only confirmation at one_space; every other one starts flush.
  Indent confirmation_indent;
  // Holds at most attribute_count changes; female option 1 lists all fifteen.
  Modifiers changes;
};

// Everything that differs between the three gender screens; the same kRejection serves all three.
struct BodyMenu {
  const char* intro;  // plainly, once per call
  const char* title;
  const char* prompt;
  Indent heading_indent;  // of the title and the prompt
  // Unlike on the species screen, the cue belongs to the menu, so all four options of a gender are
  // taken with the same one.
  Cue cue;                // of every option
  BodyOption options[body_structure_count];
};

// Zero-based indexes into kBodyMenus, so male is row 0; the public gender codes 1 to 3 reach them
// through the switch in choose_adv_gender_body_type, not by subtracting one.
enum Gender { male, female, fae };

using enum Attribute;  // the tables name attributes plainly

// Female option 1 raises every attribute by two on top of its own changes;
// its changes are the net result.
// clang-format off
constexpr BodyMenu kBodyMenus[] = {
    // intro, title, prompt, heading indent, cue,
    // options: {text, confirmation, confirmation indent, changes}
    {"\n" SGR_BRIGHT_BLUE "You are now entering the male body structure selection." SGR_RESET "\n",
     SGR_BRIGHT_GREEN "\nPlease select a body structure for Male:\n" SGR_RESET,
     "Male Body Structure Option #: ", Indent::one_space,
     cue_gender_male,
     {
         {SGR_BRIGHT_WHITE "1. Scruny Build\n"
          "--------------------\n"
          "A slender and thin physique, built for speed and agility.\n"
          "Positive attributes include:" SGR_BONUS " Agility and Speed.\n"
          SGR_RESET "However, they face challenges with" SGR_PENALTY " Health and Defense.\n"
          SGR_RESET,
          SGR_CONFIRMATION "You have selected Scruny Body Build." SGR_RESET "\n", Indent::one_space,
          {{agility, 12}, {speed, 12}, {health, -5}, {defense, -7}}},
         {SGR_BRIGHT_WHITE "2. Muscle Built\n"
          "--------------------\n"
          "A physique characterized by well-defined muscles, emphasizing strength.\n"
          "Positive attributes include:" SGR_BONUS " Attack and Health of Will.\n"
          SGR_RESET "However, they face challenges with" SGR_PENALTY " Speed and Endurance.\n"
          SGR_RESET,
          SGR_CONFIRMATION "You have selected Muscle Built." SGR_RESET "\n", Indent::none,
          {{attack, 15}, {health_of_will, 10}, {speed, -10}, {endurance, -4}}},
         {SGR_BRIGHT_WHITE "3. Stocky Build\n"
          "--------------------\n"
          "A short, broad, and solid build, focused on durability.\n"
          "Positive attributes include:" SGR_BONUS " Health and Defense.\n"
          SGR_RESET "However, they face challenges with" SGR_PENALTY " Speed and Endurance.\n"
          SGR_RESET,
          SGR_CONFIRMATION "You have selected Stocky." SGR_RESET "\n", Indent::none,
          {{health, 20}, {defense, 15}, {speed, -10}, {endurance, -7}}},
         {SGR_BRIGHT_WHITE "4. Athletic Build\n"
          "--------------------\n"
          "A well-proportioned body with a balance of muscle and agility.\n"
          "Positive attributes include:" SGR_BONUS " Endurance and Agility.\n"
          SGR_RESET "However, they face challenges with" SGR_PENALTY " Defense and Resistance.\n"
          SGR_RESET,
          SGR_CONFIRMATION "You have selected Athletic." SGR_RESET "\n", Indent::none,
          {{endurance, 20}, {agility, 5}, {defense, -6}, {resistance, -5}}},
     }},
    {"\n" SGR_BRIGHT_MAGENTA "You are now entering the female body structure selection." SGR_RESET "\n",
     SGR_BRIGHT_GREEN "\nPlease select a body structure for Female:\n" SGR_RESET,
     "Female Body Structure Option #: ", Indent::none,
     cue_gender_female,
     {
         {SGR_BRIGHT_WHITE "1. Huge Jugs\n"
          "--------------------\n"
          "A physique characterized by very large breasts, emphasizing magical potency.\n"
          "Positive attributes include:" SGR_BONUS " Magic and Source Benefactor.\n"
          SGR_RESET "However, they face challenges with" SGR_PENALTY " Speed and Endurance.\n"
          SGR_RESET,
          SGR_CONFIRMATION "You have selected Huge Jugs." SGR_RESET "\n", Indent::none,
          {{health, 2}, {health_of_will, 2}, {attack, 2}, {speed, -6}, {defense, 2},
           {resistance, 2}, {endurance, -8}, {agility, 2}, {dexterity, 2}, {perception, 2},
           {magic, 17}, {mental_affinity, 2}, {communication, 2}, {third_sense, 2},
           {source_benefactor, 2}}},
         {SGR_BRIGHT_WHITE "2. Big Jugs\n"
          "--------------------\n"
          "A body type with prominently large breasts, offering a balance between physical and magical abilities.\n"
          "Positive attributes include:" SGR_BONUS " Magic and Dexterity.\n"
          SGR_RESET "However, they may struggle with" SGR_PENALTY " Speed and Endurance.\n"
          SGR_RESET,
          SGR_CONFIRMATION "You have selected Big Jugs." SGR_RESET "\n", Indent::none,
          {{magic, 12}, {dexterity, 12}, {speed, -5}, {endurance, -5}}},
         {SGR_BRIGHT_WHITE "3. Normal Jugs\n"
          "--------------------\n"
          "A more average or moderate breast size, offering balanced attributes overall.\n"
          "Positive attributes include:" SGR_BONUS " Endurance and Agility.\n"
          SGR_RESET "But they have lower" SGR_PENALTY " Magic and Resistance.\n"
          SGR_RESET,
          SGR_CONFIRMATION "You have selected Normal Jugs." SGR_RESET "\n", Indent::none,
          {{endurance, 10}, {agility, 5}, {magic, -3}, {resistance, -2}}},
         {SGR_BRIGHT_WHITE "4. Petite Jugs\n"
          "--------------------\n"
          "A smaller chest size with minimal prominence, emphasizing speed and endurance.\n"
          "Positive attributes include:" SGR_BONUS " Speed and Endurance.\n"
          SGR_RESET "However, they have lower" SGR_PENALTY " Magic and Resistance.\n"
          SGR_RESET,
          SGR_CONFIRMATION "You have selected Petite Jugs." SGR_RESET "\n", Indent::none,
          {{speed, 15}, {endurance, 15}, {magic, -4}, {resistance, -5}}},
     }},
    {"\n" SGR_BRIGHT_CYAN "You are now entering the fae body structure selection." SGR_RESET "\n",
     SGR_BRIGHT_GREEN "\nPlease select a body structure for Fae:\n" SGR_RESET,
     "Fae Body Structure Option #: ", Indent::none,
     cue_gender_fae,
     {
         {SGR_BRIGHT_WHITE "1. Ethereal\n"
          "--------------------\n"
          "A delicate and almost otherworldly appearance, emphasizing supernatural abilities.\n"
          "Positive attributes include:" SGR_BONUS " Magic and Third Sense.\n"
          SGR_RESET "However, they struggle with" SGR_PENALTY " Health and Defense.\n"
          SGR_RESET,
          SGR_CONFIRMATION "You have selected Ethereal." SGR_RESET "\n", Indent::none,
          {{magic, 30}, {third_sense, 10}, {health, -9}, {defense, -20}}},
         {SGR_BRIGHT_WHITE "2. Physical\n"
          "--------------------\n"
          "A more tangible and solid form, focusing on physical strength and resilience.\n"
          "Positive attributes include:" SGR_BONUS " Health and Attack.\n"
          SGR_RESET "However, they have lower" SGR_PENALTY " Magic and Perception.\n"
          SGR_RESET,
          SGR_CONFIRMATION "You have selected Physical." SGR_RESET "\n", Indent::none,
          {{health, 20}, {attack, 10}, {magic, -20}, {perception, -5}}},
         {SGR_BRIGHT_WHITE "3. Liminal\n"
          "--------------------\n"
          "A form that exists between two states, balancing physical and supernatural abilities.\n"
          "Positive attributes include:" SGR_BONUS " Agility and Mental Affinity.\n"
          SGR_RESET "However, they may face challenges with" SGR_PENALTY " Health and Resistance.\n"
          SGR_RESET,
          SGR_CONFIRMATION "You have selected Liminal." SGR_RESET "\n", Indent::none,
          {{agility, 15}, {mental_affinity, 10}, {health, -9}, {resistance, -9}}},
         {SGR_BRIGHT_WHITE "4. Feywild\n"
          "--------------------\n"
          "A body structure that embodies the wild and untamed nature of the fae, with enhanced senses and agility.\n"
          "Positive attributes include:" SGR_BONUS " Magic, Speed, Attack, Perception and Agility.\n"
          SGR_RESET "However, they have lower" SGR_PENALTY " Endurance and Communication.\n"
          SGR_RESET,
          SGR_CONFIRMATION "You have selected Feywild." SGR_RESET "\n", Indent::none,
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
// Evaluated at compile time, so a menu row with fewer written options than body_structure_count
// stops the build instead of drawing a blank option.
static_assert(every_option_written());

// What a rejected entry is told.
constexpr Rejection kRejection{
    Indent::none, SGR_ERROR "Invalid choice. Please select a valid option.\n" SGR_RESET};

// Shared by the three gender menus; the loop ends only by returning the accepted code, 1 to
// body_structure_count.
int choose_body_structure(const BodyMenu& menu) {
  // Printed before the loop, so a rejected entry does not repeat the intro.
  print_plain("%s", menu.intro);
  // A rejected entry shows title, options and prompt again below its message.
  for (;;) {
    print_text(menu.heading_indent, menu.title);
    for (const BodyOption& option : menu.options) {
      print_indented("%s", option.text);
      print_newline();
    }
    print_text(menu.heading_indent, menu.prompt);

    // Bounded by the option count; an empty result is a rejected entry, and control falls back to
    // the top of the loop to draw the menu again.
    std::optional<int> entry = read_option(body_structure_count, kRejection);
    if (entry) {
      // Codes are 1-based and the array 0-based: entry 3 picks options[2], Stocky Build on the
      // male menu.
      const BodyOption& chosen = menu.options[*entry - 1];
      print_text(chosen.confirmation_indent, chosen.confirmation);
      // The changes are the chosen option's, the cue the menu's; the record changes only here,
      // after the confirmation is printed.
      take_option(chosen.changes, menu.cue);
      // The code, not the index, goes back, since the caller passes it with the gender to
      // getAdvGenderBodyType.
      return *entry;
    }
  }
}

}  // namespace

// Each public menu is a fixed row of kBodyMenus picked by the Gender enum.
int choose_male_body_structure() { return choose_body_structure(kBodyMenus[male]); }
int choose_female_body_structure() { return choose_body_structure(kBodyMenus[female]); }
int choose_fae_body_structure() { return choose_body_structure(kBodyMenus[fae]); }

// Draws the banner, reads one body structure through the gender's menu and confirms it by name.
// Example: gender 2 with entry 3 runs the female menu, applies Normal Jugs' changes and returns 3.
int choose_adv_gender_body_type(int character_Gender) {
  // The gender's confirmation ended without a line feed: this rule goes on
  // from it.
  print_section_rule();
  // The banner and its rules are printed before the gender is checked, so an invalid gender still
  // shows them.
  print_banner(banner_avatar_adv_gender);
  print_section_rule();
  print_plain("\n" SGR_BRIGHT_YELLOW
              "You are now entering the advanced gender body structure selection." SGR_RESET "\n");

  // Set in every case that reaches the confirmation below; the default branch returns before it
  // would be read.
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
      // Any code outside 1 to 3, such as 0 or 4, draws no menu and takes no option, and 0 tells
      // the caller nothing was chosen.
      reject_entry(Indent::none, SGR_ERROR "Invalid Gender Selection.\n" SGR_RESET);
      return 0;
  }
  // A second confirmation after the menu's own; the name lookup needs the gender because the same
  // code names a different structure in each menu, e.g. 3 is Stocky, Normal Jugs or Liminal.
  print_plain(SGR_CONFIRMATION "You have selected %s body structure.\n" SGR_RESET,
              getAdvGenderBodyType(character_Gender, body_code));
  return body_code;
}
