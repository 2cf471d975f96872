/*
 * Holds three saved records and routes reads and writes through them; a change runs a callback
 * that logs and marks the cloud archive dirty. Getters read the cached record, while single-field
 * setters edit it in place through an update action. The owned avatars exist twice, as a
 * "_"-joined string in the profile and as a parsed list beside it; every profile write drops the
 * list so that the two stay in step. Nothing here locks, so callers share one thread.
 */
#include "player/PlayerDataModule.h"

#include <algorithm>
#include <optional>

#include "framework/data/SavedRecord.h"
#include "framework/log/LogManager.h"
#include "framework/util/StringUtil.h"
#include "platform/cloud/GameDefine.h"
#include "platform/cloud/TapCloudSaveManager.h"

namespace meowt {
namespace {

// A function-local static is built on the first call, so the record does not depend on the
// start-up order of other globals. The callback looks the cloud manager up only when it runs.
Framework::SavedRecord<PlayerData>& PlayerRecord() {
  static Framework::SavedRecord<PlayerData> record(GameDefine::PlayerData, &PlayerDataModule::GetDefaultPlayerData, [] {
    Framework::LogManager::Log("PlayerData 有脏数据，需要上传!!!");
    TapCloudSaveManager::Instance().MarkArchiveDataDirty();
  });
  return record;
}

Framework::SavedRecord<ReviewData>& ReviewRecord() {
  static Framework::SavedRecord<ReviewData> record(GameDefine::PlayerReviewData, &PlayerDataModule::GetDefaultReviewData, [] {
    Framework::LogManager::Log("ReviewData 有脏数据，需要上传!!!");
    TapCloudSaveManager::Instance().MarkArchiveDataDirty();
  });
  return record;
}

Framework::SavedRecord<ReserveData>& ReserveRecord() {
  static Framework::SavedRecord<ReserveData> record(GameDefine::ReserveData, &PlayerDataModule::GetDefaultReserveData, [] {
    Framework::LogManager::Log("ReserveData 有脏数据，需要上传!!!");
    TapCloudSaveManager::Instance().MarkArchiveDataDirty();
  });
  return record;
}

// The owned avatars once parsed; empty until the first use of HeadLists.
std::optional<std::vector<std::string>>& HeadListCache() {
  static std::optional<std::vector<std::string>> cache;
  return cache;
}

}  // namespace

const PlayerData& PlayerDataModule::GetPlayerData() { return PlayerRecord().Get(); }
// A whole-record write (a restore from the cloud, a merge) also replaces the owned avatars:
// the parsed list is dropped and read again from the new record at its next use.
void PlayerDataModule::SetPlayerData(PlayerData value) {
  HeadListCache().reset();
  PlayerRecord().Set(std::move(value));
}
// Even a change of name drops the parsed list, because the action may touch any field; the price
// is one more split at the next HeadLists.
void PlayerDataModule::UpdatePlayerData(const std::function<void(PlayerData&)>& updateAction) {
  HeadListCache().reset();
  PlayerRecord().Update(updateAction);
}
PlayerData PlayerDataModule::GetDefaultPlayerData() { return PlayerData{}; }
std::string PlayerDataModule::Name() { return GetPlayerData().m_Name; }
void PlayerDataModule::SetName(std::string value) {
  UpdatePlayerData([&value](PlayerData& d) { d.m_Name = std::move(value); });
}
std::string PlayerDataModule::HeadId() { return GetPlayerData().m_HeadId; }
void PlayerDataModule::SetHeadId(std::string value) {
  UpdatePlayerData([&value](PlayerData& d) { d.m_HeadId = std::move(value); });
}

// The returned reference points into the cache and dies with the next profile write, SetName
// included, so copy the list before changing the profile.
const std::vector<std::string>& PlayerDataModule::HeadLists() {
  auto& cache = HeadListCache();
  // "9001_9002" becomes {"9001", "9002"}; an id must not contain "_", or it would come back as
  // two.
  if (!cache) cache = Framework::StringUtil::Split(GetPlayerData().m_HeadList, "_", false);
  return *cache;
}
void PlayerDataModule::SetHeadLists(std::vector<std::string> value) {
  const std::string joined = Framework::StringUtil::Join(value, "_");
  // This call empties the cache, so the list has to be stored after it; the other way round the
  // new list would be thrown away at once.
  UpdatePlayerData([&joined](PlayerData& d) { d.m_HeadList = joined; });
  HeadListCache() = std::move(value);
}
void PlayerDataModule::AddHeadId(const std::string& headId) {
  if (headId.empty()) return;
  // A copy, since SetHeadLists resets the cache that the reference points into. With "9001" owned,
  // adding "9002" saves "9001_9002"; adding "9001" again returns early and writes nothing.
  std::vector<std::string> heads = HeadLists();
  if (std::find(heads.begin(), heads.end(), headId) != heads.end()) return;
  heads.push_back(headId);
  SetHeadLists(std::move(heads));
}

const ReviewData& PlayerDataModule::GetReviewData() { return ReviewRecord().Get(); }
void PlayerDataModule::SetReviewData(ReviewData value) { ReviewRecord().Set(value); }
void PlayerDataModule::UpdateReviewData(const std::function<void(ReviewData&)>& updateAction) { ReviewRecord().Update(updateAction); }
ReviewData PlayerDataModule::GetDefaultReviewData() { return ReviewData{}; }
bool PlayerDataModule::IsClickReviewed() { return GetReviewData().IsClickReviewed; }
void PlayerDataModule::SetIsClickReviewed(bool value) {
  UpdateReviewData([value](ReviewData& d) { d.IsClickReviewed = value; });
}
bool PlayerDataModule::IsGetReviewReward() { return GetReviewData().IsGetReviewReward; }
void PlayerDataModule::SetIsGetReviewReward(bool value) {
  UpdateReviewData([value](ReviewData& d) { d.IsGetReviewReward = value; });
}

const ReserveData& PlayerDataModule::GetReserveData() { return ReserveRecord().Get(); }
void PlayerDataModule::SetReserveData(ReserveData value) { ReserveRecord().Set(std::move(value)); }
void PlayerDataModule::UpdateReserveData(const std::function<void(ReserveData&)>& updateAction) { ReserveRecord().Update(updateAction); }
ReserveData PlayerDataModule::GetDefaultReserveData() { return ReserveData{}; }
const std::vector<std::string>& PlayerDataModule::ReserveClickIds() { return GetReserveData().m_ClickIds; }
void PlayerDataModule::SetReserveClickIds(std::vector<std::string> value) {
  UpdateReserveData([&value](ReserveData& d) { d.m_ClickIds = std::move(value); });
}
const std::vector<std::string>& PlayerDataModule::ReserveRewardIds() { return GetReserveData().m_RewardIds; }
void PlayerDataModule::SetReserveRewardIds(std::vector<std::string> value) {
  UpdateReserveData([&value](ReserveData& d) { d.m_RewardIds = std::move(value); });
}

// The parsed list derives from the profile and has to go with it; otherwise HeadLists would keep
// reporting the avatars of the forgotten record.
void PlayerDataModule::ForgetCache() {
  PlayerRecord().ForgetCache();
  ReviewRecord().ForgetCache();
  ReserveRecord().ForgetCache();
  HeadListCache().reset();
}

}  // namespace meowt
