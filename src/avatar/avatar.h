// The avatar record: the fifteen attributes of the avatar being created and
// the points not yet spent. There is one record for the whole run; screens
// change it directly and the sheet writer reads it.
#ifndef QUORVANE_AVATAR_AVATAR_H_
#define QUORVANE_AVATAR_AVATAR_H_

#include <array>
#include <initializer_list>

/// The attributes in record order: the order of the allocation menu and of
/// the attribute lines of the sheet.
enum class Attribute {
  health,
  health_of_will,
  attack,
  speed,
  defense,
  resistance,
  endurance,
  agility,
  dexterity,
  perception,
  magic,
  mental_affinity,
  communication,
  third_sense,
  source_benefactor,
};

/// Counted from the enum's last attribute (keep the last one named here):
/// every table tied to the count by a static_assert then fails to compile
/// until it has a row for an added attribute.
inline constexpr int attribute_count = static_cast<int>(Attribute::source_benefactor) + 1;

/// The name the screens and the sheet give each attribute, in record order.
extern const char* const attribute_names[];

struct AvatarStats {
  std::array<int, attribute_count> values{};

  int& operator[](Attribute attribute) { return values[static_cast<int>(attribute)]; }
  int operator[](Attribute attribute) const { return values[static_cast<int>(attribute)]; }
};

/// The record of the avatar being created.
extern AvatarStats avatar_stats;
/// Attribute points not yet spent, 0 to 12.
extern int stat_points_left;

/// Assigns the baseline to every attribute and gives back all twelve points.
void reset_avatar_stats();

/// Puts the record back as it is when the program starts: every attribute 0
/// and twelve points. For a fresh run in the same process (tests, the fuzzer).
void clear_avatar_record();

/// One signed change that a choice makes to one attribute.
struct Modifier {
  Attribute attribute;
  int amount;
};

/// The changes of one option, applied in order. Written in an option table as
/// a braced list: {{Attribute::attack, 10}, {Attribute::magic, -10}}.
class Modifiers {
 public:
  constexpr Modifiers(std::initializer_list<Modifier> list) {
    for (const Modifier& modifier : list) items_[count_++] = modifier;
  }
  constexpr const Modifier* begin() const { return items_.data(); }
  constexpr const Modifier* end() const { return items_.data() + count_; }

 private:
  std::array<Modifier, attribute_count> items_{};
  int count_ = 0;
};

/// Adds each change to the record, in order, without bounds.
void apply_modifiers(const Modifiers& modifiers);

/// Raises every attribute by one.
void raise_all_attributes();

#endif  // QUORVANE_AVATAR_AVATAR_H_
