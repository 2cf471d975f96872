#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace meowt {

// How one field of an archived record is merged when the device and the cloud both changed
// it since the copy they last agreed on (the base).
enum class ArchiveMergeRule {
  // The side that changed it; when both did, the side with more progress.
  Latest,
  // A set that only grows (owned decorations, avatars, rewards taken): every id of either
  // side, the leading side's order first. Ids are an array or a text joined with "_".
  Union,
  // A counter of progress: the larger number (digit texts compare as numbers).
  Max,
  // A flag that once set stays set: true when either side is true.
  Or,
  // A count spent and earned on both sides (props): the cloud's value plus what the device
  // added or spent since the base, never below zero; the leading side's without a base.
  Delta,
  // Marks that come and go (red points): each side's additions and removals since the base
  // applied to the other; the union without a base.
  Marks,
};

// The rules of one record: a rule per field name, and the rule of every other field (also of
// a record that is a plain value rather than an object).
struct ArchiveMergeRules {
  std::vector<std::pair<std::string, ArchiveMergeRule>> fields;
  ArchiveMergeRule other = ArchiveMergeRule::Latest;

  // The rule of `field`.
  ArchiveMergeRule RuleOf(std::string_view field) const;
};

// Merges one record's JSON value. `base` is the value both sides last agreed on (null when
// unknown). `localLeads` says which side has more progress, for fields both sides changed.
// The names of fields whose merged value differs from the cloud's are appended to `kept`,
// prefixed with `record` and a dot. Pure: no store, no log.
nlohmann::json MergeArchiveRecord(std::string_view record, const nlohmann::json& local, const nlohmann::json& cloud,
                                  const nlohmann::json& base, bool localLeads, const ArchiveMergeRules& rules,
                                  std::vector<std::string>& kept);

}  // namespace meowt
