#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cloud/ArchiveRecordBinding.h"

namespace meowt {

// The cloud archive's payload: one JSON object whose members, in this order, are the ten
// archived records (GameCombatData, DecorateData, DecorateDataList, PlayerData, ReviewData,
// RedPointData, GuideData, PictureShareData, ReserveData, RemoveAdsData). The records
// themselves belong to their modules; each member reaches its record through the
// ArchiveRecordBinding the game registered for it, and the payload keeps each member as
// JSON text. Instance() is the process-wide upload copy, refreshed from the modules before
// every upload; a downloaded copy is built by FromDownloadedBytes, which checks every member
// before anything is written. Main thread only.
class GameArchiveData {
public:
  // The member names in their JSON order.
  static constexpr std::array<std::string_view, 10> MemberNames = {"GameCombatData", "DecorateData", "DecorateDataList", "PlayerData",
                                                                   "ReviewData",     "RedPointData", "GuideData",        "PictureShareData",
                                                                   "ReserveData",    "RemoveAdsData"};
  // The one member that is a plain bool.
  static constexpr std::string_view PictureShareMember = "PictureShareData";

  // The process-wide upload copy, created empty on first use.
  static GameArchiveData& Instance();

  // Binds the member `member` to its record (start-up, before the first sync); a later call
  // for the same member replaces the binding. False, with an error log, for a name that is
  // not a member.
  static bool RegisterRecord(std::string_view member, ArchiveRecordBinding binding);
  // Forgets every binding (tests).
  static void ClearRegistrations();
  // Whether every member has a binding.
  static bool IsFullyRegistered();

  // Copies each bound record's current value (loading it if needed) into Instance(), in the
  // member order; a member without a binding is written as null.
  static void RefreshLocalDataToCache();

  // Reads downloaded archive bytes and checks them: the text must be a JSON object, and every
  // member present must pass its record's check (kind of every field, value ranges, ids that
  // exist, references between records). Nothing is written here. On refusal: nothing, with
  // `error` saying why.
  static std::optional<GameArchiveData> FromDownloadedBytes(std::string_view bytes, std::string& error);

  // A copy holding the members of a payload this device wrote itself (a kept copy of the
  // local records): nothing is checked and nothing can be written from it. Members that are
  // missing or do not parse are absent.
  static GameArchiveData FromStoredText(std::string_view text);

  // Merges the device's records `local` with the downloaded copy `cloud`, field by field by
  // each record's merge rules; `base` is the payload both last agreed on (null: unknown) and
  // `localLeads` says which side has more progress. The merged payload is checked like a
  // download and comes back ready for WriteToLocal; nothing is written here. `kept` names
  // the fields where the result differs from the cloud's copy. On refusal: nothing, with
  // `error` saying why.
  static std::optional<GameArchiveData> Merge(const GameArchiveData& local, const GameArchiveData& cloud, const nlohmann::json& base,
                                              bool localLeads, std::vector<std::string>& kept, std::string& error);
  // Sets the step run on every merged payload before it is checked, for rules across
  // records (the game registers it with the records; empty: none).
  static void SetMergeFixup(std::function<void(nlohmann::json& payload)> fixup);

  // The compact JSON text of the payload (null for an absent member).
  std::string SerializeToJson() const;
  // The payload as a JSON object (null for an absent member or one that does not parse).
  nlohmann::json ToJson() const;
  // On a downloaded copy: stores each member present through its record's setter, in the
  // member order (a member the payload lacks leaves the local record as it is), then
  // RefreshLocalDataToCache(). Does nothing on a copy
  // that did not come from FromDownloadedBytes.
  void WriteToLocal() const;
  // The progress the copy stands for: the largest progress of its members that carry one;
  // nothing when none does.
  std::optional<std::int64_t> Progress() const;
  // The JSON text of one member (nothing when absent or not a member).
  std::optional<std::string> Member(std::string_view member) const;

private:
  static constexpr std::size_t kCount = MemberNames.size();

  std::array<std::optional<std::string>, kCount> m_Members;
  std::array<std::function<void()>, kCount> m_Writes;
};

}  // namespace meowt
