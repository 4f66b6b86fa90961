/*
 * Runs the species screen: a banner, then the ten species of kSpecies drawn in a loop until
 * read_option accepts a number from 1 to species_count. Each row carries its text, an optional
 * second piece, its changes to the shared avatar record and its own cue; the chosen row's changes
 * and cue go to take_option together. The row count is tied to species_count at compile time.
 * Nothing is returned: the choice survives only as the changes made to the record and the
 * confirmation naming it through getCharacterSpecies.
 */
#include "choices/character_species.h"

#include <iterator>

#include "avatar/avatar.h"
#include "choices/cues.h"
#include "choices/menu.h"
#include "choices/names.h"
#include "console/banners.h"
#include "console/output.h"

namespace {

// One row of the species menu; unlike the body menus, each species has its own cue, so the cue
// sits in the option rather than in a menu.
struct SpeciesOption {
  const char* text;
  // nullptr for the first seven species; for Large Fairy, Peri and Gnome the text holds only the
  // numbered name and the body holds the rule and description.
  const char* body;  // the long last options print their text in two pieces
  // Leaves out attributes a species does not touch (Human has no Third Sense entry); a list holds
  // at most attribute_count changes.
  Modifiers changes;
  // Handed to take_option with the changes when this species is accepted.
  Cue cue;
};

using enum Attribute;  // the tables name attributes plainly

// clang-format off
constexpr SpeciesOption kSpecies[] = {
    // text, body or nullptr, changes, cue
    {SGR_BRIGHT_YELLOW "1. Human\n"
     SGR_RESET "--------------------\n"
     SGR_BRIGHT_WHITE "Humans are versatile and adaptable, with balanced attributes across the board.\n"
     "Positive attributes include:" SGR_BONUS " Health, Attack, Defense, Mental Affinity, Agility, Communication,\n"
     "Endurance, Health of Will, Dexterity, Perception, Source Benefactor.\n"
     SGR_RESET "However, they may struggle with" SGR_PENALTY " Speed, Magic, Resistance.\n"
     SGR_RESET,
     nullptr,
     {{health, 20}, {health_of_will, 25}, {attack, 10}, {speed, -3}, {defense, 12},
      {resistance, -6}, {endurance, 30}, {agility, 5}, {dexterity, 6}, {perception, 12},
      {magic, -9}, {mental_affinity, 30}, {communication, 10}, {source_benefactor, 1}},
     cue_species_human},
    {SGR_BRIGHT_YELLOW "2. Elf\n"
     SGR_RESET "--------------------\n"
     SGR_BRIGHT_WHITE "Elves are known for their agility and keen senses. They excel in magic and archery.\n"
     "Positive attributes include:" SGR_BONUS " Health, Defense, Speed, Agility, Magic, Attack,\n"
     "Communication, Resistance, Perception, Dexterity.\n"
     SGR_RESET "However, they may struggle with" SGR_PENALTY " Mental Affinity, Third Sense, Endurance, Health of Will.\n"
     SGR_RESET,
     nullptr,
     {{health, 10}, {health_of_will, -19}, {attack, 6}, {speed, 20}, {defense, 5},
      {resistance, 7}, {endurance, -8}, {agility, 15}, {dexterity, 20}, {perception, 10},
      {magic, 12}, {mental_affinity, -10}, {communication, 10}, {third_sense, -4}},
     cue_species_elf},
    {SGR_BRIGHT_YELLOW "3. Dwarf\n"
     SGR_RESET "--------------------\n"
     SGR_BRIGHT_WHITE "Dwarves are sturdy and strong, with high defense and endurance. They are master craftsmen.\n"
     "Positive attributes include:" SGR_BONUS " Health, Attack, Endurance, Mental Affinity, Communication,\n"
     "Magic, Health of Will, Dexterity.\n"
     SGR_RESET "However, they may struggle with" SGR_PENALTY " Third Sense, Agility, Speed, Resistance.\n"
     SGR_RESET,
     nullptr,
     {{health, 15}, {health_of_will, 9}, {attack, 10}, {speed, -5}, {resistance, -6},
      {endurance, 20}, {agility, -15}, {dexterity, 2}, {magic, 4}, {mental_affinity, 15},
      {communication, 8}, {third_sense, -15}},
     cue_species_dwarf},
    {SGR_BRIGHT_YELLOW "4. Goblin\n"
     SGR_RESET "--------------------\n"
     SGR_BRIGHT_WHITE "Goblins are small, quick, and cunning. They excel in stealth and agility.\n"
     "Positive attributes include:" SGR_BONUS " Attack, Defense, Agility, Speed, Communication,\n"
     "Mental Affinity, Endurance, Dexterity, Health of Will, Perception.\n"
     SGR_RESET "However, they may struggle with" SGR_PENALTY " Magic, Third Sense, Resistance.\n"
     SGR_RESET,
     nullptr,
     {{health_of_will, 5}, {attack, 5}, {speed, 14}, {defense, 3}, {resistance, -5},
      {endurance, 30}, {agility, 10}, {dexterity, 15}, {perception, 6}, {magic, -25},
      {mental_affinity, 3}, {communication, 10}, {third_sense, -20}},
     cue_species_goblin},
    {SGR_BRIGHT_YELLOW "5. Orc\n"
     SGR_RESET "--------------------\n"
     SGR_BRIGHT_WHITE "Orcs are powerful and fierce warriors with high attack strength and resilience.\n"
     "Positive attributes include:" SGR_BONUS " Health, Defense, Attack, Endurance, Communication,\n"
     "Third Sense, Health of Will.\n"
     SGR_RESET "However, they may struggle with" SGR_PENALTY " Mental Affinity, Agility, Speed, Magic, Dexterity,\n"
     "Perception, Resistance.\n"
     SGR_RESET,
     nullptr,
     {{health, 20}, {health_of_will, 10}, {attack, 13}, {speed, -3}, {defense, 10},
      {resistance, -6}, {endurance, 25}, {agility, -10}, {dexterity, -4}, {perception, -3},
      {magic, -15}, {mental_affinity, -5}, {communication, 5}, {third_sense, 5}},
     cue_species_orc},
    {SGR_BRIGHT_YELLOW "6. Small Fairy\n"
     SGR_RESET "--------------------\n"
     SGR_BRIGHT_WHITE "Small fairies are tiny, winged creatures resembling miniature humans with delicate features.\n"
     "Positive attributes include:" SGR_BONUS " Magic, Third Sense, Communication, Mental Affinity,\n"
     "Agility, Speed, Resistance.\n"
     SGR_RESET "However, they may struggle with" SGR_PENALTY " Health, Defense, Health of Will, Perception.\n"
     SGR_RESET,
     nullptr,
     {{health, -2}, {health_of_will, 17}, {speed, 15}, {defense, -12}, {resistance, 25},
      {agility, 25}, {perception, -5}, {magic, 20}, {mental_affinity, 2}, {communication, 5},
      {third_sense, 20}},
     cue_species_small_fairy},
    {SGR_BRIGHT_YELLOW "7. Human-size Fairy\n"
     SGR_RESET "--------------------\n"
     SGR_BRIGHT_WHITE "Fairies that appear in human-sized forms, often still retaining their ethereal and magical characteristics.\n"
     "Positive attributes include:" SGR_BONUS " Health, Defense, Agility, Speed, Mental Affinity,\n"
     "Communication, Third Sense, Resistance, Magic, Dexterity, Perception.\n"
     SGR_RESET "However, they may struggle with" SGR_PENALTY " Attack, Endurance, Health of Will.\n"
     SGR_RESET,
     nullptr,
     {{health, 8}, {health_of_will, -15}, {attack, -7}, {speed, 7}, {defense, 10},
      {resistance, 15}, {endurance, -3}, {agility, 6}, {dexterity, 7}, {perception, 5},
      {magic, 16}, {mental_affinity, 7}, {communication, 15}, {third_sense, 15}},
     cue_species_human_size_fairy},
    {SGR_BRIGHT_YELLOW "8. Large Fairy\n"
     SGR_RESET,
     "--------------------\n"
     SGR_BRIGHT_WHITE "Large fairies are larger, more fantastical fairies that can appear more wild and imposing.\n"
     "Positive attributes include:" SGR_BONUS " Health, Attack, Magic, Third Sense, Defense,\n"
     "Resistance.\n"
     SGR_RESET "However, they may struggle with" SGR_PENALTY " Agility, Mental Affinity, Speed, Dexterity,\n"
     "Health of Will, Endurance, Perception.\n"
     SGR_RESET,
     {{health, 35}, {health_of_will, -20}, {attack, 8}, {speed, -4}, {defense, 15},
      {resistance, 20}, {endurance, -10}, {agility, -30}, {dexterity, -3}, {perception, -16},
      {magic, 17}, {mental_affinity, -3}, {third_sense, 24}},
     cue_species_large_fairy},
    {SGR_BRIGHT_YELLOW "9. Peri\n"
     SGR_RESET,
     "--------------------\n"
     SGR_BRIGHT_WHITE "Peris are often depicted as beautiful, ethereal beings with delicate features.\n"
     "They thrive in natural biomes and settings such as lush gardens, marble palaces, and other life-filled environments.\n"
     "Positive attributes include:" SGR_BONUS " Attack, Speed, Agility, Magic, Third Sense,\n"
     "Perception, Resistance.\n"
     SGR_RESET "However, they may struggle with" SGR_PENALTY " Speed, Communication, Health of Will.\n"
     SGR_RESET,
     {{health_of_will, -30}, {attack, 10}, {speed, -8}, {defense, 5}, {resistance, 30},
      {agility, 31}, {perception, 10}, {magic, 35}, {mental_affinity, 10}, {communication, -20},
      {third_sense, 35}},
     cue_species_peri},
    {SGR_BRIGHT_YELLOW "10. Gnome\n"
     SGR_RESET,
     "--------------------\n"
     SGR_BRIGHT_WHITE "Gnomes are small, clever, and resourceful beings known for their craftsmanship and affinity with nature.\n"
     "Positive attributes include:" SGR_BONUS " Speed, Agility, Magic, Third Sense, Resistance.\n"
     SGR_RESET "However, they may struggle with" SGR_PENALTY " Attack, Defense.\n"
     SGR_RESET,
     {{health_of_will, -10}, {attack, -4}, {speed, 18}, {defense, -3}, {resistance, 15},
      {agility, 21}, {magic, 30}, {third_sense, 35}},
     cue_species_gnome},
};
// clang-format on
static_assert(std::size(kSpecies) == species_count);

// What a rejected entry is told.
constexpr Rejection kRejection{
    Indent::one_space,
    SGR_ERROR "Invalid input. Please enter a valid number between 1 and 10.\n" SGR_RESET,
    SGR_ERROR "Invalid Species Choice. Please enter a number between 1 and 10.\n" SGR_RESET};

}  // namespace

// Draws and reads the species menu until a valid number is accepted, then applies that species
// once; character_name is only printed in the prompt. Example: entry 6 selects kSpecies[5], Small
// Fairy, and hands its changes with cue_species_small_fairy to take_option.
void choose_character_species(const char* character_name) {
  // Everything goes through print_indented. The console was cleared before
  // the call; a rejected entry shows the menu again below its message.
  print_banner(banner_species_select);
  // Each pass redraws everything below the banner; the banner is printed once, before the loop.
  for (;;) {
    print_section_rule();
    print_newline();
    print_newline();
    // Options print in table order, and entry n picks row n - 1, so the number written in each
    // text has to match its position.
    for (const SpeciesOption& option : kSpecies) {
      print_indented("%s", option.text);
      // For the three split rows the body is a second print_indented call; rows with nullptr print
      // their text alone.
      if (option.body) print_indented("%s", option.body);
      print_newline();
    }
    print_newline();
    // The name is passed as the argument of %s rather than as the format.
    print_indented(SGR_BRIGHT_YELLOW
                   "Please select a species # for your avatar " SGR_RESET SGR_BRIGHT_GREEN
                   "%s" SGR_RESET,
                   character_name);
    print_newline();
    print_indented("Species Select #: ");

    // species_count bounds the number accepted; a rejected entry gives an empty result and the
    // loop draws the whole menu again.
    std::optional<int> entry = read_option(species_count, kRejection);
    if (entry) {
      // Entry n picks row n - 1: entry 10 is Gnome, the last row.
      const SpeciesOption& chosen = kSpecies[*entry - 1];
      // getCharacterSpecies takes the 1-based code itself, not the row index; the confirmation has
      // no line feed, so whatever is printed next continues that line.
      print_indented(SGR_CONFIRMATION "You have selected %s" SGR_RESET,
                     getCharacterSpecies(*entry));
      // The record changes only after a valid entry and after the confirmation is printed.
      take_option(chosen.changes, chosen.cue);
      // Returns right after the one take_option call, so each call applies exactly one species.
      return;
    }
  }
}
