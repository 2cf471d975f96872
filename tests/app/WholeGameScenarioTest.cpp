// The whole game as a player meets it, headless and in-process, on the real panels: a fresh
// install on the local game platform (the login card, the compliance pass, the first cloud
// sync), the guided first level, home, the guided decorate steps, twenty levels played in the
// solver's tap order with every prop and one watched advert, an atlas group reward, a gift code
// from a deep link against the dev server over HTTPS, the settings with a new name and avatar,
// the quit; then a second device of the same account (its own data folder, the same platform
// folder) that gets all of it back from the cloud archive. Every tap lands on the screen
// position of the real control (engine/input/ScriptedInput); the saved records are checked at
// each stage, and each screen passed is written as a PNG to <build>/scenario-shots/.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "BuildInfo.h"
#include "decoration/DecorateDataModule.h"
#include "decoration/DecorateFunc.h"
#include "decoration/DecorateUI.h"
#include "decoration/atlas/AtlasDecorateGroupItem.h"
#include "decoration/atlas/AtlasUI.h"
#include "dev/GuideDriver.h"
#include "devserver/DevServer.h"
#include "devserver/GiftCodeService.h"
#include "devserver/TestCertificates.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/http/HttpClient.h"
#include "engine/http/NetworkStatus.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/App.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/ui/InputField.h"
#include "framework/data/SettingModule.h"
#include "framework/data/StatusModule.h"
#include "framework/ui/MessageToast.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "home/CdkDialog.h"
#include "home/CommonHead.h"
#include "home/GuideManager.h"
#include "home/MainUI.h"
#include "home/RewardDialogBase.h"
#include "platform/account/LocalLoginOverlay.h"
#include "platform/account/LocalLoginPanel.h"
#include "platform/cloud/TapCloudSaveManager.h"
#include "platform/config/AppConfig.h"
#include "profile/HeadItem.h"
#include "profile/HeadSetSelectDialog.h"
#include "profile/NameDialog.h"
#include "profile/SettingDialog.h"
#include "puzzle/CombatCatInstance.h"
#include "puzzle/CombatDataModule.h"
#include "puzzle/core/CombatSolver.h"
#include "puzzle_view/CombatAdPropDialog.h"
#include "puzzle_view/CombatCatItem.h"
#include "puzzle_view/CombatPauseDialog.h"
#include "puzzle_view/CombatPropItem.h"
#include "puzzle_view/CombatSuccessDialogBase.h"
#include "puzzle_view/CombatUI.h"
#include "sdk/ads/LocalAdSdk.h"
#include "support/StartFlowFixture.h"

namespace meowt_test {
namespace {

using meowt::CombatDataModule;
using meowt::DecorateDataModule;
using meowt::GameSceneManager;
using meowt::SceneStateEnum;
using Table::PropTypeEnum;
using UIPath = Framework::UIPath;

constexpr const char* kClientId = "meowtclient0000001";
constexpr int kLevelsAfterTheGuide = 20;

// A whole install of the game on one device: its data folder with the preference store on
// disk, and its own object of the shared local platform.
struct Device {
  std::string folder;
  std::shared_ptr<engine::PrefsStore> store;
  std::unique_ptr<sdk::LocalGamePlatform> platform;
};

class WholeGameScenario : public StartFlowTest {
protected:
  void SetUp() override {
    StartFlowTest::SetUp();
    m_OldVersion = engine::Application::Version();
    engine::Application::SetVersion("1.0.1");
    Framework::StatusModule::ResetTestModeForTests();
    m_ShotDir = std::filesystem::path(MEOWT_BUILD_DIR) / "scenario-shots";
    std::error_code ec;
    std::filesystem::remove_all(m_ShotDir, ec);
    std::filesystem::create_directories(m_ShotDir);

    // The dev server's gift-code endpoint on a loopback HTTPS port with a throw-away CA.
    std::string error;
    auto certs = meowt::devserver::MakeTestCertificates(m_Dir.path / "certs", &error);
    ASSERT_TRUE(certs) << error;
    m_Certs = *certs;
    engine::HttpClient::Shared().SetCaBundle(m_Certs.caFile);
    engine::NetworkStatus::SetProvider([] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
    ASSERT_TRUE(m_Gifts.Open(&error)) << error;
    ASSERT_TRUE(m_Gifts.AddSampleCodes());
    m_Gifts.Install(m_Server);
    ASSERT_TRUE(m_Server.Start(m_Certs.certFile, m_Certs.keyFile, 0, "127.0.0.1", &error)) << error;
    meowt::AppConfig config;
    config.caBundle = m_Certs.caFile;
    config.clientId = kClientId;
    config.giftCodeServiceUrl = m_Server.Url("");
    config.giftCodeTimeOutSeconds = 15;
    config.timeRequestTimeOutSeconds = 1;
    config.downloadTimeOutSeconds = 1;
    meowt::AppConfig::Set(config);

    // The app headless at the phone's size: it draws the world for the screenshots, while
    // the frames in between run on the fixture's clock without drawing.
    m_App = std::make_unique<engine::App>(engine::AppOptions::Parse({"--headless", "--size", "540x960"}),
                                          std::make_unique<engine::HeadlessBackend>());
    ASSERT_TRUE(m_App->Init());
    engine::Time::SetClock(&m_Clock);
  }
  void TearDown() override {
    if (meowt::TapCloudSaveManager::HasInstance()) meowt::TapCloudSaveManager::Instance().Recycle();
    StartFlowTest::TearDown();
    m_Devices.clear();
    m_App.reset();
    engine::HttpClient::Shared().Shutdown();
    engine::HttpClient::Shared().SetCaBundle("");
    m_Server.Stop();
    engine::NetworkStatus::SetProvider(nullptr);
    meowt::AppConfig::Set(meowt::AppConfig{});
    engine::Application::SetVersion(m_OldVersion);
    Framework::StatusModule::ResetTestModeForTests();
    std::printf("[scenario] %d screenshots in %s\n", m_ShotCount, m_ShotDir.string().c_str());
  }

  // ---- devices ----

  Device& MakeDevice(const std::string& name) {
    auto d = std::make_unique<Device>();
    d->folder = (m_Dir.path / name).string();
    std::filesystem::create_directories(d->folder);
    d->store = engine::SqlitePrefsStore::Open((std::filesystem::path(d->folder) / "prefs.sqlite3").string());
    sdk::LocalGamePlatform::Options options;
    options.folder = (m_Dir.path / "platform").string();
    options.complianceDelaySeconds = 0.5;
    options.clock = [this] { return 1.0e9 + m_Clock.Now(); };
    d->platform = std::make_unique<sdk::LocalGamePlatform>(options);
    d->platform->SetLoginConfirmer(&m_LoginCard);
    m_Devices.push_back(std::move(d));
    return *m_Devices.back();
  }
  // Starts the game on `device` as a new process does: its store and data folder, nothing
  // cached from an earlier run, the game entry created on its platform.
  void StartOn(Device& device) {
    if (meowt::TapCloudSaveManager::HasInstance()) meowt::TapCloudSaveManager::Instance().Recycle();
    if (meowt::CombatManager::HasInstance()) meowt::CombatManager::Instance().OnExitGame();
    world().Reset();
    Framework::EventCenter::RemoveAll();
    engine::EventSystem::Reset();
    engine::PlayerPrefs::SetStore(device.store);
    engine::Application::SetPersistentDataPath(device.folder);
    ForgetArchivedCaches();
    meowt::GameSceneManager::ResetForTests();
    meowt::GameSDKManager::Instance().ResetForTests();
    meowt::GameSceneManager::SetDialogOpener(nullptr);
    Launch({}, device.platform.get());
  }

  // ---- frames, taps and looks ----

  // Runs frames of 1/60 s until `done`, at most `seconds` of game time.
  bool Wait(const std::function<bool()>& done, double seconds = 10.0) {
    const int frames = static_cast<int>(seconds * 60.0);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  // Runs frames while the clock of an HTTP answer is the wall clock (real sockets answer).
  bool WaitWall(const std::function<bool()>& done, double wallSeconds) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
      if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > wallSeconds) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Step();
    }
    return true;
  }
  // Draws the current frame and writes it as NN_name.png.
  void Shot(const std::string& name) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%02d_", ++m_ShotCount);
    const std::string path = (m_ShotDir / (prefix + name + ".png")).string();
    m_Clock.Advance(1.0 / 60.0);
    m_App->RequestScreenshot(path);
    m_App->RunFrame();
    m_Shots.push_back(path);
  }
  // A player's tap on a control: the touch guard of the last press waited out, the tap at
  // the control's centre on screen, two frames for it to land.
  void Tap(const engine::Component* control, double pause = 0.45) {
    ASSERT_NE(control, nullptr);
    TapObject(control->GetGameObject(), pause);
  }
  void TapObject(engine::GameObject* object, double pause = 0.45) {
    ASSERT_NE(object, nullptr);
    const engine::Ref<engine::GameObject> target(object);
    RunFor(pause);
    ASSERT_TRUE(target) << "the control went away before the tap";
    ASSERT_TRUE(engine::ScriptedInput::TapOn(target.Get()));
    Step(2);
  }
  static Framework::UIManager& UI() { return *Framework::UIManager::Instance(); }
  template <class T>
  static T* Panel(const char* path) {
    T* panel = nullptr;
    if (Framework::UIManager* ui = Framework::UIManager::Instance()) ui->GetUI(path, &panel);
    return panel;
  }
  static meowt::MainRootUI* Root() { return meowt::MainManager::HasInstance() ? meowt::MainManager::Instance().GetMainRootUI() : nullptr; }
  static bool AtHome() {
    return GameSceneManager::GetSceneState() == SceneStateEnum::Home && Root() != nullptr && meowt::LoadingSceneUI::Instance() == nullptr;
  }
  static bool InLevel() {
    if (GameSceneManager::GetSceneState() != SceneStateEnum::Game || !meowt::CombatManager::HasInstance()) return false;
    meowt::CombatLogicalController* logical = meowt::CombatManager::Instance().GetLogical();
    return logical != nullptr && meowt::CombatManager::Instance().m_CombatUI &&
           logical->m_GameStateEnum == meowt::CombatGameStateEnum::None && meowt::LoadingSceneUI::Instance() == nullptr;
  }
  static std::string Stored(const std::shared_ptr<engine::PrefsStore>& store, const std::string& key) {
    return store->HasKey(key) ? store->GetString(key) : std::string("<absent>");
  }

  // The panels of the home screen itself (everything else open at home is a dialog on it).
  static bool IsHomePanel(const std::string& path) { return path == UIPath::MainRootUI || path == UIPath::LoadingUI; }
  // Closes, with its own close control, each dialog the return home opened (its offers, a
  // reward), looking at each first.
  void DismissHomeDialogs(const std::string& when) {
    for (int round = 0; round < 6; ++round) {
      RunFor(0.8);
      std::string open;
      for (const std::string& path : UI().GetOpenPanels())
        if (!IsHomePanel(path)) open = path;
      if (open.empty()) return;
      Framework::UIBase* dialog = UI().GetUI(open);
      ASSERT_NE(dialog, nullptr);
      const std::string name = std::filesystem::path(open).stem().string();
      Shot(when + "_" + name);
      m_HomeDialogs.push_back(when + " " + open);
      engine::GameObject* close = dialog->GetGameObject()->FindDeep("BtnClose");
      ASSERT_NE(close, nullptr) << open << " has no close button";
      TapObject(close, 0.2);
      ASSERT_TRUE(Wait([&] { return UI().GetUI(open) == nullptr; }, 3.0)) << open << " did not close";
    }
    FAIL() << "dialogs kept opening at home after " << when;
  }

  // ---- level play ----

  static meowt::CombatLogicalController* Logical() {
    return meowt::CombatManager::HasInstance() ? meowt::CombatManager::Instance().GetLogical() : nullptr;
  }
  static meowt::CombatUI* Screen() { return dynamic_cast<meowt::CombatUI*>(meowt::CombatManager::Instance().m_CombatUI.Get()); }
  static meowt::CombatCatInstance* CatOnBoard(int boardId) {
    for (const auto& cat : Logical()->m_CatController->GetCats())
      if (cat && cat->m_BoardId == boardId && !cat->m_Removed) return cat.get();
    return nullptr;
  }
  static bool Busy(const meowt::CombatCatInstance* cat) {
    return cat->GetMoveState() == meowt::CombatCatMoveEnum::Move || cat->GetMatchState() == meowt::CombatCatMatchEnum::Match;
  }
  static int CatsLeft() {
    int n = 0;
    for (const auto& cat : Logical()->m_CatController->GetCats())
      if (cat && !cat->m_Removed && cat->GetMatchState() != meowt::CombatCatMatchEnum::Match) ++n;
    return n;
  }
  // The solver's tap order from the board as it is now (the autoplay bot's choice).
  static std::vector<int> SolveNow() {
    meowt::CombatSolver::Options options;
    options.maxNodes = 200000;
    const meowt::CombatSolveResult solve = meowt::CombatSolver::Solve(Logical()->m_CatController->GetBoard(), options);
    EXPECT_EQ(solve.verdict, meowt::CombatSolveResult::Verdict::Solved) << "level " << CombatDataModule::GameLevelShow();
    return solve.taps;
  }
  // Taps a cat's view where it is on screen.
  void TapCat(meowt::CombatCatInstance* cat) {
    auto* item = dynamic_cast<meowt::CombatCatItem*>(cat->m_CatItem.Get());
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(engine::ScriptedInput::TapOn(item->m_BtnClick->GetGameObject()));
    Step();
  }
  // Plays the taps in order as the bot does: a cat still sliding is waited for, a cat gone is
  // passed over.
  void PlayTaps(const std::vector<int>& taps) {
    for (std::size_t i = 0; i < taps.size(); ++i) {
      meowt::CombatCatInstance* cat = CatOnBoard(taps[i]);
      if (cat == nullptr) continue;
      ASSERT_TRUE(Wait([&] { return CatOnBoard(taps[i]) == nullptr || !Busy(CatOnBoard(taps[i])); }, 5.0));
      cat = CatOnBoard(taps[i]);
      if (cat == nullptr) continue;
      TapCat(cat);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  // Uses one `type` prop by its button, as a player does, and what it asks for next: clear
  // and flip wait for taps on cats.
  void UseProp(PropTypeEnum type, const std::string& tag) {
    meowt::CombatPropItem* prop = Screen()->GetPropItem(type);
    ASSERT_NE(prop, nullptr);
    const int before = CombatDataModule::GetPropCountByType(type);
    ASSERT_GT(before, 0);
    Tap(prop->m_BtnClick.Get());
    meowt::CombatPropController& props = *Logical()->m_PropController;
    if (type == PropTypeEnum::Clear || type == PropTypeEnum::Flip) {
      ASSERT_EQ(props.m_PropType, type);
      Shot(tag + "_mode");
      if (type == PropTypeEnum::Clear) {
        // Three cats cleared, the first three of the bot's order.
        const std::vector<int> order = SolveNow();
        for (int k = 0; k < 3 && k < static_cast<int>(order.size()); ++k) {
          meowt::CombatCatInstance* cat = CatOnBoard(order[static_cast<std::size_t>(k)]);
          if (cat == nullptr) continue;
          TapCat(cat);
          RunFor(0.2);
        }
      } else {
        // The cat the bot sends off last, turned three times: it faces away once, and as the
        // last cat on the board it still leaves.
        const std::vector<int> order = SolveNow();
        ASSERT_FALSE(order.empty());
        for (int k = 0; k < 3 && props.m_PropType == type; ++k) {
          TapCat(CatOnBoard(order.back()));
          RunFor(0.5);
        }
      }
    }
    ASSERT_TRUE(Wait([&] { return props.m_PropType == PropTypeEnum::None; }, 5.0)) << "the prop did not end";
    RunFor(1.6);  // fades and turns
    EXPECT_EQ(CombatDataModule::GetPropCountByType(type), before - 1) << tag;
    Shot(tag + "_used");
  }
  // Earns one `type` prop by its video badge: the offer, the advert's countdown, the reward only
  // after it, the close.
  void WatchAdvertFor(PropTypeEnum type) {
    meowt::CombatPropItem* prop = Screen()->GetPropItem(type);
    ASSERT_NE(prop, nullptr);
    ASSERT_EQ(CombatDataModule::GetPropCountByType(type), 0);
    ASSERT_TRUE(prop->m_CtnAd->IsActiveInHierarchy()) << "an empty prop shows the video badge";
    const int videos = CombatDataModule::RewardedVideoCount();
    Tap(prop->m_BtnClick.Get());
    auto* offer = Panel<meowt::CombatAdPropDialog>(UIPath::CombatAdPropDialog);
    ASSERT_NE(offer, nullptr);
    RunFor(0.6);
    Shot("advert_offer");
    Tap(offer->m_BtnAd.Get());
    auto* ads = dynamic_cast<sdk::LocalAdSdk*>(&sdk::IAdSdk::Current());
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(ads->GetOpenAdvert(), nullptr) << "the advert shows";
    RunFor(1.0);
    Shot("advert_countdown");
    // Closed before its end it pays nothing; here the countdown runs out first.
    EXPECT_FALSE(ads->GetOpenAdvert()->IsRewarded());
    EXPECT_EQ(CombatDataModule::GetPropCountByType(type), 0);
    RunFor(sdk::LocalAdvertView::kCountdown - 1.0 + 0.3);
    ASSERT_NE(ads->GetOpenAdvert(), nullptr);
    EXPECT_TRUE(ads->GetOpenAdvert()->IsRewarded());
    Shot("advert_done");
    Tap(ads->GetOpenAdvert()->GetCloseButton());
    ASSERT_TRUE(Wait([&] { return ads->GetOpenAdvert() == nullptr; }, 3.0));
    RunFor(0.5);
    EXPECT_EQ(CombatDataModule::GetPropCountByType(type), 1) << "one prop for the video";
    EXPECT_EQ(CombatDataModule::RewardedVideoCount(), videos + 1);
    EXPECT_EQ(UI().GetUI(UIPath::CombatAdPropDialog), nullptr) << "the offer closes with the reward";
    Shot("advert_rewarded");
  }
  // Plays the level on screen to its success dialog and closes it; `prop` first when given.
  void PlayLevel(std::optional<PropTypeEnum> prop, bool advert) {
    ASSERT_TRUE(Wait(InLevel, 15.0)) << "no level started";
    Step(3);
    const int shown = CombatDataModule::GameLevelShow();
    const std::string tag = "level_" + std::to_string(shown);
    if (shown <= 3 || prop || advert) Shot(tag + "_start");
    if (advert) WatchAdvertFor(*prop);
    if (::testing::Test::HasFatalFailure()) return;
    if (prop) UseProp(*prop, tag + "_" + std::string(PropName(*prop)));
    if (::testing::Test::HasFatalFailure()) return;
    std::vector<int> taps = SolveNow();
    const std::size_t half = taps.size() / 2;
    PlayTaps({taps.begin(), taps.begin() + static_cast<std::ptrdiff_t>(half)});
    if (::testing::Test::HasFatalFailure()) return;
    if (shown <= 3) Shot(tag + "_mid");
    PlayTaps({taps.begin() + static_cast<std::ptrdiff_t>(half), taps.end()});
    if (::testing::Test::HasFatalFailure()) return;
    meowt::CombatSuccessDialogBase* success = nullptr;
    ASSERT_TRUE(Wait(
        [&] {
          success = SuccessDialog();
          return success != nullptr && success->IsCloseEnabled() && Logical()->m_GameStateEnum == meowt::CombatGameStateEnum::GameOver;
        },
        40.0))
        << tag << ": no success dialog";
    EXPECT_EQ(CombatDataModule::GameLevelShow(), shown + 1) << "the win is saved";
    RunFor(0.7);
    Shot(tag + "_success");
    TapObject(success->m_BtnClose->GetGameObject(), 0.1);
  }
  static meowt::CombatSuccessDialogBase* SuccessDialog() {
    if (auto* d = Panel<meowt::CombatSuccessDialogBase>(UIPath::CombatSuccessDialog)) return d;
    return Panel<meowt::CombatSuccessDialogBase>(UIPath::CombatSuccessNotDialog);
  }
  static const char* PropName(PropTypeEnum type) {
    switch (type) {
      case PropTypeEnum::Clear: return "clear";
      case PropTypeEnum::Shuffle: return "shuffle";
      case PropTypeEnum::Grab: return "grab";
      case PropTypeEnum::Flip: return "flip";
      default: return "none";
    }
  }
  // From the success dialog's close to the home screen, its dialogs closed, then the play
  // button into the next level.
  void ReturnHomeThenPlay(const std::string& tag, bool look) {
    if (look) {
      // The curtain between the level and home, once it covers the screen.
      ASSERT_TRUE(Wait([] { return meowt::LoadingSceneUI::Instance() != nullptr && meowt::LoadingSceneUI::Instance()->IsShown(); }, 5.0))
          << tag << ": no transition";
      RunFor(0.4);
      if (meowt::LoadingSceneUI::Instance() != nullptr) Shot(tag + "_curtain");
    }
    ASSERT_TRUE(Wait(AtHome, 15.0)) << tag << ": not home";
    DismissHomeDialogs(tag);
    if (::testing::Test::HasFatalFailure()) return;
    if (look) Shot(tag + "_home");
    Tap(Root()->GetMainUI()->m_BtnGame.Get());
  }

  // ---- the stages ----

  // Fresh install: the loading panel, its login button, the platform's login card, the
  // compliance pass and the first sync; a new player enters the first level.
  void FreshInstallAndLogin(Device& a) {
    StartOn(a);
    ASSERT_NE(Loading(), nullptr);
    RunFor(0.3);
    Shot("loading");
    ASSERT_TRUE(Wait([] { return Loading() != nullptr && Loading()->IsLoginButtonShown(); }, 3.0));
    Shot("loading_login_button");
    Tap(Loading()->m_BtnGame.Get(), 0.1);
    meowt::LocalLoginPanel* card = nullptr;
    ASSERT_TRUE(Wait(
        [&] {
          card = Panel<meowt::LocalLoginPanel>(meowt::LocalLoginPanel::Address);
          return card != nullptr && card->IsShown();
        },
        3.0));
    RunFor(0.4);
    Shot("login_card");
    Tap(card->m_BtnConfirm.Get());
    ASSERT_TRUE(Wait([] { return GameSceneManager::GetSceneState() == SceneStateEnum::Game; }, 20.0)) << "not entered";
    EXPECT_FALSE(meowt::GameSDKManager::Instance().GetOpenId().empty());
    EXPECT_TRUE(std::filesystem::exists(m_Dir.path / "platform")) << "the platform keeps its account";
    EXPECT_EQ(meowt::GuideDataModule::GuideIndex(), "1001");
    EXPECT_FALSE(meowt::GuideDataModule::GuideComplete());
  }

  // The guided first level and the guided decorate steps, followed by the test-build guide
  // driver (a tap on the overlay's buttons and on the spot its finger points at); a look at
  // every guide id.
  void FollowGuide() {
    engine::GameObject* driver = engine::GameObject::Create("GuideDriver");
    driver->DontDestroyOnLoad();
    driver->AddComponent<meowt::GuideDriver>();
    std::string last;
    bool firstLevelWon = false;
    std::set<std::string> seen;
    const bool ended = Wait(
        [&] {
          if (!firstLevelWon && CombatDataModule::GameLevelShow() == 2) {
            firstLevelWon = true;
            EXPECT_EQ(meowt::GuideDataModule::GuideIndex().substr(0, 2), "10") << "still in the first sequence";
            EXPECT_TRUE(DecorateDataModule::ColorLists().size() >= 1);
          }
          if (meowt::GuideDataModule::GuideComplete()) return true;
          const std::string id = meowt::GuideDataModule::GuideIndex();
          if (id != last) {
            last = id;
            m_GuideClock = 0;
          }
          m_GuideClock += 1.0 / 60.0;
          // The driver taps a step after a second on screen: look just before.
          if (m_GuideClock > 0.85 && !seen.count(id)) {
            seen.insert(id);
            Shot("guide_" + id);
          }
          return false;
        },
        240.0);
    ASSERT_TRUE(ended) << "the guide stopped at " << meowt::GuideDataModule::GuideIndex();
    EXPECT_TRUE(firstLevelWon);
    engine::GameObject::Destroy(driver);
    // Every id of both sequences was on screen.
    for (const char* id : {"1001", "1003", "1004", "1008", "1009", "1014", "2001", "2003", "2005", "2006", "2007", "2009", "2010"})
      EXPECT_TRUE(seen.count(id)) << "guide id " << id << " was never shown";
    EXPECT_EQ(DecorateDataModule::ColorId(), "3001") << "the guide's cat is saved as worn";
    EXPECT_NE(Stored(m_Devices[0]->store, "DecorateData").find("3001"), std::string::npos);
    EXPECT_NE(Stored(m_Devices[0]->store, "GuideData").find("\"m_IsGuideComplete\":true"), std::string::npos);
  }

  // Twenty levels: the last guide step pressed play, so the first is on its way. Each prop is
  // used once in turn, the clear prop is then earned again by a video and used.
  void TwentyLevels() {
    const int first = CombatDataModule::GameLevelShow();
    EXPECT_EQ(first, 2);
    const std::vector<std::pair<int, PropTypeEnum>> plan = {
        {2, PropTypeEnum::Clear}, {3, PropTypeEnum::Shuffle}, {4, PropTypeEnum::Grab}, {6, PropTypeEnum::Flip}, {8, PropTypeEnum::Clear}};
    for (int i = 0; i < kLevelsAfterTheGuide; ++i) {
      const int level = first + i;
      std::optional<PropTypeEnum> prop;
      for (const auto& [at, type] : plan)
        if (at == i) prop = type;
      const bool advert = i == 8;
      PlayLevel(prop, advert);
      if (HasFatalFailure()) return;
      ReturnHomeThenPlay("after_level_" + std::to_string(level), i < 2 || i == kLevelsAfterTheGuide - 1);
      if (HasFatalFailure()) return;
    }
    // The last press of play went into level 22: back home through the pause dialog's quit.
    ASSERT_TRUE(Wait(InLevel, 15.0));
    Shot("level_22_start");
    Tap(Screen()->m_BtnPause.Get());
    auto* pause = Panel<meowt::CombatPauseDialog>(UIPath::CombatPauseDialog);
    ASSERT_NE(pause, nullptr);
    RunFor(0.6);
    Shot("level_22_pause");
    Tap(pause->m_BtnQuit.Get());
    ASSERT_TRUE(Wait(AtHome, 15.0));
    DismissHomeDialogs("after_leaving_level_22");
    // The two offers of the return home, each once: the review after level 5, the remove-ads
    // offer after level 10.
    EXPECT_EQ(m_HomeDialogs, (std::vector<std::string>{std::string("after_level_5 ") + UIPath::ReviewDialog,
                                                       std::string("after_level_10 ") + UIPath::RemoveAdsDialog}));
    EXPECT_EQ(CombatDataModule::GameLevelShow(), first + kLevelsAfterTheGuide);
    EXPECT_EQ(CombatDataModule::RewardedVideoCount(), 1);
    // Every prop used once from the starting one each; the clear prop twice, the second earned.
    EXPECT_EQ(CombatDataModule::ClearCount(), 0);
    EXPECT_EQ(CombatDataModule::ShuffleCount(), 0);
    EXPECT_EQ(CombatDataModule::GrabCount(), 0);
    EXPECT_EQ(CombatDataModule::FlipCount(), 0);
    // The level rewards up to level 21 are owned.
    for (const char* id : {"3001", "4001", "5001", "7001", "8001", "2002", "1002", "6001", "3002", "9002", "2003", "4002", "5002", "3003"})
      EXPECT_TRUE(meowt::DecorateFunc::IsUnlock(id)) << id;
    const std::string combat = Stored(m_Devices[0]->store, "GameCombatData");
    EXPECT_NE(combat.find("\"m_GameShowLevel\":22"), std::string::npos) << combat;
  }

  // The atlas from the decorate screen: the first group (its five pieces won in levels 1-7)
  // gives its reward once.
  void AtlasGroupReward() {
    ASSERT_TRUE(AtHome());
    Shot("home_before_decorate");
    Tap(Root()->GetMainUI()->m_BtnCatHouse.Get());
    RunFor(1.0);
    meowt::DecorateUI* decorate = Root()->GetDecorateUI();
    ASSERT_NE(decorate, nullptr);
    Shot("decorate");
    Tap(decorate->m_BtnAtlas.Get());
    meowt::AtlasUI* atlas = nullptr;
    ASSERT_TRUE(Wait(
        [&] {
          atlas = Panel<meowt::AtlasUI>(UIPath::AtlasUI);
          return atlas != nullptr && atlas->IsShown() && !atlas->IsFilling();
        },
        5.0));
    RunFor(0.6);
    Shot("atlas");
    Tap(atlas->m_BtnGroup.Get());
    meowt::AtlasDecorateGroupItem* group = nullptr;
    ASSERT_TRUE(Wait(
        [&] {
          group = nullptr;
          bool busy = atlas->IsFilling();
          for (const auto& entry : atlas->GroupItems()) {
            if (entry && entry->IsFilling()) busy = true;
            if (entry && entry->m_GroupId == "1001") group = entry.Get();
          }
          return !busy && group != nullptr;
        },
        5.0));
    RunFor(0.6);
    Shot("atlas_groups");
    EXPECT_TRUE(group->IsGet()) << "all five pieces owned: the reward is offered";
    EXPECT_TRUE(DecorateDataModule::RewardGroupLists().empty());
    Tap(group->m_BtnReward.Get());
    auto* reward = Panel<meowt::RewardDialogBase>(UIPath::GetRewardDialog);
    ASSERT_NE(reward, nullptr);
    RunFor(0.7);
    Shot("atlas_group_reward");
    EXPECT_EQ(DecorateDataModule::RewardGroupLists(), std::vector<std::string>{"1001"});
    EXPECT_TRUE(meowt::DecorateFunc::IsUnlock("5006"));
    EXPECT_NE(Stored(m_Devices[0]->store, "DecorateDataList").find("1001"), std::string::npos);
    Tap(reward->m_BtnClose.Get());
    ASSERT_TRUE(Wait([] { return UI().GetUI(UIPath::GetRewardDialog) == nullptr; }, 3.0));
    EXPECT_FALSE(group->IsGet()) << "taken once";
    Tap(atlas->m_BtnClose.Get());
    ASSERT_TRUE(Wait([] { return UI().GetUI(UIPath::AtlasUI) == nullptr; }, 3.0));
    Tap(decorate->m_BtnReturn.Get());
    RunFor(1.0);
    DismissHomeDialogs("after_decorate");
    Shot("home_after_atlas");
  }

  // A gift-code link arrives while the game runs: the gift-code dialog opens filled in and
  // redeems it against the dev server; the props arrive and are shown.
  void GiftCodeFromALink() {
    const std::array<int, 4> before = {CombatDataModule::ClearCount(), CombatDataModule::ShuffleCount(), CombatDataModule::GrabCount(),
                                       CombatDataModule::FlipCount()};
    meowt::GameManager::Instance()->OnDeepLinkActivated("meowt://gifts?code=PROPS3");
    auto* cdk = Panel<meowt::CdkDialog>(UIPath::CdkDialog);
    ASSERT_NE(cdk, nullptr) << "the link opens the gift-code dialog";
    EXPECT_EQ(cdk->m_InputCdk->GetText(), "PROPS3");
    // A code from a link is sent at once; the dialog waits for the answer.
    Step(20);
    Shot("gift_code_dialog");
    ASSERT_TRUE(WaitWall([] { return UI().GetUI(UIPath::GetPropDialog) != nullptr; }, 20.0)) << "no answer shown";
    RunFor(0.7);
    Shot("gift_code_props");
    EXPECT_EQ(CombatDataModule::ClearCount(), before[0] + 3);
    EXPECT_EQ(CombatDataModule::ShuffleCount(), before[1] + 2);
    EXPECT_EQ(CombatDataModule::GrabCount(), before[2] + 1);
    EXPECT_EQ(CombatDataModule::FlipCount(), before[3]);
    auto* props = Panel<meowt::RewardDialogBase>(UIPath::GetPropDialog);
    ASSERT_NE(props, nullptr);
    Tap(props->m_BtnClose.Get());
    ASSERT_TRUE(Wait([] { return UI().GetUI(UIPath::GetPropDialog) == nullptr; }, 3.0));
    DismissHomeDialogs("after_gift_code");
  }

  // The head widget opens the settings; a new name typed into the name editor; the avatar won
  // in level 14 chosen and saved.
  void SettingsNameAndAvatar() {
    meowt::MainUI* menu = Root()->GetMainUI();
    Tap(menu->m_CommonHead->m_BtnClick.Get());
    auto* settings = Panel<meowt::SettingDialog>(UIPath::SettingDialog);
    ASSERT_NE(settings, nullptr);
    RunFor(0.7);
    Shot("settings");
    // The music switch: off, saved at once, and the switch shows it.
    ASSERT_TRUE(Framework::SettingModule::MusicState());
    Tap(settings->m_BtnMusic.Get());
    EXPECT_FALSE(Framework::SettingModule::MusicState());
    EXPECT_TRUE(settings->m_CtnMusicOff->IsActiveSelf());
    Tap(settings->m_BtnMusic.Get());
    EXPECT_TRUE(Framework::SettingModule::MusicState());

    Tap(settings->m_BtnName.Get());
    auto* name = Panel<meowt::NameDialog>(UIPath::NameDialog);
    ASSERT_NE(name, nullptr);
    RunFor(0.6);
    Shot("name_dialog");
    Tap(name->m_InputName.Get(), 0.2);
    const std::string old = name->m_InputName->GetText();
    for (std::size_t i = 0; i < old.size(); ++i) engine::ScriptedInput::PressKey(engine::KeyBackspace);
    engine::ScriptedInput::TypeText("橘子队长");
    Step(3);
    ASSERT_EQ(name->m_InputName->GetText(), "橘子队长");
    Shot("name_typed");
    Tap(name->m_BtnSave.Get());
    ASSERT_TRUE(Wait([] { return UI().GetUI(UIPath::NameDialog) == nullptr; }, 3.0)) << "the name is refused";
    EXPECT_EQ(meowt::PlayerDataModule::Name(), "橘子队长");
    EXPECT_EQ(settings->m_LabelName->GetText(), "橘子队长");

    ASSERT_TRUE(meowt::DecorateFunc::IsUnlock("9002")) << "level 14's avatar";
    Tap(settings->m_BtnHead.Get());
    auto* heads = Panel<meowt::HeadSetSelectDialog>(UIPath::HeadSetSelectDialog);
    ASSERT_NE(heads, nullptr);
    ASSERT_TRUE(Wait([&] { return !heads->IsBuilding(); }, 5.0));
    RunFor(0.6);
    Shot("avatar_dialog");
    meowt::HeadItem* pick = nullptr;
    for (const auto& item : heads->Items())
      if (item && item->GetId() == "9002") pick = item.Get();
    ASSERT_NE(pick, nullptr);
    Tap(pick->m_BtnClick.Get());
    EXPECT_EQ(heads->m_SelectHeadId, "9002");
    Shot("avatar_chosen");
    Tap(heads->m_BtnSave.Get());
    ASSERT_TRUE(Wait([] { return UI().GetUI(UIPath::HeadSetSelectDialog) == nullptr; }, 3.0));
    EXPECT_EQ(meowt::PlayerDataModule::HeadId(), "9002");
    RunFor(0.5);
    Shot("settings_after");
    Tap(settings->m_BtnClose.Get());
    ASSERT_TRUE(Wait([] { return UI().GetUI(UIPath::SettingDialog) == nullptr; }, 3.0));
    RunFor(0.5);
    Shot("home_with_new_name");
    const std::string player = Stored(m_Devices[0]->store, "PlayerData");
    EXPECT_NE(player.find("橘子队长"), std::string::npos) << player;
    EXPECT_NE(player.find("\"m_HeadId\":\"9002\""), std::string::npos) << player;
  }

  // The player quits: the quit uploads the archive (past the platform's one-a-minute limit of
  // the last upload), and the app waits for it a short while.
  void Quit() {
    Step(61, 1.0);
    world().NotifyQuit();
    meowt::TapCloudSaveManager::Instance().FinishUploadBeforeExit(meowt::TapCloudSaveManager::kKillUploadBoundSeconds, [this] { Step(); });
    engine::PlayerPrefs::Save();
    EXPECT_FALSE(meowt::TapCloudSaveModule::IsArchiveDataDirty()) << "the quit upload went through";
  }

  std::unique_ptr<engine::App> m_App;
  std::filesystem::path m_ShotDir;
  std::vector<std::string> m_Shots;
  // The dialogs found open at home, each as "<when> <address>".
  std::vector<std::string> m_HomeDialogs;
  int m_ShotCount = 0;
  double m_GuideClock = 0;
  std::string m_OldVersion;
  meowt::LocalLoginOverlay m_LoginCard;
  std::vector<std::unique_ptr<Device>> m_Devices;
  meowt::devserver::TestCertificates m_Certs;
  meowt::devserver::GiftCodeService m_Gifts{kClientId};
  meowt::devserver::DevServer m_Server;
};

TEST_F(WholeGameScenario, FreshInstallToQuitThenASecondDeviceRestoresEverything) {
  const auto started = std::chrono::steady_clock::now();
  Device& a = MakeDevice("device-a");
  Device& b = MakeDevice("device-b");
  const auto stage = [&](const char* name) {
    std::printf("[scenario] %-28s %6.1f s\n", name, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    std::fflush(stdout);
  };

  FreshInstallAndLogin(a);
  ASSERT_FALSE(HasFatalFailure());
  stage("login");
  FollowGuide();
  ASSERT_FALSE(HasFatalFailure());
  stage("guide");
  TwentyLevels();
  ASSERT_FALSE(HasFatalFailure());
  stage("twenty levels");
  AtlasGroupReward();
  ASSERT_FALSE(HasFatalFailure());
  stage("atlas");
  GiftCodeFromALink();
  ASSERT_FALSE(HasFatalFailure());
  stage("gift code");
  SettingsNameAndAvatar();
  ASSERT_FALSE(HasFatalFailure());
  stage("settings");
  Quit();
  stage("quit");

  std::map<std::string, std::string> onA;
  for (const std::string& key : ArchivedKeys()) onA[key] = Stored(a.store, key);

  // The second device: a fresh data folder on the same platform folder. The platform remembers
  // the account, the loading panel passes compliance, the first sync brings the archive down
  // and the game enters home with everything of the first device.
  StartOn(b);
  ASSERT_NE(Loading(), nullptr);
  RunFor(0.3);
  Shot("device_b_loading");
  ASSERT_TRUE(Wait(AtHome, 20.0)) << "device B did not enter home";
  RunFor(1.0);
  Shot("device_b_home");
  // Each record as the first device left it; one it never wrote comes down as its default.
  for (const std::string& key : ArchivedKeys()) {
    if (onA[key] == "<absent>")
      EXPECT_TRUE(nlohmann::json::accept(Stored(b.store, key))) << key << ": " << Stored(b.store, key);
    else
      EXPECT_EQ(Stored(b.store, key), onA[key]) << key << " restored from the cloud archive";
  }
  EXPECT_EQ(CombatDataModule::GameLevelShow(), 22);
  EXPECT_EQ(meowt::PlayerDataModule::Name(), "橘子队长");
  EXPECT_EQ(meowt::PlayerDataModule::HeadId(), "9002");
  EXPECT_TRUE(meowt::GuideDataModule::GuideComplete());
  EXPECT_EQ(DecorateDataModule::RewardGroupLists(), std::vector<std::string>{"1001"});
  EXPECT_EQ(Root()->GetMainUI()->m_CommonHead->m_LabelName->GetText(), "橘子队长");
  stage("device B restored");

  // The same gift code typed by hand on the second device, from the settings: the service
  // remembers it was used, the dialog says the code is wrong and nothing is granted.
  const int clears = CombatDataModule::ClearCount();
  Tap(Root()->GetMainUI()->m_CommonHead->m_BtnClick.Get());
  auto* settings = Panel<meowt::SettingDialog>(UIPath::SettingDialog);
  ASSERT_NE(settings, nullptr);
  Tap(settings->m_BtnCdk.Get(), 0.7);
  auto* cdk = Panel<meowt::CdkDialog>(UIPath::CdkDialog);
  ASSERT_NE(cdk, nullptr);
  Tap(cdk->m_InputCdk.Get(), 0.5);
  engine::ScriptedInput::TypeText("PROPS3");
  Step(3);
  ASSERT_EQ(cdk->m_InputCdk->GetText(), "PROPS3");
  Shot("device_b_gift_code_typed");
  Tap(cdk->m_BtnClick.Get());
  const auto toasted = [](const char* text) {
    for (const auto& toast : UI().GetMessages())
      if (toast && toast->m_LabelTip && toast->m_LabelTip->GetText() == text) return true;
    return false;
  };
  ASSERT_TRUE(WaitWall([&] { return toasted(meowt::CdkDialog::WrongCodeText); }, 20.0)) << "no answer to a used code";
  Step(10);
  Shot("device_b_gift_code_used");
  EXPECT_EQ(CombatDataModule::ClearCount(), clears);
  EXPECT_EQ(UI().GetUI(UIPath::GetPropDialog), nullptr);
  stage("device B gift code");
}

}  // namespace
}  // namespace meowt_test
