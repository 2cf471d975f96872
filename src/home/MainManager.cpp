#include "home/MainManager.h"

#include <string>

#include "framework/log/LogManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "home/GuideDataModule.h"
#include "home/GuideManager.h"
#include "home/MainRootUI.h"

namespace meowt {

void MainManager::OnEnterMain() {
  Framework::UIManager* ui = Framework::UIManager::Instance();
  Framework::UIBase* panel = ui != nullptr ? ui->ShowUI(Framework::UIPath::MainRootUI) : nullptr;
  m_MainRootUI = dynamic_cast<MainRootUI*>(panel);
  if (!m_MainRootUI) {
    // Nothing else would be drawn: say so instead of a blank screen, and leave the saves
    // (and the guide's position) as they are for a repaired install.
    Framework::LogManager::LogError(std::string("主界面加载失败，资源缺失或已损坏：") + Framework::UIPath::MainRootUI);
    if (ui != nullptr) ui->ShowMessage(MissingResourceText);
    return;
  }
  if (!GuideDataModule::GuideComplete() && GuideDataModule::GuideIndex() == "1015") GuideManager::Instance().GuideComplete();
}

void MainManager::OnExitMain() {
  if (Framework::UIManager* ui = Framework::UIManager::Instance(); ui != nullptr && ui->GetUI(Framework::UIPath::MainRootUI) != nullptr)
    ui->CloseUI(Framework::UIPath::MainRootUI);
  m_MainRootUI.Reset();
}

}  // namespace meowt
