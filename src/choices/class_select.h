// The class screen: six classes, each adding its own attribute modifiers.
#ifndef QUORVANE_CHOICES_CLASS_SELECT_H_
#define QUORVANE_CHOICES_CLASS_SELECT_H_

/// Clears the console, greets the avatar by `character_name` and asks until a
/// class 1 to 6 is chosen, then adds that class's modifiers to the record.
/// The class itself is not kept. Throws InputEnded when the input ends.
void choose_character_class(const char* character_name);

#endif  // QUORVANE_CHOICES_CLASS_SELECT_H_
