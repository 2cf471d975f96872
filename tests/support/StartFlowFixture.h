#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "decoration/DecorateDataModule.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/input/ScriptedInput.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "home/GameManager.h"
#include "home/GameSceneManager.h"
#include "home/GuideDataModule.h"
#include "home/HomeCombatHost.h"
#include "home/LoadingSceneUI.h"
#include "home/LoadingUI.h"
#include "home/MainManager.h"
#include "home/MainRootUI.h"
#include "platform/account/GameSDKManager.h"
#include "platform/achievement/TapAchievementManager.h"
#include "platform/leaderboard/TapTapLeaderboardManager.h"
#include "platform/relation/TapTapRelationManager.h"
#include "puzzle/CombatManager.h"
#include "sdk/tap/LocalGamePlatform.h"
#include "support/CloudArchiveFixture.h"

namespace meowt_test {

// The start-up flow over the scriptable platform: the shipped content, the real panels
// headless, a game entry created as app/ creates it, and every log line kept.
class StartFlowTest : public CloudArchiveTest {
protected:
  void SetUp() override {
    CloudArchiveTest::SetUp();
    meowt::RegisterGameComponents(true);
    meowt::GameSceneManager::ResetForTests();
    meowt::GameSDKManager::Instance().ResetForTests();
    meowt::GameSceneManager::SetDialogOpener([this](const std::string& path) { m_Dialogs.push_back(path); });
    m_Sink = engine::Log::AddSink([this](engine::LogLevel, std::string_view text) { m_Log.emplace_back(text); });
    sdk::TapAccount account;
    account.openId = m_OpenId;
    account.unionId = "union-A";
    account.name = "玩家A";
    m_Account = account;
    // Cloud syncs stay pending until a test ends them (EndCloudSync).
    m_Fake.archiveList.Hold();
  }
  void TearDown() override {
    engine::Log::RemoveSink(m_Sink);
    // A failed scenario shows its log.
    if (HasFailure())
      for (const std::string& line : m_Log) std::fprintf(stderr, "  log: %s\n", line.c_str());
    if (meowt::CombatManager::HasInstance()) meowt::CombatManager::Instance().OnExitGame();
    // The platform services hold the test's platform; none may outlive it.
    meowt::TapTapLeaderboardManager::Instance().ResetForTests();
    meowt::TapTapRelationManager::Instance().ResetForTests();
    meowt::TapAchievementManager::Instance().ResetForTests();
    meowt::DecorateDataModule::SetDecorateScoreSink(nullptr);
    meowt::GameSDKManager::Instance().ResetForTests();
    meowt::GameSceneManager::ResetForTests();
    CloudArchiveTest::TearDown();
  }

  // Creates the game entry on `platform` (the fake unless given) and runs its first frame.
  meowt::GameManager* Launch(const std::string& deepLink = {}, sdk::ITapPlatform* platform = nullptr) {
    meowt::GameManagerOptions options;
    options.launchDeepLink = deepLink;
    options.platform = platform != nullptr ? platform : &m_Fake;
    options.host = &m_Host;
    meowt::GameManager* game = meowt::GameManager::Create(options);
    EXPECT_NE(game, nullptr);
    Step();
    return game;
  }
  // Runs frames until `done` (the fake's clock moving along), at most `frames`.
  bool Until(const std::function<bool()>& done, int frames = 600) { return RunUntil(done, frames); }
  // Fails every archive-list fetch of the running cloud sync for two seconds of frames (the
  // gate opens on a failed sync too).
  void EndCloudSync() {
    for (int frame = 0; frame < 120; ++frame) {
      for (std::size_t i = 0; i < m_Fake.archiveList.CallCount(); ++i) m_Fake.archiveList.Fail(i, sdk::TapError::Platform(500, "offline"));
      m_Fake.Advance(1.0 / 60.0);
      Step();
    }
  }
  static meowt::LoadingUI* Loading() {
    meowt::LoadingUI* ui = nullptr;
    Framework::UIManager* manager = Framework::UIManager::Instance();
    if (manager != nullptr) manager->GetUI(Framework::UIPath::LoadingUI, &ui);
    return ui;
  }
  static bool IsOpen(const char* path) {
    Framework::UIManager* manager = Framework::UIManager::Instance();
    return manager != nullptr && manager->GetUI(path) != nullptr;
  }
  bool Logged(const std::string& text) const {
    for (const std::string& line : m_Log)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  bool Entered() const { return meowt::GameManager::Instance() != nullptr && meowt::GameManager::Instance()->IsEntered(); }

  meowt::HomeCombatHost m_Host{[] { meowt::GameSceneManager::OnEnterHome(); }};
  sdk::TapAccount m_Account;
  std::vector<std::string> m_Dialogs;
  std::vector<std::string> m_Log;
  int m_Sink = 0;
  // A real platform a test may use; it outlives the world's teardown.
  std::unique_ptr<sdk::LocalGamePlatform> m_Local;
};

}  // namespace meowt_test
