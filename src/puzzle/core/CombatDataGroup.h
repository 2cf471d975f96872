#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace meowt {

// A level group asset: element i of group g is the level text of level g * 100 + i + 1 (empty
// where no level has that number).
struct CombatDataGroup {
  std::vector<std::string> m_GameDataLists;

  // Reads the asset text {"m_GameDataLists": [...]}; a missing list reads as empty, anything
  // else malformed logs one error and gives nothing.
  static std::optional<CombatDataGroup> Parse(std::string_view text);
  // The asset text: one level text per line, so that a change to one level is a one-line diff.
  std::string ToText() const;

  // Whether the lists are equal.
  friend bool operator==(const CombatDataGroup&, const CombatDataGroup&) = default;
};

}  // namespace meowt
