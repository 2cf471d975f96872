#pragma once

#include <string_view>

namespace meowt {

// The preference-store keys of the game's saved subsystems. The strings are the keys
// themselves and never change (saved data on players' devices is found by them).
struct GameDefine {
  // The GameCombatData record (combat progress).
  static constexpr std::string_view GameCombatData = "GameCombatData";
  // The RemoveAdsData record.
  static constexpr std::string_view RemoveAdsData = "RemoveAdsData";
  // The PlayerData record.
  static constexpr std::string_view PlayerData = "PlayerData";
  // The ReviewData record.
  static constexpr std::string_view PlayerReviewData = "PlayerReviewData";
  // The ReserveData record.
  static constexpr std::string_view ReserveData = "ReserveData";
  // The GuideData record.
  static constexpr std::string_view GuideData = "GuideData";
  // The DecorateData record.
  static constexpr std::string_view DecorateData = "DecorateData";
  // The DecorateDataList record.
  static constexpr std::string_view DecorateDataList = "DecorateDataList";
  // bool, default false: the first-picture reward was given.
  static constexpr std::string_view PictureShareData = "PictureShareData";
  // The RedPointData record.
  static constexpr std::string_view RedPointData = "RedPointData";
  // The ArchiveLocalFile record: whose cloud archive the local data came from.
  static constexpr std::string_view ArchiveLocalFile = "ArchiveLocalFile";
  // The payload this device and the cloud last agreed on (device-local, JSON text).
  static constexpr std::string_view ArchiveSyncedData = "ArchiveSyncedData";
  // Unsynced payloads of other accounts that logged in on this device, by open id
  // (device-local, a JSON object).
  static constexpr std::string_view ArchivePendingData = "ArchivePendingData";
  // bool, default false: the cloud archive's dirty flag.
  static constexpr std::string_view ArchiveDataDirtyKey = "ArchiveDataDirtyKey";
};

}  // namespace meowt
