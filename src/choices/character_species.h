// The species screen: ten species, each adding its own attribute modifiers.
#ifndef QUORVANE_CHOICES_CHARACTER_SPECIES_H_
#define QUORVANE_CHOICES_CHARACTER_SPECIES_H_

/// Asks, with `character_name` in the prompt, until a species 1 to 10 is
/// chosen, then adds that species' modifiers to the record. The species
/// itself is not kept. Throws InputEnded when the input ends.
void choose_character_species(const char* character_name);

#endif  // QUORVANE_CHOICES_CHARACTER_SPECIES_H_
