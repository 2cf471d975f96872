/*
 * Keeps two saved records, puzzle progress and remove-ads state, and holds the rules that change
 * them. Reads go to the cached record, while the setters and rule methods go through UpdateData or
 * UpdateRemoveAdsData, which save and mark the cloud archive dirty. Level choice rests on two
 * counters: the main one until it passes the last main level, then the loop one. GetConfigLevel
 * looks like a getter but can save a reset loop counter.
 */
#include "puzzle/CombatDataModule.h"

#include <algorithm>
#include <limits>
#include <string>

#include "framework/data/SavedRecord.h"
#include "framework/log/LogManager.h"
#include "framework/util/TimeUtil.h"
#include "platform/cloud/GameDefine.h"
#include "platform/cloud/TapCloudSaveManager.h"
#include "puzzle/core/CombatConst.h"
#include "tables/DataTableManager.h"
#include "tables/TableGlobalParams.h"

namespace meowt {
namespace {

// The record is built on the first call, which also ties in its default maker, its dirty mark and
// the range check for stored data.
Framework::SavedRecord<GameCombatData>& CombatRecord() {
  static Framework::SavedRecord<GameCombatData> record(
      GameDefine::GameCombatData, &CombatDataModule::GetDefaultGameCombatData,
      [] {
        Framework::LogManager::Log("CombatDataData 有脏数据，需要上传!!!");
        TapCloudSaveManager::Instance().MarkArchiveDataDirty();
      },
      [](GameCombatData& d) { CombatDataModule::BringIntoRange(d); });
  return record;
}

// Sets `field` into [lo, hi], logging the change.
void Clamp(std::int32_t& field, std::int32_t lo, std::int32_t hi, const char* name) {
  if (field >= lo && field <= hi) return;
  // The old value is kept for the log line, because the field is overwritten first.
  const std::int32_t was = field;
  field = field < lo ? lo : hi;
  Framework::LogManager::LogError(std::string("存档的") + name + "超出范围:" + std::to_string(was) + "，改为" + std::to_string(field));
}

Framework::SavedRecord<RemoveAdsData>& AdsRecord() {
  static Framework::SavedRecord<RemoveAdsData> record(GameDefine::RemoveAdsData, &CombatDataModule::GetDefaultRemoveAdsData, [] {
    Framework::LogManager::Log("RemoveAdsData 有脏数据，需要上传!!!");
    TapCloudSaveManager::Instance().MarkArchiveDataDirty();
  });
  return record;
}

// A global parameter's value; 0 (with a log line) when the row is missing.
int GlobalParam(const char* id) {
  const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableGlobalParams>(id);
  if (!row) {
    Framework::LogManager::LogError(std::string("全局参数不存在:") + id);
    return 0;
  }
  return row->m_Param;
}

}  // namespace

const GameCombatData& CombatDataModule::GetGameCombatData() { return CombatRecord().Get(); }
void CombatDataModule::SetGameCombatData(GameCombatData value) {
  // A whole record comes from outside (the cloud archive): it gets the same checks as a stored one.
  BringIntoRange(value);
  CombatRecord().Set(std::move(value));
}

void CombatDataModule::BringIntoRange(GameCombatData& data) {
  // One past the last main level is a valid value: it means the main levels are finished and the
  // loop counter decides. A larger value comes down to that mark.
  Clamp(data.m_GameLevel, 1, CombatConst::MaxLevelCount + 1, "m_GameLevel");
  // The loop counter runs 1 to 70; 71 is what a won level 70 leaves, and the level choice
  // turns it into 11.
  Clamp(data.m_LevelLoop, 1, CombatConst::MaxLevelCount + 1, "m_LevelLoop");
  Clamp(data.m_GameShowLevel, 1, std::numeric_limits<std::int32_t>::max(), "m_GameShowLevel");
  // A prop count is never below zero (a damaged record would show and spend a debt).
  Clamp(data.m_ClearCount, 0, std::numeric_limits<std::int32_t>::max(), "m_ClearCount");
  Clamp(data.m_ShuffleCount, 0, std::numeric_limits<std::int32_t>::max(), "m_ShuffleCount");
  Clamp(data.m_GrabCount, 0, std::numeric_limits<std::int32_t>::max(), "m_GrabCount");
  Clamp(data.m_FlipCount, 0, std::numeric_limits<std::int32_t>::max(), "m_FlipCount");
}
void CombatDataModule::UpdateData(const std::function<void(GameCombatData&)>& updateAction) { CombatRecord().Update(updateAction); }
GameCombatData CombatDataModule::GetDefaultGameCombatData() {
  GameCombatData data;
  data.m_ClearCount = data.m_ShuffleCount = data.m_GrabCount = data.m_FlipCount = CombatConst::DefaultPropCount;
  return data;
}

int CombatDataModule::GameLevel() { return GetGameCombatData().m_GameLevel; }
// Like the setters below, this makes one saved update per call. Several fields can be changed with
// a single save by one UpdateData call, as GetDefaultGameCombatData's callers do not need but a
// multi-field change would.
void CombatDataModule::SetGameLevel(int value) {
  UpdateData([value](GameCombatData& d) { d.m_GameLevel = value; });
}
int CombatDataModule::GameLoopLevel() { return GetGameCombatData().m_LevelLoop; }
void CombatDataModule::SetGameLoopLevel(int value) {
  UpdateData([value](GameCombatData& d) { d.m_LevelLoop = value; });
}
int CombatDataModule::GameLevelShow() {
  // Never below the main-level counter; the raised value is saved with the next change.
  const GameCombatData& data = GetGameCombatData();
  // With a stored shown level of 5 and a main counter of 8 this gives 8.
  return std::max(data.m_GameShowLevel, data.m_GameLevel);
}
void CombatDataModule::SetGameLevelShow(int value) {
  UpdateData([value](GameCombatData& d) { d.m_GameShowLevel = value; });
}
int CombatDataModule::ClearCount() { return GetGameCombatData().m_ClearCount; }
void CombatDataModule::SetClearCount(int value) {
  UpdateData([value](GameCombatData& d) { d.m_ClearCount = value; });
}
int CombatDataModule::ShuffleCount() { return GetGameCombatData().m_ShuffleCount; }
void CombatDataModule::SetShuffleCount(int value) {
  UpdateData([value](GameCombatData& d) { d.m_ShuffleCount = value; });
}
int CombatDataModule::GrabCount() { return GetGameCombatData().m_GrabCount; }
void CombatDataModule::SetGrabCount(int value) {
  UpdateData([value](GameCombatData& d) { d.m_GrabCount = value; });
}
int CombatDataModule::FlipCount() { return GetGameCombatData().m_FlipCount; }
void CombatDataModule::SetFlipCount(int value) {
  UpdateData([value](GameCombatData& d) { d.m_FlipCount = value; });
}

bool CombatDataModule::IsPlayMainLevel() { return GameLevel() <= CombatConst::MaxLevelCount; }

// The loop counter is first used from its own value, so a counter of 1 replays level 1. Once a win
// at 70 leaves 71, it is set to 11 and saved, and later rounds run from 11 to 70.
int CombatDataModule::GetConfigLevel() {
  if (GameLevel() <= CombatConst::MaxLevelCount) return GameLevel();
  if (GameLoopLevel() > CombatConst::MaxLevelCount) SetGameLoopLevel(CombatConst::StartLoopLevel + 1);
  return GameLoopLevel();
}

// Makes two saved updates: the shown level, then either the main or the loop counter.
void CombatDataModule::CombatSuccess() {
  // The shown level must go first, because its getter never reads below the main counter. With
  // both at 8 this gives 9; if the main counter had already moved to 9, the result would be 10.
  SetGameLevelShow(GameLevelShow() + 1);
  if (GameLevel() <= CombatConst::MaxLevelCount) {
    // A win at the last main level leaves the counter one past it, which switches GetConfigLevel
    // to the loop counter.
    SetGameLevel(GameLevel() + 1);
  } else {
    SetGameLoopLevel(GameLoopLevel() + 1);
  }
}

// The stored shown level is not written, but GameLevelShow still follows the main counter: with
// both at 8, a skip makes it read 9.
void CombatDataModule::SkipConfigLevel() {
  // GetConfigLevel does more than supply the number here: a loop counter of 71 is saved as 11
  // first, so the step below leads to 12 and really passes over level 11.
  Framework::LogManager::LogError("关卡无法加载，跳过:" + std::to_string(GetConfigLevel()));
  if (GameLevel() <= CombatConst::MaxLevelCount) {
    SetGameLevel(GameLevel() + 1);
  } else {
    SetGameLoopLevel(GameLoopLevel() + 1);
  }
}

void CombatDataModule::GmLevel(int mainLevel) {
  // Zero and negative input count as level 1.
  const int m = mainLevel > 1 ? mainLevel : 1;
  SetGameLevelShow(m);
  if (m <= CombatConst::MaxLevelCount) {
    SetGameLevel(m);
    // The loop starts over from 1 once the main levels are finished again.
    SetGameLoopLevel(1);
  } else {
    SetGameLevel(CombatConst::MaxLevelCount + 1);
    // Maps the levels past the main ones onto the loop range. Shown level 75 gives remainder 5 and
    // loop level 15; a remainder of 0 is the end of a round and gives the last level, 70.
    const int r = (m - CombatConst::MaxLevelCount) % CombatConst::LoopLevelCount;
    SetGameLoopLevel(r == 0 ? CombatConst::MaxLevelCount : r + CombatConst::StartLoopLevel);
  }
}

namespace {
// The pointer leads into the record passed in, so it is valid only as long as that record. None
// and unlisted types give null, which callers must check.
std::int32_t* PropField(GameCombatData& d, Table::PropTypeEnum type) {
  switch (type) {
    case Table::PropTypeEnum::Clear: return &d.m_ClearCount;
    case Table::PropTypeEnum::Shuffle: return &d.m_ShuffleCount;
    case Table::PropTypeEnum::Grab: return &d.m_GrabCount;
    case Table::PropTypeEnum::Flip: return &d.m_FlipCount;
    default: return nullptr;
  }
}
}  // namespace

void CombatDataModule::AddProp(Table::PropTypeEnum typeEnum, int count) {
  // Returning here avoids a save and a dirty mark for a call that changes nothing.
  if (typeEnum == Table::PropTypeEnum::None) return;
  UpdateData([typeEnum, count](GameCombatData& d) {
    if (std::int32_t* field = PropField(d, typeEnum)) *field += count;
  });
}
void CombatDataModule::SubProp(Table::PropTypeEnum typeEnum, int count) { AddProp(typeEnum, -count); }
int CombatDataModule::GetPropCountByType(Table::PropTypeEnum typeEnum) {
  // PropField needs a record it may modify, and the cached one is const, so the count is read from
  // a local copy.
  GameCombatData copy = GetGameCombatData();
  const std::int32_t* field = PropField(copy, typeEnum);
  return field != nullptr ? *field : 0;
}

const RemoveAdsData& CombatDataModule::GetRemoveAdsData() { return AdsRecord().Get(); }
void CombatDataModule::SetRemoveAdsData(RemoveAdsData value) { AdsRecord().Set(std::move(value)); }
RemoveAdsData CombatDataModule::GetDefaultRemoveAdsData() { return RemoveAdsData{}; }
void CombatDataModule::UpdateRemoveAdsData(const std::function<void(RemoveAdsData&)>& updateAction) { AdsRecord().Update(updateAction); }
int CombatDataModule::RewardedVideoCount() { return GetRemoveAdsData().m_RewardedVideoCount; }
void CombatDataModule::SetRewardedVideoCount(int value) {
  UpdateRemoveAdsData([value](RemoveAdsData& d) { d.m_RewardedVideoCount = value; });
}
engine::DateTime CombatDataModule::RemoveAdsStartTime() { return GetRemoveAdsData().m_StartTime; }
void CombatDataModule::SetRemoveAdsStartTime(engine::DateTime value) {
  UpdateRemoveAdsData([value](RemoveAdsData& d) { d.m_StartTime = value; });
}
bool CombatDataModule::RemoveAdsIsGetReward() { return GetRemoveAdsData().IsGetReward; }
void CombatDataModule::SetRemoveAdsIsGetReward(bool value) {
  UpdateRemoveAdsData([value](RemoveAdsData& d) { d.IsGetReward = value; });
}

// Videos count while the feature is still locked. After unlocking they count only while the window
// runs, and after the reward is claimed no longer.
void CombatDataModule::AddRewardedVideoCount(int count) {
  if (RemoveAdsIsGetReward()) return;
  if (IsRemoveAdsUnlock() && IsRemoveAdsCoverTime()) return;
  UpdateRemoveAdsData([count](RemoveAdsData& d) { d.m_RewardedVideoCount += count; });
}
// The comparison is strict: a parameter of 10 unlocks the feature when the main counter reaches
// 11.
bool CombatDataModule::IsRemoveAdsUnlock() { return GlobalParam("1005") < GameLevel(); }
bool CombatDataModule::IsRemoveAdsCoverTime() {
  const engine::DateTime start = RemoveAdsStartTime();
  // The largest date marks a window that has not started. It is tested first, so that no days are
  // added to that date.
  if (start.Ticks() >= engine::DateTime::MaxValue().Ticks()) return true;
  const engine::DateTime end = start.AddDays(GlobalParam("1007"));
  // The window still runs at the exact end moment; with 7 days it is over just after the same time
  // of day a week later.
  return end.Ticks() < Framework::TimeUtil::GetGameTime().Ticks();
}
bool CombatDataModule::IsEnoughGetRemoveAdsReward() { return RewardedVideoCount() >= GlobalParam("1006"); }

// The next read of either record loads it from the store again.
void CombatDataModule::ForgetCache() {
  CombatRecord().ForgetCache();
  AdsRecord().ForgetCache();
}

}  // namespace meowt
