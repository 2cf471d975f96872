/*
 * Walks the player through the tutorial one saved id at a time. StartGuide loads the current id's
 * row and hands its actions in order to Perform, which drives the overlay or other screens.
 * GuideComplete saves the following id and calls StartGuide again, so a step that ends itself,
 * through the Next action or PassStep, runs the next step inside its own call. The saved index and
 * completion flag in GuideDataModule are the only record of position; the manager itself holds
 * just a reference to the open overlay.
 */
#include "home/GuideManager.h"

#include <any>
#include <string>

#include "decoration/DecorateManager.h"
#include "decoration/DecorateUI.h"
#include "framework/log/LogManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "home/GameSceneManager.h"
#include "home/GuideDataModule.h"
#include "home/GuideDialog.h"
#include "home/MainManager.h"
#include "home/MainRootUI.h"
#include "puzzle/CombatManager.h"
#include "puzzle/ICombatScreen.h"
#include "tables/DataTableManager.h"
#include "tables/TableGuide.h"

namespace meowt {

namespace {

using Table::GuideActionEnum;

// Null when the table has no such id. GuideComplete reads that as the end of a run of ids,
// StartGuide as the end of the guide.
std::shared_ptr<const Table::TableGuide> Row(const std::string& id) {
  return Table::DataTableManager::Inst().GetDataTableByID<Table::TableGuide>(id);
}

// Text that does not start with a number, or one too large for an int, gives 0 instead of
// throwing. GuideComplete then tries id 1, and the SuccessDialog action refuses 0 as a level.
int ParseId(const std::string& id) {
  try {
    return std::stoi(id);
  } catch (const std::exception&) {
    return 0;
  }
}

MainRootUI* Root() { return MainManager::HasInstance() ? MainManager::Instance().GetMainRootUI() : nullptr; }

}  // namespace

bool GuideManager::IsGuideComplete() const { return GuideDataModule::GuideComplete(); }

void GuideManager::InitGuide() {
  if (GuideDataModule::GuideComplete()) return;
  // Setting the record normalises it, as it does for a record the cloud archive restores.
  GuideDataModule::SetGuideData(GuideDataModule::GetGuideData());
}

int GuideManager::GetGuideStep() const {
  const auto row = Row(GuideDataModule::GuideIndex());
  return row ? row->Step : 0;
}

// Ids are consecutive within a sequence, and a gap ends it. With 1015 as the last row of its run,
// 1016 is not found and lies outside 2000-2999, so the guide jumps to 2001; with 2010 as the last,
// 2011 is not found but lies inside, so the guide is finished.
void GuideManager::GuideComplete() {
  const std::string current = GuideDataModule::GuideIndex();
  Framework::LogManager::Log("引导完成:" + current);
  const int next = ParseId(current) + 1;
  if (Row(std::to_string(next))) {
    GuideDataModule::SetGuideIndex(std::to_string(next));
  } else if (next >= 2000 && next <= 2999) {
    Framework::LogManager::Log("所有引导全部完成");
    GuideDataModule::SetGuideComplete(true);
    Recycle();
    return;
  } else {
    GuideDataModule::SetGuideIndex("2001");
  }
  // The new index must be saved before this call, because StartGuide reads the id back from
  // GuideDataModule.
  StartGuide();
}

GuideDialog* GuideManager::OpenDialog() {
  if (GuideDialog* open = m_GuideDialog.Get()) return open;
  Framework::UIManager* ui = Framework::UIManager::Instance();
  Framework::UIBase* panel = ui != nullptr ? ui->ShowUI(Framework::UIPath::GuideDialog) : nullptr;
  // The cast gives null both when no panel came back and when the panel is of another type, so one
  // check covers both.
  m_GuideDialog = engine::Ref<GuideDialog>(dynamic_cast<GuideDialog*>(panel));
  if (!m_GuideDialog) Framework::LogManager::LogError("引导界面打开失败");
  return m_GuideDialog.Get();
}

void GuideManager::StartGuide() {
  if (GuideDataModule::GuideComplete()) return;
  if (OpenDialog() == nullptr) return;
  // A copy, since the loop below compares it with the saved index after each action may have
  // changed that.
  const std::string id = GuideDataModule::GuideIndex();
  const auto row = Row(id);
  if (!row) {
    GuideDataModule::SetGuideComplete(true);
    Recycle();
    return;
  }
  Framework::LogManager::Log("现在引导id为:" + id);
  // Tested before the loop, so a faulty row performs none of its actions.
  if (row->StepFault) {
    PassStep(id, "引导步骤无法执行:");
    return;
  }
  // Each action may end the step (a target passed, the next id shown, the scene left): the
  // rest of the row is then not this id's any more.
  for (const GuideActionEnum action : row->Action) {
    Perform(id, *row, action);
    // If 1003's action is Next, Perform returns with the index at 1004 or beyond and that step
    // already started; running the rest of 1003's row would disturb its overlay.
    if (GuideDataModule::GuideComplete() || GuideDataModule::GuideIndex() != id || m_GuideDialog.Get() == nullptr) return;
  }
}

void GuideManager::Perform(const std::string& id, const Table::TableGuide& row, GuideActionEnum action) {
  GuideDialog* dialog = m_GuideDialog.Get();
  switch (action) {
    case GuideActionEnum::Show: dialog->SetShown(true); return;
    case GuideActionEnum::Hide:
      dialog->DisableAllGuide();
      dialog->SetShown(false);
      return;
    case GuideActionEnum::Animation:
      // Target means something different per action: a scene name here, a registered control's
      // name for Point, a level number for SuccessDialog.
      if (!dialog->GuideAnimation(row.Target)) PassStep(id, "引导动画不存在:");
      return;
    case GuideActionEnum::Text: dialog->GuideText(row.Desc); return;
    case GuideActionEnum::Point: PointAt(id, FindTarget(id)); return;
    case GuideActionEnum::HideBars:
      if (CombatManager::HasInstance())
        if (CombatLogicalController* logical = CombatManager::Instance().GetLogical())
          if (ICombatScreen* screen = logical->GetCombatUI()) screen->HideSystemUI();
      return;
    case GuideActionEnum::Next: GuideComplete(); return;
    case GuideActionEnum::SuccessDialog: {
      const int level = ParseId(row.Target);
      if (level <= 0) {
        PassStep(id, "引导关卡不存在:");
        return;
      }
      // Hiding the mode containers leaves the backdrop taking input, so the overlay itself is
      // hidden too before the success dialog opens.
      dialog->DisableAllGuide();
      dialog->SetShown(false);
      if (Framework::UIManager* ui = Framework::UIManager::Instance())
        ui->ShowUI(Framework::UIPath::CombatSuccessDialog, {std::any(level)});
      return;
    }
    case GuideActionEnum::EnterHome:
      dialog->DisableAllGuide();
      GameSceneManager::OnEnterHome();
      return;
    case GuideActionEnum::BlockState:
      if (MainRootUI* root = Root()) root->SetBlockState(true);
      return;
    case GuideActionEnum::SaveDecoration:
      DecorateManager::Instance().SaveDecorateData();
      // The save button shows nothing pending any more.
      if (MainRootUI* root = Root())
        if (DecorateUI* decorate = root->GetDecorateUI()) decorate->RefreshSaveBtnState();
      return;
  }
  // Reached only by an action value that has no case above, since each case returns.
  PassStep(id, "引导步骤无法执行:");
}

GuideTarget GuideManager::FindTarget(const std::string& id) const {
  const auto row = Row(id);
  if (!row || row->Target.empty()) return {};
  return Framework::GuideTargetRegistry::Instance().Find(row->Target);
}

// Passing false for mayWait means a target still hidden after its wait is passed, not waited for
// again.
void GuideManager::PointAtShown(const std::string& id) { PointAt(id, FindTarget(id), false); }

void GuideManager::PointAt(const std::string& id, GuideTarget target, bool mayWait) {
  GuideDialog* dialog = m_GuideDialog.Get();
  const auto row = Row(id);
  // A target that is there but hidden (the home menu while the room slides back from the
  // decorate screen) is waited for as long as the row says.
  const float wait = row ? row->TargetWait : 0.0f;
  // Only a registered but hidden control is waited for; a null node goes straight to the pass
  // below.
  if (mayWait && wait > 0 && dialog != nullptr && target.node != nullptr && !target.node->IsActiveInHierarchy()) {
    dialog->AwaitTarget(id, wait);
    return;
  }
  if (target.node == nullptr || !target.node->IsActiveInHierarchy()) {
    PassStep(id, "引导目标不存在:");
    return;
  }
  if (dialog == nullptr) return;
  dialog->GuideButton(target.node, std::move(target.handler), row ? row->Desc : std::string());
}

void GuideManager::PassStep(const std::string& id, const char* reason) {
  // Nothing to show: the overlay would cover the screen with no way through, so the guide
  // passes this id.
  Framework::LogManager::LogError(reason + id);
  if (GuideDialog* dialog = m_GuideDialog.Get()) dialog->DisableAllGuide();
  GuideComplete();
}

// The reference is cleared whichever way the dialog goes, so a later StartGuide opens a new
// overlay.
void GuideManager::Recycle() {
  if (GuideDialog* dialog = m_GuideDialog.Get()) {
    Framework::UIManager* ui = Framework::UIManager::Instance();
    if (ui != nullptr) {
      ui->CloseUI(dialog);
    } else {
      engine::GameObject::Destroy(dialog->GetGameObject());
    }
    Framework::LogManager::Log("引导界面已关闭");
  }
  m_GuideDialog = {};
}

}  // namespace meowt
