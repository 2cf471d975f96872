#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "app/GameComponents.h"
#include "app/GameOptions.h"
#include "app/GameServices.h"
#include "app/LocalPlatformSetup.h"
#include "app/PanelPreview.h"
#include "app/SaveStateNotice.h"
#include "dev/CombatAutoPlayer.h"
#include "dev/CombatReplayPlayer.h"
#include "dev/GuideDriver.h"
#include "dev/LevelEditorLaunch.h"
#include "dev/StartFlowDriver.h"
#include "engine/assets/ContentPacks.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/http/HttpClient.h"
#include "engine/platform/App.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/KillSignal.h"
#include "engine/platform/SingleInstanceChannel.h"
#include "engine/platform/WindowBackend.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/text/FontLibrary.h"
#include "framework/data/StatusModule.h"
#include "framework/util/TimeUtil.h"
#include "home/CloudArchiveRecords.h"
#include "home/GameManager.h"
#include "home/GameSceneManager.h"
#include "home/HomeCombatHost.h"
#include "home/LevelLauncher.h"
#include "platform/account/GameSDKManager.h"
#include "platform/account/LocalLoginOverlay.h"
#include "platform/ads/AdConst.h"
#include "platform/cloud/TapCloudSaveManager.h"
#include "platform/config/AppConfig.h"
#include "platform/overlay/LocalPlatformScreens.h"
#include "platform/time/TimeCenter.h"
#include "puzzle/CombatDataModule.h"
#include "sdk/tap/LocalGamePlatform.h"

namespace {

// The backend the command line asks for: offscreen drawing and a dummy sound driver with
// --headless, otherwise a window with SDL's GL renderer and the sound device.
std::unique_ptr<engine::AppBackend> ChooseBackend(const engine::AppOptions& options) {
  if (options.headless) return std::make_unique<engine::HeadlessBackend>();
  return std::make_unique<engine::WindowBackend>();
}

// Level play: the saved level, the bot over a range of levels, or a replay. The bot and the
// replay play on a store of their own in memory, so the player's saved progress is untouched.
// Leaving a level enters the next one, except in a replay, which stays on its level.
bool StartLevelPlay(const meowt::GameOptions& game, const meowt::AppConfig& config, meowt::HomeCombatHost& playHost,
                    meowt::HomeCombatHost& replayHost, std::function<int()>* exitCode) {
  // Both start their level through the test-build level switch; a release would play the guide.
  if ((game.autoplayFirst > 0 || !game.replay.empty()) && !Framework::StatusModule::IsTestMode()) {
    engine::Log::Error("--autoplay and --replay need a test build (odd version): make dev builds build-dev/meowt");
    return false;
  }
  meowt::LevelLaunchOptions launch;
  launch.host = &playHost;
  launch.adAppId = config.adAppId;
  launch.adAppKey = config.adAppKey;
  if (game.autoplayFirst > 0) {
    engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPrefsStore>());
    if (!game.screenshotDir.empty()) std::filesystem::create_directories(game.screenshotDir);
    launch.gmLevel = game.autoplayFirst;
    if (!meowt::LevelLauncher::Start(launch)) return false;
    engine::GameObject* bot = engine::GameObject::Create("AutoPlayer");
    bot->DontDestroyOnLoad();
    auto* player = bot->AddComponent<meowt::CombatAutoPlayer>();
    player->Configure(game.autoplayFirst, game.autoplayLast, game.screenshotDir);
    player->SetExternalTaps(game.externalTaps);
    engine::Ref<meowt::CombatAutoPlayer> ref(player);
    *exitCode = [ref] { return ref ? ref->ExitCode() : 1; };
    return true;
  }
  if (!game.replay.empty()) {
    engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPrefsStore>());
    std::ifstream in(game.replay);
    const nlohmann::json replay = nlohmann::json::parse(in, nullptr, false);
    auto* player = engine::GameObject::Create("ReplayPlayer")->AddComponent<meowt::CombatReplayPlayer>();
    std::string error;
    if (!in || !player->Load(replay, &error)) {
      engine::Log::Error("--replay " + game.replay + ": " + (in ? error : std::string("the file cannot be read")));
      return false;
    }
    player->GetGameObject()->DontDestroyOnLoad();
    launch.host = &replayHost;
    launch.enterLevel = false;
    if (!meowt::LevelLauncher::Start(launch)) return false;
    player->StartLevel();
    return true;
  }
  launch.gmLevel = game.level;
  return meowt::LevelLauncher::Start(launch);
}

// The bot on the saved data (--autoplay A-B --on-saves, test builds): signs in on the local
// platform and runs the start-up cloud sync as the loading panel does, then plays B-A+1
// levels from the saved level, keeping what it wins in the store; the level's host uploads the
// archive after each level. It prints the level it starts from ("autoplay: saved level N")
// and a line per level won, each after the win was saved. Kill tests stop it at random moments.
bool StartSavedAutoplay(const meowt::GameOptions& game, const meowt::AppConfig& config, sdk::LocalGamePlatform& platform,
                        meowt::HomeCombatHost& playHost, std::function<int()>* exitCode) {
  if (!Framework::StatusModule::IsTestMode()) {
    engine::Log::Error("--autoplay and --on-saves need a test build (odd version): make dev builds build-dev/meowt");
    return false;
  }
  auto bot = std::make_shared<engine::Ref<meowt::CombatAutoPlayer>>();
  meowt::GameSDKManager& account = meowt::GameSDKManager::Instance();
  account.Configure(&platform, config.clientId, config.clientToken);
  account.SetCloudInitHandler([&playHost, &config, bot, count = game.autoplayLast - game.autoplayFirst, dir = game.screenshotDir] {
    const int first = meowt::CombatDataModule::GameLevelShow();
    std::printf("autoplay: saved level %d\n", first);
    std::fflush(stdout);
    meowt::LevelLaunchOptions launch;
    launch.host = &playHost;
    launch.adAppId = config.adAppId;
    launch.adAppKey = config.adAppKey;
    launch.gmLevel = first;
    if (!meowt::LevelLauncher::Start(launch)) return;
    engine::GameObject* object = engine::GameObject::Create("AutoPlayer");
    object->DontDestroyOnLoad();
    auto* player = object->AddComponent<meowt::CombatAutoPlayer>();
    player->Configure(first, first + count, dir);
    *bot = engine::Ref<meowt::CombatAutoPlayer>(player);
  });
  account.InitSDK();
  meowt::RegisterCloudArchiveRecords();
  meowt::TapCloudSaveManager::Instance().Init(platform.GetCloudSave(), [] { return meowt::GameSDKManager::Instance().GetOpenId(); });
  account.CheckUserLoginState({}, [] {
    meowt::GameSDKManager::Instance().OnLogin({}, [] { engine::Log::Error("--on-saves: the local platform's login failed"); });
  });
  *exitCode = [bot] { return *bot ? (*bot)->ExitCode() : 1; };
  return true;
}

// The design's start: the game entry on the local game platform, the loading panel, then
// home or the first level. Leaving a level goes home through the transition.
bool StartGameFlow(const meowt::GameOptions& game, const meowt::AppConfig& config, sdk::ITapPlatform& platform,
                   meowt::HomeCombatHost& flowHost) {
  meowt::GameManagerOptions entry;
  entry.launchDeepLink = game.deepLink;
  entry.platform = &platform;
  entry.clientId = config.clientId;
  entry.clientToken = config.clientToken;
  entry.levelLeaderBoardId = config.levelLeaderBoardId;
  entry.decorateLeaderBoardId = config.decorateLeaderBoardId;
  entry.clearance3AchievementId = config.clearance3AchievementId;
  entry.clearance30AchievementId = config.clearance30AchievementId;
  entry.adAppId = config.adAppId;
  entry.adAppKey = config.adAppKey;
  entry.host = &flowHost;
  return meowt::GameManager::Create(entry) != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Pictures are decoded into buffers of megabytes that live for a moment (the file's pixels,
  // their premultiplied copy) or until the GL driver has its own copy. glibc raises its mmap
  // threshold to the largest such block freed, so later ones come from the main heap, and
  // freed there they stay resident (about 40 MB at home). A fixed threshold keeps every block
  // of a megabyte or more in a mapping of its own, given back to the system when freed.
  mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
  engine::AppOptions options = engine::AppOptions::Parse(argc, argv);
  const meowt::GameOptions game = meowt::GameOptions::Parse(options.gameArgs, &options.warnings);
  if (options.help) {
    std::fputs((engine::AppOptions::Usage() + meowt::GameOptions::Usage()).c_str(), stdout);
    return 0;
  }
#ifndef __EMSCRIPTEN__
  {
    // The content is found relative to the executable, so an installed game runs from anywhere.
    std::vector<std::string> tried;
    const std::string content = engine::Application::LocateContentRoot(options.assetsDir, tried);
    if (content.empty()) {
      std::string where;
      for (const std::string& folder : tried) where += "\n  " + folder;
      std::fprintf(stderr,
                   "meowt: the game's content (assets/ and config/) was not found; looked in:%s\n"
                   "Reinstall the game, or name the folder with --assets DIR.\n",
                   where.c_str());
      return 2;
    }
    engine::Application::SetContentRoot(content);
  }
#else
  // The page packs the two faces cut down to the game's characters, as plain fonts: a small
  // cut (the loading panel's and the login's characters and the game's own strings) comes
  // with the first pack, the full cut with the next, and the game switches when it is there.
  engine::FontLibrary::SetFontFiles("/meowt/fonts/NotoSansCJK-Regular.otf", "/meowt/fonts/NotoSansCJK-Bold.otf", 0);
  engine::FontLibrary::SetFallbackFontFiles("/meowt/fonts/start/NotoSansCJK-Regular.otf", "/meowt/fonts/start/NotoSansCJK-Bold.otf");
  // A typed name with a character outside the cut fetches the whole faces (kept by the page).
  engine::FontLibrary::SetFacesOnDemand("/meowt/fonts/full/NotoSansCJK-Regular.otf", "/meowt/fonts/full/NotoSansCJK-Bold.otf",
                                        "/meowt/fonts/coverage.txt", [] { emscripten_run_script("Module.meowtFetchFullFaces()"); });
#endif
  engine::Application::SetPersistentDataPath(options.dataDir.empty() ? engine::Application::DefaultDataPath() : options.dataDir);
  engine::Log::OpenFile(engine::Application::PersistentDataPath() + "/logs/meowt.log");
  engine::Log::Info("Meowt " + engine::Application::Version() + " starting" + (options.headless ? " (headless)" : "") + ", content in " +
                    engine::Application::ContentRoot());
  for (const std::string& warning : options.warnings) engine::Log::Warning(warning);
  // Configuration: the shipped file, then the user's (or --config), then the environment.
  if (options.configFile.empty() ? !meowt::AppConfig::LoadDefault() : !meowt::AppConfig::Load(options.configFile))
    engine::Log::Warning("Configuration incomplete; defaults used where a value is missing");
  const meowt::AppConfig& config = meowt::AppConfig::Get();
  if (!config.adPlacementId.empty()) meowt::AdConst::SetPlacementId(config.adPlacementId);

  // The test-build shortcuts (a level, the bot, a replay, the editor, a panel preview) skip
  // the start-up flow; a plain start runs it.
  const bool plainStart = game.preview.empty() && !game.editor && game.level <= 0 && game.autoplayFirst <= 0 && game.replay.empty();
  // One running copy per data folder: a later start hands its link over and exits. Headless
  // runs, bots, previews and replays run alone.
  std::unique_ptr<engine::SingleInstanceChannel> channel;
  if (plainStart && !options.headless) {
    channel = std::make_unique<engine::SingleInstanceChannel>(engine::Application::PersistentDataPath() + "/instance");
    const engine::SingleInstanceChannel::Role role = channel->Claim(game.deepLink);
    if (role == engine::SingleInstanceChannel::Role::Secondary) {
      engine::Log::Info("Meowt already runs on this data folder; the link was handed to it");
      engine::Log::CloseFile();
      return 0;
    }
    if (role == engine::SingleInstanceChannel::Role::NotHanded) {
      // Two copies on one data folder would overwrite each other's saves: this start ends,
      // and says that its link did not arrive.
      engine::Log::Error("Meowt already runs on this data folder but did not take the link; open the link again");
      engine::Log::CloseFile();
      return 3;
    }
  }

  int code = 1;
  meowt::ConnectGameServices();
  {
    // The game around level play; all outlive every level of the run.
    meowt::HomeCombatHost playHost([&game] {
      // On the saved data a level's end uploads the archive, as going home or to a level does.
      if (game.onSaves) meowt::TapCloudSaveManager::Instance().ManualSyncArchive();
      meowt::LevelLauncher::EnterNextLevel();
    });
    meowt::HomeCombatHost replayHost(nullptr);
    meowt::HomeCombatHost flowHost([] { meowt::GameSceneManager::OnEnterHome(); });
    // The local game platform: accounts, compliance and cloud archives in its own folder.
    sdk::LocalGamePlatform::Options platformOptions;
    platformOptions.folder =
        game.platformDir.empty() ? sdk::LocalGamePlatform::DefaultFolder(engine::Application::PersistentDataPath()) : game.platformDir;
    platformOptions.startLoggedOut = game.loggedOut;
    platformOptions.complianceCode = config.localComplianceCode;
    meowt::ApplyLocalPlatformConfig(config, platformOptions);
    // Headless frames run on a fixed clock far faster than real time: the check answers at
    // the next frame instead of after its real-time pause.
    if (options.headless) platformOptions.complianceDelaySeconds = 0;
    // A window asks the player through the platform's login card; headless confirms at once.
    meowt::LocalLoginOverlay loginOverlay;
    // The platform's leaderboard, achievement and messages screens, windowed or headless.
    meowt::LocalPlatformScreens platformScreens;
    std::unique_ptr<sdk::LocalGamePlatform> platform;
    meowt::RegisterGameComponents(Framework::StatusModule::IsTestMode());
    if (!game.preview.empty() && options.frames == 0) options.frames = -1;            // decided below
    if (game.editor && options.headless && options.frames == 0) options.frames = 10;  // a headless look, then stop
    engine::App app(options, ChooseBackend(options));
    if (app.Init()) {
      // Saved data: the store on disk, opened before any saved module reads it.
      engine::PlayerPrefs::SetStore(engine::SqlitePrefsStore::OpenInDataFolder({}));
      // A store that cannot write keeps the run's progress in memory; the player is told once.
      app.AddPreUpdate([notice = meowt::SaveStateNotice()]() mutable { notice.Poll(); });
      // The start-up flow starts the server clock in its own order.
      if (!plainStart) meowt::TimeCenter::Instance().Init();
      // The game's clock is the server-corrected one.
      Framework::TimeUtil::SetGameClock([] {
        const auto now = meowt::TimeCenter::Instance().GetTime();
        const auto ticks =
            std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(now.time_since_epoch()).count();
        return engine::DateTime(engine::DateTime::UnixEpochTicks + ticks, engine::DateTimeKind::Utc).ToLocalTime();
      });
      bool ok = true;
      std::function<int()> exitCode;
      if (!game.preview.empty()) {
        int frames = 0;
        ok = meowt::StartPanelPreview(game.preview, game.params, &frames);
        if (options.frames < 0) app.SetFrameLimit(frames);
      } else if (game.editor && Framework::StatusModule::IsTestMode()) {
        ok = meowt::StartLevelEditor(game.params);
      } else if (plainStart || (game.editor && game.level <= 0)) {
        if (game.editor) engine::Log::Warning("--editor: 关卡编辑器是测试版本的工具，此版本不提供；正常启动");
        platform = std::make_unique<sdk::LocalGamePlatform>(platformOptions);
        if (!options.headless) platform->SetLoginConfirmer(&loginOverlay);
        platform->SetScreens(&platformScreens);
        ok = StartGameFlow(game, config, *platform, flowHost);
        if (ok) {
          if (channel) {
            channel->SetHandler([](const std::string& url) {
              if (meowt::GameManager* entry = meowt::GameManager::Instance()) entry->OnDeepLinkActivated(url);
            });
            engine::SingleInstanceChannel* listening = channel.get();
            app.AddPreUpdate([listening] { listening->Poll(); });
          }
          if (game.pressLogin && Framework::StatusModule::IsTestMode()) {
            engine::GameObject* driver = engine::GameObject::Create("StartFlowDriver");
            driver->DontDestroyOnLoad();
            driver->AddComponent<meowt::StartFlowDriver>()->Configure(game.leaveLevel, game.tapHome, game.decorate, game.pressHome);
            if (game.followGuide) driver->AddComponent<meowt::GuideDriver>()->Configure(game.guideStop);
          }
          engine::KillSignal::Install();
          app.AddPreUpdate([&app] {
            if (meowt::TapCloudSaveManager::Instance().CheckKillSignal()) app.RequestQuit();
          });
        }
      } else {
        if (game.editor) engine::Log::Warning("--editor: 关卡编辑器是测试版本的工具，此版本不提供；进入关卡");
        if (game.onSaves && game.autoplayFirst > 0) {
          // The bot's levels last a fraction of a second: a short upload interval lets most of
          // their uploads through instead of the platform's minute.
          platformOptions.uploadIntervalSeconds = 0.2;
          platform = std::make_unique<sdk::LocalGamePlatform>(platformOptions);
          ok = StartSavedAutoplay(game, config, *platform, playHost, &exitCode);
        } else if (!engine::ContentPacks::AllReady()) {
          // A page started on a level (the test page's ?level=): the level waits for the
          // content packs that the page fetches after the start.
          app.AddPreUpdate([&, started = false]() mutable {
            if (started || !engine::ContentPacks::AllReady()) return;
            started = true;
            if (!StartLevelPlay(game, config, playHost, replayHost, &exitCode)) app.RequestQuit();
          });
        } else {
          ok = StartLevelPlay(game, config, playHost, replayHost, &exitCode);
        }
      }
      code = ok ? app.Run() : 1;
      // The last upload the kill notice or the quit started gets a bounded wait.
      if (ok && platform)
        meowt::TapCloudSaveManager::Instance().FinishUploadBeforeExit(meowt::TapCloudSaveManager::kKillUploadBoundSeconds,
                                                                      [&app] { app.RunFrame(); });
      if (ok && code == 0 && exitCode) code = exitCode();
    }
    // Components go while the renderer and fonts still exist.
    engine::World::Get().Reset();
  }
  engine::HttpClient::Shared().Shutdown();
  Framework::TimeUtil::SetGameClock(nullptr);
  engine::Log::Info("Meowt stopped");
  engine::Log::CloseFile();
  return code;
}
