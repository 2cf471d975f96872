/*
 * Updates the first-open record and the play-day count through StatusModule, which reads and
 * writes the preference store directly, so nothing is cached here.
 */
#include "framework/data/DataManager.h"

#include "engine/core/Application.h"
#include "framework/data/StatusModule.h"
#include "framework/util/TimeUtil.h"

namespace Framework {

void DataManager::RefreshData() {
  CheckIsFirstOpen();
  CheckCrossDay();
}

void DataManager::CheckIsFirstOpen() {
  if (!StatusModule::IsFirstOpenGame()) return;
  StatusModule::SetFirstLoginTime(TimeUtil::GetGameTime());
  StatusModule::SetFirstOpenVersion(engine::Application::Version());
  StatusModule::SetIsFirstOpenGame(false);
}

void DataManager::CheckCrossDay() {
  // With no stored time this reads as the current game time, so a first run adds no day.
  const engine::DateTime last = StatusModule::LastGameTime();
  const engine::DateTime now = TimeUtil::GetGameTime();
  if (TimeUtil::DateDiffDays(last, now, false) > 0) StatusModule::SetTotalGamePlay(StatusModule::TotalGamePlay() + 1);
  StatusModule::SetLastGameTime(now);
}

}  // namespace Framework
