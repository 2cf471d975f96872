/*
 * Derives the test-mode switch from the version string and maps the other status values to
 * preference keys. The switch is computed on first use and kept in two static fields, while the
 * other getters read the store each time and leave their defaults unwritten.
 */
#include "framework/data/StatusModule.h"

#include "engine/core/Application.h"
#include "framework/data/GameDefine.h"
#include "framework/data/PlayerPrefsUtil.h"
#include "framework/util/TimeUtil.h"

namespace Framework {

bool StatusModule::m_IsInit = false;
bool StatusModule::m_IsTestMode = false;

bool StatusModule::ComputeTestMode(std::string_view version) {
  if (version.empty()) return false;
  const char last = version.back();
  // A last character that is not a digit counts as 0, which is even: "1.4.7" gives true, "1.4.8"
  // and "1.4.7b" give false.
  const int digit = (last >= '0' && last <= '9') ? last - '0' : 0;
  return digit % 2 == 1;
}

bool StatusModule::IsTestMode() {
  if (m_IsInit) return m_IsTestMode;
  m_IsTestMode = ComputeTestMode(engine::Application::Version());
  m_IsInit = true;
  return m_IsTestMode;
}

// Clearing the flag is enough, because the next IsTestMode() overwrites the old result before
// returning it.
void StatusModule::ResetTestModeForTests() { m_IsInit = false; }

bool StatusModule::IsFirstOpenGame() { return PlayerPrefsUtil::GetBool(GameDefine::FirstOpenApp, true); }
void StatusModule::SetIsFirstOpenGame(bool value) { PlayerPrefsUtil::SetBool(GameDefine::FirstOpenApp, value); }

engine::DateTime StatusModule::FirstLoginTime() { return PlayerPrefsUtil::GetDateTime(GameDefine::FirstLoginTimeKey); }
void StatusModule::SetFirstLoginTime(engine::DateTime value) { PlayerPrefsUtil::SetDateTime(GameDefine::FirstLoginTimeKey, value); }

std::string StatusModule::FirstOpenVersion() { return PlayerPrefsUtil::GetString(GameDefine::FirstInstallVersionApp, ""); }
void StatusModule::SetFirstOpenVersion(std::string_view value) { PlayerPrefsUtil::SetString(GameDefine::FirstInstallVersionApp, value); }

// The default is taken anew on each read, so until a time is stored two reads can differ.
engine::DateTime StatusModule::LastGameTime() { return PlayerPrefsUtil::GetDateTime(GameDefine::LastGameTime, TimeUtil::GetGameTime()); }
void StatusModule::SetLastGameTime(engine::DateTime value) { PlayerPrefsUtil::SetDateTime(GameDefine::LastGameTime, value); }

// The default 1 stands for the first day, so the first day added by CheckCrossDay stores 2.
std::int32_t StatusModule::TotalGamePlay() { return PlayerPrefsUtil::GetInt(GameDefine::TotalGamePlayDay, 1); }
void StatusModule::SetTotalGamePlay(std::int32_t value) { PlayerPrefsUtil::SetInt(GameDefine::TotalGamePlayDay, value); }

engine::DateTime StatusModule::LastOpenRateTime() { return PlayerPrefsUtil::GetDateTime(GameDefine::LastOpenRateTime); }
void StatusModule::SetLastOpenRateTime(engine::DateTime value) { PlayerPrefsUtil::SetDateTime(GameDefine::LastOpenRateTime, value); }

bool StatusModule::RateIsReviewed() { return PlayerPrefsUtil::GetBool(GameDefine::RateIsReviewed, false); }
void StatusModule::SetRateIsReviewed(bool value) { PlayerPrefsUtil::SetBool(GameDefine::RateIsReviewed, value); }

}  // namespace Framework
