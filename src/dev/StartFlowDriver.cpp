/*
 * Plays scripted taps and handler calls into the start-up, home and level screens, a little on
 * each Update. Update presses the login button once, then hands over to the home routines while
 * the scene state is Home, and leaves the first level when the state is Game. Each routine adds
 * the frame time to its own clock and acts when that passes a threshold, so nothing blocks the
 * frame. Flags and a step counter remember what has been done; they are not reset, so a script
 * plays through once, except for the room taps, which repeat.
 */
#include "dev/StartFlowDriver.h"

#include "decoration/DecorateItem.h"
#include "decoration/DecorateUI.h"
#include "decoration/atlas/AtlasDecorateGroupItem.h"
#include "decoration/atlas/AtlasUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "home/CommonHead.h"
#include "home/GameSceneManager.h"
#include "home/GuideDataModule.h"
#include "home/GuideManager.h"
#include "home/LoadingUI.h"
#include "home/MainRootUI.h"
#include "home/MainUI.h"
#include "profile/SettingDialog.h"
#include "puzzle/CombatManager.h"

namespace meowt {

void StartFlowDriver::Update() {
  Framework::UIManager* ui = Framework::UIManager::Instance();
  if (ui == nullptr) return;
  // Looked up on each frame until the button shows. The flag is set before the tap, so the login
  // is pressed only once.
  if (!m_Pressed) {
    LoadingUI* loading = nullptr;
    ui->GetUI(Framework::UIPath::LoadingUI, &loading);
    if (loading != nullptr && loading->IsLoginButtonShown()) {
      m_Pressed = true;
      engine::Log::Info("StartFlowDriver: pressing the login button");
      engine::ScriptedInput::TapOn(loading->m_BtnGame->GetGameObject());
    }
  }
  // These checks are independent, so several home scripts can run in the same frame. They stand
  // before the level part because that part returns early outside the Game state.
  if (m_TapHome && GameSceneManager::GetSceneState() == SceneStateEnum::Home) TapRoom();
  if (!m_Decorate.empty() && GameSceneManager::GetSceneState() == SceneStateEnum::Home) PlayDecorate();
  if (!m_PressHome.empty() && !m_HomePressed && GameSceneManager::GetSceneState() == SceneStateEnum::Home) PressHomeButton();
  if (!m_LeaveLevel || m_Left || GameSceneManager::GetSceneState() != SceneStateEnum::Game) return;
  // Counts only the time spent in the Game state, so the wait of one second starts when the level
  // does and not at launch.
  m_InLevel += engine::Time::DeltaTime();
  if (m_InLevel < 1.0f) return;
  // Set before leaving, so frames that still report Game during the transition do not leave a
  // second time.
  m_Left = true;
  // The tutorial's overlay would follow the player home; the driver sets it aside as a player
  // who has finished it.
  if (!GuideManager::Instance().IsGuideComplete()) {
    GuideManager::Instance().Recycle();
    GuideDataModule::SetGuideComplete(true);
  }
  engine::Log::Info("StartFlowDriver: leaving the level");
  CombatManager::LeaveLevel();
}

// Runs on each frame at home until m_HomePressed is set. A plain button takes one press. A
// settings button takes two: for "gift" the head is tapped at 1.0 s with m_HomePressed left false,
// and at 2.0 s the dialog's m_BtnCdk is tapped and the flag set. The clock runs on between the two
// presses, so both times count from reaching home.
void StartFlowDriver::PressHomeButton() {
  m_AtHome += engine::Time::DeltaTime();
  if (m_AtHome < 1.0f) return;
  Framework::UIManager* ui = Framework::UIManager::Instance();
  MainRootUI* root = nullptr;
  // Returns without setting a flag, so a home screen that is slow to open is tried again on the
  // next frame.
  if (ui == nullptr || !ui->GetUI(Framework::UIPath::MainRootUI, &root) || root == nullptr || root->GetMainUI() == nullptr) return;
  MainUI* menu = root->GetMainUI();
  // The settings dialog's own buttons are pressed a second after the head opened it.
  const bool inSettings = m_PressHome == "name" || m_PressHome == "avatar" || m_PressHome == "gift";
  if (inSettings && m_HeadPressed) {
    if (m_AtHome < 2.0f) return;
    SettingDialog* settings = nullptr;
    // Set before the dialog is looked up, so a dialog that did not open is reported once and not
    // tried again.
    m_HomePressed = true;
    if (!ui->GetUI(Framework::UIPath::SettingDialog, &settings) || settings == nullptr) {
      engine::Log::Warning("StartFlowDriver: the settings dialog is not open");
      return;
    }
    ButtonTouchEffect* inner = m_PressHome == "name"     ? settings->m_BtnName.Get()
                               : m_PressHome == "avatar" ? settings->m_BtnHead.Get()
                                                         : settings->m_BtnCdk.Get();
    engine::Log::Info("StartFlowDriver: pressing the settings button " + m_PressHome);
    if (inner != nullptr) engine::ScriptedInput::TapOn(inner->GetGameObject());
    return;
  }
  CommonHead* head = menu->m_CommonHead.Get();
  // The three settings words choose the head button here, as it opens their dialog. An unknown
  // word gives null, and so does a known one whose button is not bound.
  ButtonTouchEffect* button = m_PressHome == "rank"                                      ? menu->m_btnRank.Get()
                              : m_PressHome == "friend"                                  ? menu->m_BtnFriend.Get()
                              : m_PressHome == "achievement"                             ? menu->m_BtnAchievement.Get()
                              : m_PressHome == "cathouse"                                ? menu->m_BtnCatHouse.Get()
                              : m_PressHome == "review"                                  ? menu->m_BtnReview.Get()
                              : m_PressHome == "game"                                    ? menu->m_BtnGame.Get()
                              : (m_PressHome == "head" || inSettings) && head != nullptr ? head->m_BtnClick.Get()
                                                                                         : nullptr;
  // Left false for the settings words, which brings the next frames back here for the second
  // press.
  m_HomePressed = !inSettings;
  m_HeadPressed = true;
  if (button == nullptr) {
    // Ends the script even for a settings word; otherwise the warning would not be the last word
    // on it.
    m_HomePressed = true;
    engine::Log::Warning(
        "StartFlowDriver: --press-home takes rank, friend, achievement, cathouse, review, game, head, name, "
        "avatar or gift, not \"" +
        m_PressHome + "\"");
    return;
  }
  engine::Log::Info("StartFlowDriver: pressing the home button " + m_PressHome);
  engine::ScriptedInput::TapOn(button->GetGameObject());
}

void StartFlowDriver::TapRoom() {
  m_TapClock += engine::Time::DeltaTime();
  // The clock restarts at zero after each tap, so taps come about 0.35 s apart, rounded up to a
  // whole frame.
  if (m_TapClock < 0.35f) return;
  m_TapClock = 0;
  Framework::UIManager* ui = Framework::UIManager::Instance();
  Framework::UIBase* panel = ui != nullptr ? ui->GetUI(Framework::UIPath::MainRootUI) : nullptr;
  if (panel == nullptr) return;
  const engine::GameObject* root = panel->GetGameObject();
  // Spots on the floor and the wall that hold no button.
  static constexpr engine::Vec2 kSpots[] = {{-120, -250}, {160, 60}, {-60, 420}};
  const engine::Vec2 centre = engine::ScriptedInput::GetCenter(*root);
  // Walks the spots in a cycle: counts 0, 1, 2, 3 give spots 0, 1, 2, 0. The count moves only when
  // a tap is made.
  const engine::Vec2 spot = kSpots[m_Taps++ % 3];
  // The spots are offsets from the panel's centre: with the centre at (500, 900), the first one
  // taps (380, 650).
  engine::ScriptedInput::TapAt({centre.x + spot.x, centre.y + spot.y});
}

void StartFlowDriver::PlayDecorate() {
  m_DecorateClock += engine::Time::DeltaTime();
  if (m_DecorateClock < 0.6f) return;
  // Restarted before the lookups, so a missing screen is looked for again 0.6 s later. The step
  // counter has not moved by then, and no step is lost.
  m_DecorateClock = 0;
  Framework::UIManager* ui = Framework::UIManager::Instance();
  MainRootUI* root = nullptr;
  if (ui == nullptr || !ui->GetUI(Framework::UIPath::MainRootUI, &root) || root == nullptr) return;
  DecorateUI* decorate = root->GetDecorateUI();
  MainUI* menu = root->GetMainUI();
  if (decorate == nullptr || menu == nullptr) return;
  // The other type lists and the atlas are opened by a tap on their buttons, as a player does.
  ButtonTouchEffect* typeButton = m_Decorate == "bg"         ? decorate->m_BtnBg.Get()
                                  : m_Decorate == "action"   ? decorate->m_BtnAction.Get()
                                  : m_Decorate == "house"    ? decorate->m_BtnHouse.Get()
                                  : m_Decorate == "scaffold" ? decorate->m_BtnScaffold.Get()
                                  : m_Decorate == "bowl"     ? decorate->m_BtnBowl.Get()
                                  : m_Decorate == "water"    ? decorate->m_BtnWater.Get()
                                  : m_Decorate == "atlas" || m_Decorate == "reward" || m_Decorate == "rewardback"
                                      ? decorate->m_BtnAtlas.Get()
                                      : nullptr;
  // True for every word but these three, "picture" included, which step 2 therefore excludes by
  // name. A word that is not known at all also counts, and plays like "toy".
  const bool toy = m_Decorate != "color" && m_Decorate != "open" && m_Decorate != "atlas";
  const int step = m_DecorateStep++;
  // The reward scripts share step 0, which opens the screen, and step 1, which taps the atlas
  // button; from step 2 on they have their own list.
  if ((m_Decorate == "reward" || m_Decorate == "rewardback") && step >= 2) {
    PlayAtlasReward(step, decorate);
    return;
  }
  // One case runs per call. For "save": 0 opens the screen, 1 the toy list, 2 equips, 3 closes the
  // list, 4 saves, 5 returns. "confirm" returns at step 4 without saving.
  switch (step) {
    case 0:
      engine::Log::Info("StartFlowDriver: opening the decorate screen");
      menu->OnCatHouseBtn();
      break;
    case 1:
      if (m_Decorate == "open") break;
      if (typeButton != nullptr) {
        engine::Log::Info("StartFlowDriver: tapping the " + m_Decorate + " button");
        engine::ScriptedInput::TapOn(typeButton->GetGameObject());
      } else if (m_Decorate == "picture") {
        engine::Log::Info("StartFlowDriver: taking a picture");
        decorate->OnPictureBtn();
      } else if (toy) {
        decorate->OnToyBtn();
      } else {
        decorate->OnColorBtn();
      }
      break;
    case 2:
      if (!toy || m_Decorate == "picture") break;
      for (DecorateItem* item : decorate->GetDecorateItems()) {
        // Equips the first piece that is owned and not worn, then stops; if there is none, the
        // step does nothing.
        if (!item->IsUnLock() || item->IsSelect()) continue;
        engine::Log::Info("StartFlowDriver: equipping " + item->GetId());
        item->OnClickBtn();
        break;
      }
      break;
    case 3:
      if (m_Decorate == "confirm" || m_Decorate == "save") decorate->OnDecorateItemCloseBtn();
      break;
    case 4:
      if (m_Decorate == "save") decorate->OnSaveBtn();
      if (m_Decorate == "confirm") decorate->OnReturnBtn();
      break;
    case 5:
      if (m_Decorate == "save") decorate->OnReturnBtn();
      break;
    default: break;
  }
}

// Continues PlayDecorate's count from step 2. The caller has already checked that the panel
// manager and `decorate` are not null, and this method relies on it. The atlas is looked up afresh
// at each step because it may not be open yet or may have closed. Steps 3 and 5 have no case and
// serve as pauses of 0.6 s.
void StartFlowDriver::PlayAtlasReward(int step, DecorateUI* decorate) {
  Framework::UIManager* ui = Framework::UIManager::Instance();
  AtlasUI* atlas = nullptr;
  ui->GetUI(Framework::UIPath::AtlasUI, &atlas);
  switch (step) {
    case 2:
      if (atlas != nullptr && atlas->m_BtnGroup.Get() != nullptr) engine::ScriptedInput::TapOn(atlas->m_BtnGroup->GetGameObject());
      break;
    case 4:  // the group entries are built one a frame
      if (atlas == nullptr) break;
      for (const auto& ref : atlas->GroupItems()) {
        AtlasDecorateGroupItem* group = ref.Get();
        // Entries not yet built, or whose reward cannot be taken, are passed over; the first that
        // fits gets the only tap.
        if (group == nullptr || !group->IsGet() || group->m_BtnReward.Get() == nullptr) continue;
        engine::Log::Info("StartFlowDriver: taking the reward of group " + group->m_GroupId);
        engine::ScriptedInput::TapOn(group->m_BtnReward->GetGameObject());
        break;
      }
      break;
    case 6:
      // "reward" stops here with the dialog left open; only "rewardback" goes on to close things
      // from the top down.
      if (m_Decorate != "rewardback") break;
      if (Framework::UIBase* reward = ui->GetUI(Framework::UIPath::GetRewardDialog)) ui->CloseUI(reward);
      break;
    case 7:
      if (m_Decorate == "rewardback" && atlas != nullptr && atlas->m_BtnClose.Get() != nullptr)
        engine::ScriptedInput::TapOn(atlas->m_BtnClose->GetGameObject());
      break;
    case 8:
      if (m_Decorate == "rewardback") decorate->OnReturnBtn();
      break;
    default: break;
  }
}

}  // namespace meowt
