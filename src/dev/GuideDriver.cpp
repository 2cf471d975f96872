#include "dev/GuideDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "home/GameSceneManager.h"
#include "home/GuideDataModule.h"
#include "home/GuideDialog.h"
#include "home/GuideManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "puzzle_view/CombatSuccessDialogBase.h"
#include "puzzle/CombatCatInstance.h"
#include "puzzle/CombatManager.h"
#include "puzzle/ICombatCatView.h"

namespace meowt {

namespace {
// How long each step stays on screen before the driver taps (a look can be taken).
constexpr float kDwell = 1.0f;

bool Active(const engine::GameObject* o) { return o != nullptr && o->IsActiveInHierarchy(); }
}  // namespace

void GuideDriver::Update() {
  if (GuideDataModule::GuideComplete()) return;
  const std::string id = GuideDataModule::GuideIndex();
  if (!m_StopId.empty() && id == m_StopId) return;
  if (id != m_LastId) {
    m_LastId = id;
    m_Clock = 0;
  }
  m_Clock += engine::Time::DeltaTime();
  if (m_Clock < kDwell) return;
  GuideDialog* dialog = GuideManager::Instance().GetGuideDialog();
  if (dialog == nullptr) return;
  // The tutorial's success dialog: closed as soon as it lets the player.
  CombatSuccessDialogBase* success = nullptr;
  if (Framework::UIManager* ui = Framework::UIManager::Instance()) ui->GetUI(Framework::UIPath::CombatSuccessDialog, &success);
  if (success != nullptr) {
    if (success->IsCloseEnabled()) {
      engine::ScriptedInput::TapOn(success->m_BtnClose->GetGameObject());
      m_Clock = 0;
    }
    return;
  }
  if (!Active(dialog->GetGameObject())) {
    // Free play of the first level: tap every cat still on the board now and then.
    if (GameSceneManager::GetSceneState() != SceneStateEnum::Game || !CombatManager::HasInstance()) return;
    CombatLogicalController* logical = CombatManager::Instance().GetLogical();
    if (logical == nullptr) return;
    m_Clock = kDwell - 0.5f;
    for (const auto& cat : logical->m_CatController->GetCats())
      if (ICombatCatView* view = cat->m_CatItem.Get()) engine::ScriptedInput::TapOn(view->GetGameObject());
    return;
  }
  if (dialog->IsAnimationClickable()) {
    engine::ScriptedInput::TapOn(dialog->m_BtnAnimation->GetGameObject());
  } else if (Active(dialog->m_CtnText.Get())) {
    engine::ScriptedInput::TapOn(dialog->m_BtnText->GetGameObject());
  } else if (Active(dialog->m_CtnGuideRoot.Get())) {
    engine::ScriptedInput::TapAt(dialog->GetFingerPoint());
  } else {
    return;
  }
  engine::Log::Info("GuideDriver: tapped at guide id " + id);
  m_Clock = 0;
}

}  // namespace meowt
