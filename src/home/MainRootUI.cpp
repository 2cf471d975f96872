#include "home/MainRootUI.h"

#include <string>

#include "engine/assets/FieldBinder.h"
#include "engine/core/GameObject.h"
#include "home/GameSceneManager.h"
#include "puzzle/CombatDataModule.h"

namespace meowt {

void MainRootUI::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_BtnPlay", m_BtnPlay);
  b.Field("m_LabelLevel", m_LabelLevel);
}

void MainRootUI::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  engine::Ref<MainRootUI> self(this);
  if (ButtonTouchEffect* button = m_BtnPlay.Get())
    button->AddListener([self] {
      if (MainRootUI* ui = self.Get()) ui->OnBtnPlay();
    }, true, true, false);
  RefreshLevel();
}

void MainRootUI::RefreshLevel() {
  if (engine::Label* label = m_LabelLevel.Get()) label->SetText("第" + std::to_string(CombatDataModule::GameLevelShow()) + "关");
}

void MainRootUI::OnBtnPlay() {
  // Only from an interactive home: a second press during the transition does nothing.
  if (GameSceneManager::GetSceneState() != SceneStateEnum::Home) return;
  GameSceneManager::OnEnterGame();
}

}  // namespace meowt
