#include "dev/StartFlowDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "decoration/DecorateItem.h"
#include "decoration/DecorateUI.h"
#include "home/GameSceneManager.h"
#include "home/GuideDataModule.h"
#include "home/GuideManager.h"
#include "home/LoadingUI.h"
#include "home/MainRootUI.h"
#include "home/MainUI.h"
#include "puzzle/CombatManager.h"

namespace meowt {

void StartFlowDriver::Update() {
  Framework::UIManager* ui = Framework::UIManager::Instance();
  if (ui == nullptr) return;
  if (!m_Pressed) {
    LoadingUI* loading = nullptr;
    ui->GetUI(Framework::UIPath::LoadingUI, &loading);
    if (loading != nullptr && loading->IsLoginButtonShown()) {
      m_Pressed = true;
      engine::Log::Info("StartFlowDriver: pressing the login button");
      engine::ScriptedInput::TapOn(loading->m_BtnGame->GetGameObject());
    }
  }
  if (m_TapHome && GameSceneManager::GetSceneState() == SceneStateEnum::Home) TapRoom();
  if (!m_Decorate.empty() && GameSceneManager::GetSceneState() == SceneStateEnum::Home) PlayDecorate();
  if (!m_PressHome.empty() && !m_HomePressed && GameSceneManager::GetSceneState() == SceneStateEnum::Home) PressHomeButton();
  if (!m_LeaveLevel || m_Left || GameSceneManager::GetSceneState() != SceneStateEnum::Game) return;
  m_InLevel += engine::Time::DeltaTime();
  if (m_InLevel < 1.0f) return;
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

void StartFlowDriver::PressHomeButton() {
  m_AtHome += engine::Time::DeltaTime();
  if (m_AtHome < 1.0f) return;
  Framework::UIManager* ui = Framework::UIManager::Instance();
  MainRootUI* root = nullptr;
  if (ui == nullptr || !ui->GetUI(Framework::UIPath::MainRootUI, &root) || root == nullptr || root->GetMainUI() == nullptr) return;
  MainUI* menu = root->GetMainUI();
  ButtonTouchEffect* button = m_PressHome == "rank"          ? menu->m_btnRank.Get()
                              : m_PressHome == "friend"      ? menu->m_BtnFriend.Get()
                              : m_PressHome == "achievement" ? menu->m_BtnAchievement.Get()
                                                             : nullptr;
  m_HomePressed = true;
  if (button == nullptr) {
    engine::Log::Warning("StartFlowDriver: --press-home takes rank, friend or achievement, not \"" + m_PressHome + "\"");
    return;
  }
  engine::Log::Info("StartFlowDriver: pressing the home button " + m_PressHome);
  engine::ScriptedInput::TapOn(button->GetGameObject());
}

void StartFlowDriver::TapRoom() {
  m_TapClock += engine::Time::DeltaTime();
  if (m_TapClock < 0.35f) return;
  m_TapClock = 0;
  Framework::UIManager* ui = Framework::UIManager::Instance();
  Framework::UIBase* panel = ui != nullptr ? ui->GetUI(Framework::UIPath::MainRootUI) : nullptr;
  if (panel == nullptr) return;
  const engine::GameObject* root = panel->GetGameObject();
  // Spots on the floor and the wall that hold no button.
  static constexpr engine::Vec2 kSpots[] = {{-120, -250}, {160, 60}, {-60, 420}};
  const engine::Vec2 centre = engine::ScriptedInput::GetCenter(*root);
  const engine::Vec2 spot = kSpots[m_Taps++ % 3];
  engine::ScriptedInput::TapAt({centre.x + spot.x, centre.y + spot.y});
}

void StartFlowDriver::PlayDecorate() {
  m_DecorateClock += engine::Time::DeltaTime();
  if (m_DecorateClock < 0.6f) return;
  m_DecorateClock = 0;
  Framework::UIManager* ui = Framework::UIManager::Instance();
  MainRootUI* root = nullptr;
  if (ui == nullptr || !ui->GetUI(Framework::UIPath::MainRootUI, &root) || root == nullptr) return;
  DecorateUI* decorate = root->GetDecorateUI();
  MainUI* menu = root->GetMainUI();
  if (decorate == nullptr || menu == nullptr) return;
  const bool toy = m_Decorate != "color";
  const int step = m_DecorateStep++;
  switch (step) {
    case 0: engine::Log::Info("StartFlowDriver: opening the decorate screen"); menu->OnCatHouseBtn(); break;
    case 1:
      if (m_Decorate == "picture") {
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

}  // namespace meowt
