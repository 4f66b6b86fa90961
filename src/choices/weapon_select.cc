/*
 * Runs the weapon screen from one table of fifteen options, where option N is kWeapons[N - 1].
 * Each entry holds the menu text, the shown bonus and penalty names, four attribute changes and a
 * cue. choose_weapon redraws the banner, the instructions and every option on each pass, then
 * reads a code through read_option with weapon_count and kRejection. An empty result sends it
 * around again. An accepted code is confirmed by its name from getWeaponChoice, its changes and
 * cue go to take_option, and the code is returned.
 */
#include "choices/weapon_select.h"

#include <iterator>

#include "avatar/avatar.h"
#include "choices/cues.h"
#include "choices/menu.h"
#include "choices/names.h"
#include "console/banners.h"
#include "console/output.h"

namespace {

// bonus_names and penalty_names are display text only. The attribute changes actually passed on
// come from changes, so editing one does not update the other.
struct WeaponOption {
  const char* menu_name;  // the sheet and the confirmation use getWeaponChoice
  const char* sentence;
  const char* bonus_names;
  const char* penalty_names;
  // These are two bonuses and then two penalties. For example, Short Sword gives speed +10,
  // agility +5, attack -5 and defense -3.
  Modifiers changes;
  Cue cue;
};

using enum Attribute;  // the tables name attributes plainly

// clang-format off
constexpr WeaponOption kWeapons[] = {
    // menu name, sentence, bonus names, penalty names, changes, cue
    {"Short Sword", "A quick and lightweight sword, ideal for close combat.",
     "Speed and Agility", "Attack and Defense",
     {{speed, 10}, {agility, 5}, {attack, -5}, {defense, -3}}, cue_weapon_short_sword},
    {"Long Sword", "A versatile weapon with a balanced reach and weight.",
     "Attack and Defense", "Speed and Agility",
     {{attack, 10}, {defense, 8}, {speed, -5}, {agility, -4}}, cue_weapon_long_sword},
    {"Broadsword", "A heavy and powerful sword designed for delivering strong blows.",
     "Attack and Endurance", "Speed and Dexterity",
     {{attack, 15}, {endurance, 10}, {speed, -8}, {dexterity, -5}}, cue_weapon_broadsword},
    {"War Hammer", "A brutal weapon designed for crushing armor and bones.",
     "Attack and Defense", "Speed and Agility",
     {{attack, 20}, {defense, 10}, {speed, -10}, {agility, -5}}, cue_weapon_war_hammer},
    {"Halberd", "A long weapon with a blade and hook, excellent for versatile combat.",
     "Attack and Perception", "Speed and Dexterity",
     {{attack, 12}, {perception, 5}, {speed, -6}, {dexterity, -4}}, cue_weapon_halberd},
    {"Pike", "A long spear designed for keeping enemies at a distance.",
     "Perception and Defense", "Speed and Agility",
     {{perception, 10}, {defense, 5}, {speed, -5}, {agility, -3}}, cue_input_taken},
    {"Short Bow", "A lightweight bow for quick, close-range shots.",
     "Dexterity and Speed", "Attack and Endurance",
     {{dexterity, 15}, {speed, 5}, {attack, -3}, {endurance, -4}}, cue_weapon_short_bow},
    {"Long Bow", "A powerful bow designed for long-range precision.",
     "Perception and Dexterity", "Speed and Agility",
     {{perception, 15}, {dexterity, 10}, {speed, -5}, {agility, -4}}, cue_weapon_long_bow},
    {"Wooden Mage Staff", "A basic staff for channeling magical energy.",
     "Magic and Resistance", "Attack and Defense",
     {{magic, 12}, {resistance, 5}, {attack, -5}, {defense, -4}}, cue_weapon_wooden_staff},
    {"Obsidian Pointed Mage Staff", "A staff tipped with obsidian, enhancing destructive magic.",
     "Magic and Attack", "Defense and Endurance",
     {{magic, 20}, {attack, 5}, {defense, -6}, {endurance, -5}}, cue_weapon_obsidian_staff},
    {"Amethyst Pointed Mage Staff", "A staff tipped with amethyst, enhancing defensive magic.",
     "Magic and Defense", "Speed and Attack",
     {{magic, 15}, {defense, 10}, {speed, -4}, {attack, -3}}, cue_weapon_amethyst_staff},
    {"BoomStick", "A crude firearm that delivers a powerful, close-range blast.",
     "Attack and Dexterity", "Speed and Defense",
     {{attack, 20}, {dexterity, 5}, {speed, -5}, {defense, -4}}, cue_weapon_boomstick},
    {"Pickaxe", "A tool adapted for combat, useful for both mining and brawling.",
     "Endurance and Attack", "Speed and Agility",
     {{endurance, 10}, {attack, 5}, {speed, -6}, {agility, -4}}, cue_weapon_pickaxe},
    {"Wooden Axe", "A basic axe, more effective for chopping wood than enemies.",
     "Attack and Endurance", "Speed and Dexterity",
     {{attack, 8}, {endurance, 5}, {speed, -5}, {dexterity, -3}}, cue_weapon_wooden_axe},
    {"Stone Axe", "A heavier axe, capable of delivering more powerful strikes.",
     "Attack and Defense", "Speed and Agility",
     {{attack, 15}, {defense, 8}, {speed, -6}, {agility, -4}}, cue_weapon_stone_axe},
};
// clang-format on
static_assert(std::size(kWeapons) == weapon_count);

// What a rejected entry is told.
constexpr Rejection kRejection{
    Indent::none, SGR_ERROR "Invalid Weapon OR Tool Choice. Please enter a number.\n\n" SGR_RESET};

}  // namespace

void print_equipment_banner() { print_banner(banner_starting_equipment); }

// Counting from 1 makes each printed number equal the table index plus one, which is the code
// choose_weapon later maps back with *weapon_Choice - 1.
void show_weapon_options() {
  for (int code = 1; code <= weapon_count; ++code) {
    const WeaponOption& weapon = kWeapons[code - 1];
    print_option_rule();
    // The option rule leaves bright cyan on, so the label sets bright white itself.
    print_indented(SGR_BRIGHT_WHITE "%d. %s\n" SGR_RESET, code, weapon.menu_name);
    print_option_rule();
    // The sentence, the bonus names and the penalty names fill the three %s in that order, each
    // coloured piece closed by SGR_RESET.
    print_indented(SGR_BRIGHT_WHITE "%s\nPositive attributes include:" SGR_BONUS " %s.\n" SGR_RESET
                                    "However, they may struggle with" SGR_PENALTY
                                    " %s.\n" SGR_RESET,
                   weapon.sentence, weapon.bonus_names, weapon.penalty_names);
    print_newline();
  }
}

int choose_weapon() {
  // A rejected entry stays on screen while its cue sounds, then the whole
  // screen is drawn again.
  for (;;) {
    clear_screen();
    print_equipment_banner();
    print_section_rule();
    print_plain("\n");
    print_plain(SGR_BRIGHT_GREEN
                "Select your weapon by typing in the corresponding #1 - 15 option.\n" SGR_RESET);
    show_weapon_options();
    print_plain("Weapon OR Tool Select #: ");

    // The indexing below takes an accepted value to lie within 1 to weapon_count, the bound passed
    // here.
    std::optional<int> weapon_Choice = read_option(weapon_count, kRejection);
    if (weapon_Choice) {
      const WeaponOption& chosen = kWeapons[*weapon_Choice - 1];
      // The confirmation has no line feed of its own, so whatever is printed next continues on the
      // same line.
      print_plain(SGR_CONFIRMATION "You have selected %s" SGR_RESET,
                  getWeaponChoice(*weapon_Choice));
      take_option(chosen.changes, chosen.cue);
      // The trace follows take_option, so it appears after anything that call prints.
      print_plain("Debug: Selected Weapon Choice = %d\n", *weapon_Choice);
      return *weapon_Choice;
    }
  }
}
