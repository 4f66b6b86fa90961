// The tone cues that answer every accepted and rejected entry: fixed, named
// lists of tones, played back to back.
#ifndef QUORVANE_CHOICES_CUES_H_
#define QUORVANE_CHOICES_CUES_H_

#include <span>

#include "sound/tone.h"

using Cue = std::span<const Tone>;

/// Plays every tone of `cue` in order; returns when the last one has ended.
void play_cue(Cue cue);

// clang-format off
//                                              Hz/ms
inline constexpr Tone cue_invalid_input[]            = {{250, 300}};
// The name screen sounds this after every line it reads, empty ones included, so an empty name
// gets this tone and then the 250 Hz error cue.
inline constexpr Tone cue_input_taken[]              = {{850, 100}};

// The class screen plays each class cue through take_option, after that class's modifiers are
// applied.
inline constexpr Tone cue_class_warrior[]            = {{380, 450}};
inline constexpr Tone cue_class_thief[]              = {{853, 130}};
inline constexpr Tone cue_class_archer[]             = {{672, 170}};
inline constexpr Tone cue_class_mage[]               = {{2000, 150}};
inline constexpr Tone cue_class_blaze_mage[]         = {{2200, 200}};
// The only class cue with more than one tone: 250 + 150 + 250 ms, so play_cue returns after 650
// ms.
inline constexpr Tone cue_class_tribalist[]          = {{220, 250}, {320, 150}, {220, 250}};

inline constexpr Tone cue_species_human[]            = {{600, 150}};
inline constexpr Tone cue_species_elf[]              = {{800, 100}};
inline constexpr Tone cue_species_dwarf[]            = {{400, 200}};
inline constexpr Tone cue_species_goblin[]           = {{700, 120}};
inline constexpr Tone cue_species_orc[]              = {{500, 250}};
inline constexpr Tone cue_species_small_fairy[]      = {{1000, 80}};
inline constexpr Tone cue_species_human_size_fairy[] = {{950, 100}};
inline constexpr Tone cue_species_large_fairy[]      = {{850, 150}};
inline constexpr Tone cue_species_peri[]             = {{1100, 90}};
inline constexpr Tone cue_species_gnome[]            = {{750, 140}};

// The gender screen plays one of these three for codes 1, 2 and 3.
inline constexpr Tone cue_gender_male[]              = {{500, 150}};
inline constexpr Tone cue_gender_female[]            = {{1000, 100}};
// Three rising tones, 100 + 100 + 150 = 350 ms in all.
inline constexpr Tone cue_gender_fae[]               = {{1200, 100}, {1400, 100}, {1600, 150}};

// Every eye structure sounds this same cue, 100 + 100 + 150 + 100 = 450 ms.
inline constexpr Tone cue_eye_selected[]             = {{800, 100}, {1000, 100}, {1200, 150}, {1000, 100}};

// The height screen shares each of these five cues among a band of heights, named by its range.
// The pitch falls by 200 Hz per band, from 1000 Hz down to 200 Hz, while the length grows from 100
// to 250 ms.
inline constexpr Tone cue_height_1_to_4[]            = {{1000, 100}};
inline constexpr Tone cue_height_5_to_7[]            = {{800, 150}};
inline constexpr Tone cue_height_8_to_12[]           = {{600, 200}};
inline constexpr Tone cue_height_13_to_16[]          = {{400, 250}};
inline constexpr Tone cue_height_17_to_20[]          = {{200, 250}};

inline constexpr Tone cue_weapon_short_sword[]       = {{800, 100}};
inline constexpr Tone cue_weapon_long_sword[]        = {{700, 150}};
inline constexpr Tone cue_weapon_broadsword[]        = {{600, 200}};
inline constexpr Tone cue_weapon_war_hammer[]        = {{500, 250}};
inline constexpr Tone cue_weapon_halberd[]           = {{750, 150}};
inline constexpr Tone cue_weapon_short_bow[]         = {{900, 100}};
inline constexpr Tone cue_weapon_long_bow[]          = {{850, 150}};
inline constexpr Tone cue_weapon_wooden_staff[]      = {{1200, 100}};
inline constexpr Tone cue_weapon_obsidian_staff[]    = {{1300, 100}};
inline constexpr Tone cue_weapon_amethyst_staff[]    = {{1400, 100}};
// Two tones back to back, 100 ms at 600 Hz and then 50 ms at 1000 Hz, 150 ms in all.
inline constexpr Tone cue_weapon_boomstick[]         = {{600, 100}, {1000, 50}};
inline constexpr Tone cue_weapon_pickaxe[]           = {{700, 100}};
inline constexpr Tone cue_weapon_wooden_axe[]        = {{750, 100}};
inline constexpr Tone cue_weapon_stone_axe[]         = {{700, 150}};

// Four tones lasting 100 + 100 + 150 + 200 = 550 ms in all.
inline constexpr Tone cue_point_spent[]              = {{660, 100}, {740, 100}, {880, 150}, {740, 200}};
// clang-format on

#endif  // QUORVANE_CHOICES_CUES_H_
