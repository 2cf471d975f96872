/*
 * Runs the home menu between Init and Recycle. Init stores the root, wires the buttons and adds
 * the event listeners; from then on red-point events lead to RefreshRedPoint and reward events to
 * RefreshButtons, and both ask the managers and saved records again instead of keeping a copy. The
 * reservation button takes its own path, a configuration fetch followed by a picture fetch, so it
 * can appear later than the rest. Recycle stops the fetches and removes the listeners that Init
 * added.
 */
#include "home/MainUI.h"

#include "home/RemoveAdsDialog.h"
#include "home/ReviewDialog.h"

#include <string>

#include "decoration/DecorateUI.h"
#include "decoration/RedPointEvent.h"
#include "decoration/RedPointManager.h"
#include "engine/assets/FieldBinder.h"
#include "engine/core/Log.h"
#include "framework/audio/AudioManager.h"
#include "framework/data/StatusModule.h"
#include "framework/event/EventCenter.h"
#include "framework/log/LogManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "home/CommonHead.h"
#include "home/GameSceneManager.h"
#include "home/MainRootUI.h"
#include "home/RemoveAdsDialog.h"
#include "home/ReserveConst.h"
#include "home/ReviewDialog.h"
#include "platform/MainEvent.h"
#include "platform/achievement/TapAchievementManager.h"
#include "platform/config/AppConfig.h"
#include "platform/leaderboard/TapTapLeaderboardManager.h"
#include "platform/relation/TapTapRelationManager.h"
#include "platform/share/NativeUtil.h"
#include "player/PlayerDataModule.h"
#include "puzzle/AudioConst.h"
#include "puzzle/CombatDataModule.h"
#include "tables/DataTableManager.h"
#include "tables/TableGlobalParams.h"

namespace meowt {

namespace {

constexpr const char* kMainMusic = AudioConst::bgm_main;
constexpr float kMainMusicVolume = 0.4f;
constexpr const char* kReviewLevelParam = "1003";

// Opens a panel from a menu button. A panel that fails to open (the panel manager has logged
// why) leaves the home as it is: every button's screen ships, so a failure is a broken file,
// not a feature the player should be told is missing.
void OpenPanel(const char* path) {
  // Without a panel manager the press does nothing and logs nothing. The review and reservation
  // buttons call ShowUI themselves because they pass parameters along.
  Framework::UIManager* ui = Framework::UIManager::Instance();
  if (ui == nullptr) return;
  if (ui->ShowUI(path) == nullptr) engine::Log::Error(std::string("主页按钮的面板打开失败:") + path);
}

void SetShown(ButtonTouchEffect* button, bool shown) {
  if (button != nullptr) button->GetGameObject()->SetActive(shown);
}

// Clears the button first because Init runs each time the root opens; otherwise a reopened menu
// would run its handler twice for one press. This also drops listeners added to the button from
// elsewhere.
void Register(ButtonTouchEffect* button, std::function<void()> press) {
  if (button == nullptr) return;
  button->RemoveAllListeners();
  button->AddListener(std::move(press), true, true, false);
}

}  // namespace

// The comparison is strict: with a threshold of 10, level 10 gives false and level 11 gives true,
// until the reward is taken.
bool MainUI::IsReviewShown(int levelShow, int reviewLevel, bool rewardTaken) { return levelShow > reviewLevel && !rewardTaken; }

// Enough videos outweigh the window. With `enoughVideos` true the button stays after the window
// has passed, so an earned reward can still be claimed; with it false and `coverTime` true the
// button goes.
bool MainUI::IsRemoveAdsShown(bool unlock, bool gotReward, bool enoughVideos, bool coverTime) {
  return unlock && !gotReward && (enoughVideos || !coverTime);
}

bool MainUI::IsReviewShown() {
  const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableGlobalParams>(kReviewLevelParam);
  if (!row) {
    // Without its threshold the prompt is never offered rather than offered at once.
    Framework::LogManager::LogError(std::string("全局参数不存在:") + kReviewLevelParam);
    return false;
  }
  return IsReviewShown(CombatDataModule::GameLevelShow(), row->m_Param, PlayerDataModule::IsGetReviewReward());
}

bool MainUI::IsRemoveAdsShown() {
  // The four parts are asked in this order; the later ones are only asked when needed.
  if (!CombatDataModule::IsRemoveAdsUnlock()) return false;
  if (CombatDataModule::RemoveAdsIsGetReward()) return false;
  // The early returns have settled the first two parts, so they go in as constants. Both remaining
  // queries run here, since function arguments are not short-circuited.
  return IsRemoveAdsShown(true, false, CombatDataModule::IsEnoughGetRemoveAdsReward(), CombatDataModule::IsRemoveAdsCoverTime());
}

// The methods of this class test these fields for null before use, so a layout may lack some of
// them. The root is not bound here; it comes through Init.
void MainUI::BindFields(engine::FieldBinder& b) {
  Component::BindFields(b);
  b.Field("m_CommonHead", m_CommonHead);
  b.Field("m_BtnGame", m_BtnGame);
  b.Field("m_LabelLevel", m_LabelLevel);
  b.Field("m_BtnCatHouse", m_BtnCatHouse);
  b.Field("m_BtnGm", m_BtnGm);
  b.Field("m_BtnReview", m_BtnReview);
  b.Field("m_BtnReserve", m_BtnReserve);
  b.Field("m_BtnRemoveAds", m_BtnRemoveAds);
  b.Field("m_ImgHouseRed", m_ImgHouseRed);
  b.Field("m_BtnQq", m_BtnQq);
  b.Field("m_btnRank", m_btnRank);
  b.Field("m_BtnFriend", m_BtnFriend);
  b.Field("m_ImgFriendRed", m_ImgFriendRed);
  b.Field("m_BtnAchievement", m_BtnAchievement);
  b.Field("m_ImgAchievementRed", m_ImgAchievementRed);
  b.Field("m_ImgReserve", m_ImgReserve);
}

void MainUI::Init(MainRootUI* root) {
  m_MainRootUI = root;
  if (CommonHead* head = m_CommonHead.Get()) head->Init([] { OpenPanel(Framework::UIPath::SettingDialog); });
  InitBtn();
  // The buttons are wired again on each Init, but listeners are added only once until Recycle; a
  // repeated Init would otherwise make one event refresh the menu several times.
  if (!m_Listening) {
    Framework::EventCenter::AddListener(RedPointEvent::RedPointChangeEvent, Framework::Callback<>(this, &MainUI::RefreshRedPoint));
    Framework::EventCenter::AddListener(MainEvent::MainFriendRedPointChange, Framework::Callback<>(this, &MainUI::RefreshRedPoint));
    Framework::EventCenter::AddListener(MainEvent::MainAchievementRedPointChange, Framework::Callback<>(this, &MainUI::RefreshRedPoint));
    // A reward taken in a dialog opened elsewhere (the offers of the return home) hides its
    // button as well.
    Framework::EventCenter::AddListener(RemoveAdsDialog::RewardTakenEvent, Framework::Callback<>(this, &MainUI::RefreshButtons));
    Framework::EventCenter::AddListener(ReviewDialog::RewardTakenEvent, Framework::Callback<>(this, &MainUI::RefreshButtons));
    m_Listening = true;
  }
  RefreshUI();
}

void MainUI::InitBtn() {
  // Handlers that need the menu hold a Ref and look it up at press time, doing nothing when it
  // gives null.
  engine::Ref<MainUI> self(this);
  Register(m_BtnGame.Get(), [self] {
    if (MainUI* ui = self.Get()) ui->OnBtnGame();
  });
  Register(m_BtnCatHouse.Get(), [self] {
    if (MainUI* ui = self.Get()) ui->OnCatHouseBtn();
  });
  Register(m_BtnQq.Get(), [] { NativeUtil::RequestJoinQQ(AppConfig::Get().playerGroupNumber); });
  // The platform's own screens.
  Register(m_btnRank.Get(), [] {
    TapTapLeaderboardManager& boards = TapTapLeaderboardManager::Instance();
    boards.OpenLeaderboard(boards.LevelLeaderBoardId, false);
  });
  Register(m_BtnFriend.Get(), [] { TapTapRelationManager::Instance().StartMessenger(); });
  Register(m_BtnAchievement.Get(), [] {
    // The flag is cleared before the event goes out, because RefreshRedPoint answers the event by
    // asking the manager again.
    TapAchievementManager::Instance().SetShowRed(false);
    Framework::EventCenter::Broadcast(MainEvent::MainAchievementRedPointChange);
    TapAchievementManager::Instance().ShowAchievements();
  });
  Register(m_BtnGm.Get(), [] { OpenPanel(Framework::UIPath::MainGmUI); });
  Register(m_BtnReview.Get(), [self] {
    // The dialog hides the button once its reward is paid.
    std::function<void()> hide = [self] {
      if (MainUI* ui = self.Get()) SetShown(ui->m_BtnReview.Get(), false);
    };
    if (Framework::UIManager* ui = Framework::UIManager::Instance()) ui->ShowUI(Framework::UIPath::ReviewDialog, {hide});
  });
  Register(m_BtnRemoveAds.Get(), [] { OpenPanel(Framework::UIPath::RemoveAdsDialog); });
  Register(m_BtnReserve.Get(), [self] {
    MainUI* menu = self.Get();
    Framework::UIManager* ui = Framework::UIManager::Instance();
    if (menu == nullptr || ui == nullptr || !menu->m_ReserveConfig) return;
    std::function<void()> hide = [self] {
      if (MainUI* m = self.Get()) SetShown(m->m_BtnReserve.Get(), false);
    };
    ui->ShowUI(Framework::UIPath::ReserveDialog, {*menu->m_ReserveConfig, hide});
  });
  // Registrations from an earlier Init go first, so the two names are not registered twice over.
  // The guide's handlers are the same methods that the button presses call.
  m_GuideTargets.clear();
  Framework::GuideTargetRegistry& targets = Framework::GuideTargetRegistry::Instance();
  if (ButtonTouchEffect* house = m_BtnCatHouse.Get())
    m_GuideTargets.push_back(
        targets.Register(GuideTargetCatHouse, house->GetGameObject(), Framework::BindGuideHandler(this, &MainUI::OnCatHouseBtn)));
  if (ButtonTouchEffect* game = m_BtnGame.Get())
    m_GuideTargets.push_back(
        targets.Register(GuideTargetPlay, game->GetGameObject(), Framework::BindGuideHandler(this, &MainUI::OnBtnGame)));
  RefreshButtons();
  InitReserve();
}

void MainUI::InitReserve() {
  // Hidden before the fetch starts, so that an answer arriving at once is not covered up again.
  // When the fetch fails, a configuration from an earlier opening stays stored but the button
  // remains hidden.
  SetShown(m_BtnReserve.Get(), false);
  m_RefreshJsonCoroutine.Stop();
  engine::Ref<MainUI> self(this);
  m_RefreshJsonCoroutine = ReserveConst::FetchConfig([self](std::optional<ReserveConfig> config) {
    MainUI* ui = self.Get();
    if (ui == nullptr || !config) return;
    ui->m_ReserveConfig = std::move(config);
    ui->RefreshReserve();
  });
}

void MainUI::RefreshReserve() {
  if (!m_ReserveConfig || !ReserveConst::IsOffered(*m_ReserveConfig)) {
    SetShown(m_BtnReserve.Get(), false);
    return;
  }
  // The button is shown before its picture has arrived; the callback below hides it again if none
  // comes.
  SetShown(m_BtnReserve.Get(), true);
  m_ReserveIconCoroutine.Stop();
  engine::Ref<MainUI> self(this);
  m_ReserveIconCoroutine = ReserveConst::FetchPicture(ReserveConst::IconPath(), [self](std::shared_ptr<engine::Sprite> sprite) {
    MainUI* ui = self.Get();
    if (ui == nullptr) return;
    // A button without its picture is not offered.
    if (sprite == nullptr) SetShown(ui->m_BtnReserve.Get(), false);
    // Called for a null sprite too, which clears the old picture. It comes after the null test
    // because the move leaves `sprite` empty.
    ui->SetReservePicture(std::move(sprite));
  });
}

void MainUI::SetReservePicture(std::shared_ptr<engine::Sprite> sprite) {
  if (engine::Image* image = m_ImgReserve.Get()) {
    // The test has to precede the move below; afterwards the pointer would be null and the picture
    // would be hidden.
    image->GetGameObject()->SetActive(sprite != nullptr);
    image->SetSprite(std::move(sprite));
  }
}

void MainUI::RefreshButtons() {
  SetShown(m_BtnGm.Get(), Framework::StatusModule::IsTestMode());
  SetShown(m_BtnReview.Get(), IsReviewShown());
  SetShown(m_BtnRemoveAds.Get(), IsRemoveAdsShown());
}

void MainUI::RefreshUI() {
  // Level 12 reads "第12关".
  if (engine::Label* label = m_LabelLevel.Get()) label->SetText("第" + std::to_string(CombatDataModule::GameLevelShow()) + "关");
  RefreshRedPoint();
}

// Serves three different events, so it redraws all three dots whichever one changed.
void MainUI::RefreshRedPoint() {
  if (engine::GameObject* red = m_ImgHouseRed.Get()) red->SetActive(RedPointManager::Instance().IsHouseRed());
  if (engine::GameObject* red = m_ImgFriendRed.Get()) red->SetActive(TapTapRelationManager::Instance().IsShowFriendRed());
  if (engine::GameObject* red = m_ImgAchievementRed.Get()) red->SetActive(TapAchievementManager::Instance().IsShowAchievementRedPoint());
}

// With `isAni` true only the music starts, and the object keeps whatever active state it had.
void MainUI::Display(bool isAni) {
  if (!isAni) GetGameObject()->SetActive(true);
  Framework::AudioManager::Instance().PlayBackgroundMusic(kMainMusic, kMainMusicVolume);
}

void MainUI::Disable(bool isAni) {
  if (!isAni) GetGameObject()->SetActive(false);
  Framework::AudioManager::Instance().StopBackgroundMusic();
}

// Stopping both fetches keeps a late answer from showing the reservation button on a closed menu.
// The stored configuration is left in place.
void MainUI::Recycle() {
  m_GuideTargets.clear();
  m_RefreshJsonCoroutine.Stop();
  m_ReserveIconCoroutine.Stop();
  if (CommonHead* head = m_CommonHead.Get()) head->Recycle();
  if (m_Listening) {
    // These calls mirror the event and method pairs in Init; a listener added there needs its
    // removal here, or it would go on calling this menu after the close.
    Framework::EventCenter::RemoveListener(RedPointEvent::RedPointChangeEvent, Framework::Callback<>(this, &MainUI::RefreshRedPoint));
    Framework::EventCenter::RemoveListener(MainEvent::MainFriendRedPointChange, Framework::Callback<>(this, &MainUI::RefreshRedPoint));
    Framework::EventCenter::RemoveListener(MainEvent::MainAchievementRedPointChange, Framework::Callback<>(this, &MainUI::RefreshRedPoint));
    Framework::EventCenter::RemoveListener(RemoveAdsDialog::RewardTakenEvent, Framework::Callback<>(this, &MainUI::RefreshButtons));
    Framework::EventCenter::RemoveListener(ReviewDialog::RewardTakenEvent, Framework::Callback<>(this, &MainUI::RefreshButtons));
    m_Listening = false;
  }
}

void MainUI::OnCatHouseBtn() {
  MainRootUI* root = m_MainRootUI.Get();
  // Checked before anything is hidden, since otherwise the player would be left with neither the
  // menu nor the decorate screen.
  if (root == nullptr || root->GetDecorateUI() == nullptr) {
    // The home root builds the decorate screen with the room; without it the menu stays up.
    engine::Log::Error("小窝按钮: 装扮界面不存在，主页保持原样");
    return;
  }
  Disable(false);
  engine::Ref<MainRootUI> rootRef(root);
  // The decorate screen waits for the zoom to 0.8 to finish. The root is looked up again in the
  // callback because it may have closed while the zoom ran.
  root->DoDecorateScale(DecorateZoom, [rootRef] {
    if (MainRootUI* r = rootRef.Get())
      if (DecorateUI* decorate = r->GetDecorateUI()) decorate->Display(false);
  });
}

void MainUI::OnBtnGame() {
  // Only from an interactive home: a second press during the transition does nothing.
  if (GameSceneManager::GetSceneState() != SceneStateEnum::Home) return;
  // This path does not go through Disable, so the music is stopped here and the menu object stays
  // active.
  Framework::AudioManager::Instance().StopBackgroundMusic();
  GameSceneManager::OnEnterGame();
}

}  // namespace meowt
