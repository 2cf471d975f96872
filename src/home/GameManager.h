#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "sdk/tap/ITapPlatform.h"

namespace meowt {

class ICombatHost;

// What app/ hands the game entry when it creates it.
struct GameManagerOptions {
  // The link the app was launched with (empty: none).
  std::string launchDeepLink;
  // The platform SDK (not owned; it must outlive the run). Required.
  sdk::ITapPlatform* platform = nullptr;
  // The game's registration on the platform (configuration; never logged).
  std::string clientId;
  std::string clientToken;
  // The two leaderboards and the two achievements of won levels on the platform
  // (configuration; empty board ids leave their scores unsent, empty achievement ids keep the
  // platform's "Clearance_3" and "Clearance_30").
  std::string levelLeaderBoardId;
  std::string decorateLeaderBoardId;
  std::string clearance3AchievementId;
  std::string clearance30AchievementId;
  // The game's id and key on the ad-mediation service.
  std::string adAppId;
  std::string adAppKey;
  // The host level play calls (not owned; it must outlive the run). Required.
  ICombatHost* host = nullptr;
};

// The game's entry and traffic control. Create() runs the creation-time steps in their order
// (deep-link binding, project settings, the start layout, the data and managers, the platform
// services); its Start opens the loading panel. The game is entered once, when both the
// loading gate (compliance passed) and the cloud gate (first archive sync ended) are open:
// the home screen, or the first level for a new player at guide step 1. Lives for the whole
// run; main thread only.
class GameManager : public engine::Component {
public:
  // The one instance, or null before Create.
  static GameManager* Instance() { return s_Instance.Get(); }
  // Creates the game entry on an object that survives scene changes and runs the
  // creation-time steps. Null (logged) without a platform or a host, or when the start layout
  // does not load.
  static GameManager* Create(const GameManagerOptions& options);

  // The loading panel at half progress: nothing to do.
  void LoadHalfCallBack();
  // The loading panel after compliance success: the loading gate opens.
  void LoadCompleteCallBack();
  // Enters home or the first level once both gates are open (each opener calls it).
  void OnEnterGame();
  // Handles a deep link at once: a gift link with a code opens the gift-code dialog. The
  // launch link is kept until the game is entered and handled then.
  void OnDeepLinkActivated(const std::string& url);
  // Whether the game has been entered.
  bool IsEntered() const { return m_IsEntered; }
  // The deep link waiting to be handled (empty when none).
  const std::string& GetDeepLinkURL() const { return m_DeepLinkURL; }
  bool IsLoadingComplete() const { return m_IsLoadingComplete; }

  std::string_view GetTypeName() const override { return "GameManager"; }

protected:
  void Start() override;
  void OnDestroy() override;

private:
  void BindingDeepLink(const std::string& launchUrl);
  void OnProjectSetting();
  bool StartAssetLoader();
  void InitData();
  void InitSDK(const GameManagerOptions& options);
  void CheckDeepLink();

  static inline engine::Ref<GameManager> s_Instance;
  std::string m_DeepLinkURL;
  bool m_IsLoadingComplete = false;
  bool m_IsEntered = false;
};

}  // namespace meowt
