#pragma once

#include <functional>
#include <string>

#include "sdk/tap/ITapPlatform.h"
#include "sdk/tap/TapTask.h"

namespace meowt {

// The platform account: starts the platform SDK, finds out whether a player is logged in,
// runs the interactive login and then the platform's age-compliance check. A passed check
// broadcasts "LoadingComplianceSuccess" and starts the first cloud-archive sync, whose end
// (either way) opens the cloud gate of the start-up flow. One instance per process, created on
// first use; app/ hands it the platform and the game's registration before InitSDK. Main
// thread only; the platform's answers continue on the main thread.
class GameSDKManager {
public:
  using Action = std::function<void()>;

  // The one instance, created lazily.
  static GameSDKManager& Instance();

  // Uses `platform` (not owned; it must outlive every platform call) with the game's client
  // id and token on the platform (configuration; never logged). Call before InitSDK.
  void Configure(sdk::ITapPlatform* platform, std::string clientId, std::string clientToken);
  // Runs `handler` whenever the cloud gate has been opened (the start-up flow's entry).
  void SetCloudInitHandler(Action handler) { m_OnCloudInit = std::move(handler); }

  // Starts the SDK (core, compliance and achievement options) and registers the compliance
  // handler. Once at start-up, before the other platform services.
  void InitSDK();
  // Asks the platform for the current account: none or a fault calls `failure`; an account is
  // kept and, unless compliance already passed in this process, its compliance check starts.
  // The task ends when the operation has.
  sdk::TapTask<sdk::TapDone> CheckUserLoginState(Action success, Action failure);
  // The interactive login with the scopes "public_profile" and "user_friends"; on success the
  // compliance check always starts; a cancel or a fault calls `failure`.
  void OnLogin(Action success, Action failure);
  // Fetches the account again and starts its compliance check (`success`: the check has
  // started); no account logs the player out and calls `failure`.
  sdk::TapTask<sdk::TapDone> StartCheckCompliance(Action success, Action failure);
  // Clears hasCheckedCompliance and starts the platform's check for `userIdentifier`.
  void StartCheckCompliance(const std::string& userIdentifier);
  // The compliance result handler registered with the platform (the message is not used).
  void ComplianceCallback(int code, const std::string& errorMsg);
  // Starts the first archive sync after a passed check; both of its ends open the cloud gate.
  static void LoginSuccess();

  // Opens the platform's review page of the game (the review dialog's first press); without a
  // configured platform it logs and does nothing.
  void OpenReview();
  // Logs the account out of the platform (the home GM panel); without a platform it logs.
  void Logout();

  // Whether the compliance check of this process has passed.
  bool HasCheckedCompliance() const { return hasCheckedCompliance; }
  // The logged-in account's ids (empty before an account was fetched).
  const std::string& GetOpenId() const { return openId; }
  const std::string& GetUnionId() const { return unionId; }
  // Whether the SDK has been started.
  bool IsInitialized() const { return m_Initialized; }
  // Forgets every state and the platform (tests).
  void ResetForTests();

  // The cloud gate: set when the first archive sync after a passed check ended.
  bool m_CloudIsInitComplete = false;

private:
  GameSDKManager() = default;
  void KeepAccount(const sdk::TapAccount& account);
  sdk::ITapPlatform* Platform(const char* operation) const;

  sdk::ITapPlatform* m_Platform = nullptr;
  std::string clientId;
  std::string clientToken;
  bool hasCheckedCompliance = false;
  bool m_Initialized = false;
  std::string unionId;
  std::string openId;
  Action m_OnCloudInit;
};

}  // namespace meowt
