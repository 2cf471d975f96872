/*
 * Takes a player from platform login through the compliance check to the first cloud sync, as a
 * chain of callbacks on one shared instance. CheckUserLoginState or OnLogin obtains an account,
 * keeps its ids and hands over to StartCheckCompliance, which asks for the account once more and
 * starts the check. The verdict does not come back through the success and failure actions but
 * through ComplianceCallback, which InitSDK registers, so Configure and InitSDK have to run first.
 * A pass leads to LoginSuccess, where the end of the sync sets m_CloudIsInitComplete and runs
 * m_OnCloudInit.
 */
#include "platform/account/GameSDKManager.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "framework/data/StatusModule.h"
#include "framework/event/EventCenter.h"
#include "framework/log/LogManager.h"
#include "platform/MainEvent.h"
#include "platform/cloud/TapCloudSaveManager.h"
#include "sdk/tap/ITapCompliance.h"
#include "sdk/tap/ITapLogin.h"

namespace meowt {

namespace {

// An action may be empty: calling an empty std::function would throw std::bad_function_call, so it
// is skipped.
void Run(const GameSDKManager::Action& action) {
  if (action) action();
}

}  // namespace

GameSDKManager& GameSDKManager::Instance() {
  static GameSDKManager instance;
  return instance;
}

void GameSDKManager::Configure(sdk::ITapPlatform* platform, std::string id, std::string token) {
  m_Platform = platform;
  clientId = std::move(id);
  clientToken = std::move(token);
}

// Returns null after logging the operation's name, so callers test the result and take their own
// way out.
sdk::ITapPlatform* GameSDKManager::Platform(const char* operation) const {
  if (m_Platform == nullptr) engine::Log::Error(std::string("GameSDKManager.") + operation + ": no platform was configured");
  return m_Platform;
}

void GameSDKManager::OpenReview() {
  if (sdk::ITapPlatform* platform = Platform("OpenReview")) platform->GetReview().OpenReview();
}

void GameSDKManager::Logout() {
  if (sdk::ITapPlatform* platform = Platform("Logout")) platform->GetLogin().Logout();
}

void GameSDKManager::InitSDK() {
  sdk::ITapPlatform* platform = Platform("InitSDK");
  if (platform == nullptr) return;
  sdk::TapSdkOptions core;
  core.clientId = clientId;
  core.clientToken = clientToken;
  core.region = sdk::TapRegion::MainlandChina;
  core.preferredLanguage = sdk::TapLanguage::SimplifiedChinese;
  core.enableLog = Framework::StatusModule::IsTestMode();
  core.screenOrientation = 0;
  sdk::TapComplianceOptions compliance;
  compliance.showSwitchAccount = false;
  compliance.useAgeRange = false;
  sdk::TapAchievementOptions achievement;
  achievement.enableToast = true;
  platform->GetCore().Init(core, compliance, achievement);
  platform->GetCompliance().SetComplianceCallback(
      [](int code, const std::string& errorMsg) { GameSDKManager::Instance().ComplianceCallback(code, errorMsg); });
  m_Initialized = true;
}

void GameSDKManager::KeepAccount(const sdk::TapAccount& account) {
  unionId = account.unionId;
  openId = account.openId;
  Framework::LogManager::Log("登录成功，当前unionId：" + unionId + ", openId: " + openId);
}

sdk::TapTask<sdk::TapDone> GameSDKManager::CheckUserLoginState(Action success, Action failure) {
  sdk::TapPromise<sdk::TapDone> done;
  sdk::ITapPlatform* platform = Platform("CheckUserLoginState");
  if (platform == nullptr) {
    Run(failure);
    done.Resolve({});
    return done.GetTask();
  }
  platform->GetLogin().GetCurrentAccount().Then(
      [done, success = std::move(success), failure = std::move(failure)](const sdk::TapTask<std::optional<sdk::TapAccount>>& task) {
        GameSDKManager& self = GameSDKManager::Instance();
        if (task.IsFaulted()) {
          Framework::LogManager::Log("本地无有效用户信息");
          Run(failure);
        } else if (const std::optional<std::optional<sdk::TapAccount>> result = task.Result(); !result || !*result) {
          // Two cases end here: the outer optional is empty when the task carries no result, the
          // inner one when the task went well but nobody is logged in.
          Run(failure);
        } else {
          self.KeepAccount(**result);
          // A pass earlier in this process is enough, and success runs at once; otherwise both
          // actions travel on to the compliance step, which runs one of them.
          if (self.hasCheckedCompliance)
            Run(success);
          else
            self.StartCheckCompliance(success, failure);
        }
        // Resolved without waiting for the task StartCheckCompliance returned, so the end of this
        // task does not say that the check has started or passed.
        done.Resolve({});
      });
  return done.GetTask();
}

void GameSDKManager::OnLogin(Action success, Action failure) {
  sdk::ITapPlatform* platform = Platform("OnLogin");
  if (platform == nullptr) {
    Run(failure);
    return;
  }
  const std::vector<std::string> scopes{sdk::kTapScopePublicProfile, sdk::kTapScopeUserFriends};
  platform->GetLogin().LoginWithScopes(scopes).Then(
      [success = std::move(success), failure = std::move(failure)](const sdk::TapTask<sdk::TapAccount>& task) {
        GameSDKManager& self = GameSDKManager::Instance();
        if (const std::optional<sdk::TapError> error = task.Error()) {
          // A cancel and a fault differ in the log line alone; both run failure and keep no
          // account.
          if (error->kind == sdk::TapErrorKind::Cancelled)
            Framework::LogManager::Log("用户取消登录");
          else
            Framework::LogManager::Log("登录失败，出现异常：" + error->ToString());
          Run(failure);
          return;
        }
        self.KeepAccount(*task.Result());
        self.StartCheckCompliance(success, failure);
      });
}

sdk::TapTask<sdk::TapDone> GameSDKManager::StartCheckCompliance(Action success, Action failure) {
  sdk::TapPromise<sdk::TapDone> done;
  sdk::ITapPlatform* platform = Platform("StartCheckCompliance");
  if (platform == nullptr) {
    Run(failure);
    done.Resolve({});
    return done.GetTask();
  }
  platform->GetLogin().GetCurrentAccount().Then(
      [done, success = std::move(success), failure = std::move(failure)](const sdk::TapTask<std::optional<sdk::TapAccount>>& task) {
        GameSDKManager& self = GameSDKManager::Instance();
        if (const std::optional<sdk::TapError> error = task.Error()) {
          Framework::LogManager::Log("获取 account 信息出现异常：" + error->ToString());
          Run(failure);
        } else if (const std::optional<std::optional<sdk::TapAccount>> result = task.Result(); result && *result) {
          self.StartCheckCompliance((*result)->unionId);
          Run(success);
        } else {
          // Reads m_Platform directly, so a platform forgotten while the request was pending is
          // passed over without an error log. A fault, handled above, does not log the player out;
          // a missing account does.
          if (sdk::ITapPlatform* p = self.m_Platform) p->GetLogin().Logout();
          Run(failure);
        }
        done.Resolve({});
      });
  return done.GetTask();
}

void GameSDKManager::StartCheckCompliance(const std::string& userIdentifier) {
  // Cleared before the check starts, so that a pass given to an earlier account does not count for
  // this one, and so that an answer arriving during StartCompliance would not be wiped afterwards.
  hasCheckedCompliance = false;
  if (sdk::ITapPlatform* platform = Platform("StartCheckCompliance")) platform->GetCompliance().StartCompliance(userIdentifier);
}

void GameSDKManager::ComplianceCallback(int code, const std::string&) {
  switch (code) {
    case sdk::TapComplianceCode::kPassed:
      // Set before the broadcast, so listeners that ask HasCheckedCompliance already get true.
      hasCheckedCompliance = true;
      Framework::EventCenter::Broadcast(MainEvent::LoadingComplianceSuccess);
      LoginSuccess();
      break;
    case sdk::TapComplianceCode::kExited:
    case sdk::TapComplianceCode::kSwitchAccount:
    case sdk::TapComplianceCode::kRealNameStop:
      // The logout comes before the broadcast, so listeners that offer the login again find the
      // account already logged out.
      if (m_Platform != nullptr) m_Platform->GetLogin().Logout();
      Framework::EventCenter::Broadcast(MainEvent::LoadingComplianceFailure);
      break;
    case sdk::TapComplianceCode::kAgeLimit:
    case sdk::TapComplianceCode::kInvalidClientOrNetworkError: break;
    default: engine::Log::Info("其他可选回调"); break;
  }
}

void GameSDKManager::LoginSuccess() {
  // Success and failure open the gate alike: a failed sync enters with the local data.
  auto openGate = [] {
    GameSDKManager& self = GameSDKManager::Instance();
    // Set before the handler runs, so the handler can read the open gate.
    self.m_CloudIsInitComplete = true;
    Run(self.m_OnCloudInit);
  };
  TapCloudSaveManager::Instance().AutoSyncArchive(openGate, [openGate](const std::string&) { openGate(); });
}

// Assigns a fresh object over the old one: the ids, flags and cloud handler go too, while
// references from Instance() stay valid because the address does not change.
void GameSDKManager::ResetForTests() {
  // The platform may be gone already: it is only forgotten, never called.
  *this = GameSDKManager();
}

}  // namespace meowt
