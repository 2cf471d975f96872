#include "home/GuideManager.h"

#include <any>
#include <string>

#include "decoration/DecorateItem.h"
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
#include "home/MainUI.h"
#include "puzzle/CombatBlockInstance.h"
#include "puzzle/CombatCatInstance.h"
#include "puzzle/CombatManager.h"
#include "puzzle/ICombatScreen.h"
#include "puzzle_view/CombatBlockItem.h"
#include "puzzle_view/CombatCatItem.h"
#include "tables/DataTableManager.h"
#include "tables/TableGuide.h"

namespace meowt {

namespace {

std::shared_ptr<const Table::TableGuide> Row(const std::string& id) {
  return Table::DataTableManager::Inst().GetDataTableByID<Table::TableGuide>(id);
}

int ParseId(const std::string& id) {
  try {
    return std::stoi(id);
  } catch (const std::exception&) {
    return 0;
  }
}

CombatLogicalController* Logical() {
  return CombatManager::HasInstance() ? CombatManager::Instance().GetLogical() : nullptr;
}

// The first guided block still on the board; a block already fading out has been pressed.
GuideTarget BlockTarget() {
  CombatLogicalController* logical = Logical();
  if (logical == nullptr) return {};
  for (const auto& block : logical->m_GuideController->m_GuideBlockInsLists) {
    if (block->m_IsFading) continue;
    auto* item = dynamic_cast<CombatBlockItem*>(block->m_BlockItem.Get());
    if (item == nullptr || !item->m_CtnRotation) return {};
    engine::Ref<CombatBlockItem> ref(item);
    return {item->m_CtnRotation.Get(), [ref] {
              if (CombatBlockItem* i = ref.Get()) i->OnClickBtn();
            }};
  }
  return {};
}

// The first cat whose board rectangle overlaps `rect`.
GuideTarget CatTarget(const RectInt& rect) {
  CombatLogicalController* logical = Logical();
  if (logical == nullptr) return {};
  CombatCatInstance* cat = logical->m_CatController->GetCatInstanceByBound(rect);
  auto* item = cat != nullptr ? dynamic_cast<CombatCatItem*>(cat->m_CatItem.Get()) : nullptr;
  if (item == nullptr || !item->m_CtnCatRotation) return {};
  engine::Ref<CombatCatItem> ref(item);
  return {item->m_CtnCatRotation.Get(), [ref] {
            if (CombatCatItem* i = ref.Get()) i->OnClickBtn();
          }};
}

MainRootUI* Root() { return MainManager::HasInstance() ? MainManager::Instance().GetMainRootUI() : nullptr; }

MainUI* Menu() {
  MainRootUI* root = Root();
  return root != nullptr ? root->GetMainUI() : nullptr;
}

template <typename T>
GuideTarget Pointing(engine::GameObject* node, T* owner, void (T::*handler)()) {
  if (node == nullptr || owner == nullptr) return {};
  engine::Ref<T> ref(owner);
  return {node, [ref, handler] {
            if (T* o = ref.Get()) (o->*handler)();
          }};
}

engine::GameObject* NodeOf(const engine::Component* c) { return c != nullptr ? c->GetGameObject() : nullptr; }

// The home menu's cat house and the decorate screen's controls, as the home root holds them.
GuideTarget DecorateTarget(const std::string& id) {
  if (id == "2001") {
    MainUI* menu = Menu();
    return menu != nullptr ? Pointing(NodeOf(menu->m_BtnCatHouse.Get()), menu, &MainUI::OnCatHouseBtn) : GuideTarget{};
  }
  MainRootUI* root = Root();
  DecorateUI* decorate = root != nullptr ? root->GetDecorateUI() : nullptr;
  if (decorate == nullptr) return {};
  if (id == "2005") return Pointing(NodeOf(decorate->m_BtnColor.Get()), decorate, &DecorateUI::OnColorBtn);
  if (id == "2006") {
    DecorateItem* item = decorate->GetDecorateItemById("3001");
    return item != nullptr ? Pointing(NodeOf(item->m_BtnClick.Get()), item, &DecorateItem::OnClickBtn) : GuideTarget{};
  }
  if (id == "2007")
    return Pointing(NodeOf(decorate->m_BtnDecorateClose.Get()), decorate, &DecorateUI::OnDecorateItemCloseBtn);
  if (id == "2009") return Pointing(NodeOf(decorate->m_BtnReturn.Get()), decorate, &DecorateUI::OnReturnBtn);
  return {};
}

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
  StartGuide();
}

GuideDialog* GuideManager::OpenDialog() {
  if (GuideDialog* open = m_GuideDialog.Get()) return open;
  Framework::UIManager* ui = Framework::UIManager::Instance();
  Framework::UIBase* panel = ui != nullptr ? ui->ShowUI(Framework::UIPath::GuideDialog) : nullptr;
  m_GuideDialog = engine::Ref<GuideDialog>(dynamic_cast<GuideDialog*>(panel));
  if (!m_GuideDialog) Framework::LogManager::LogError("引导界面打开失败");
  return m_GuideDialog.Get();
}

void GuideManager::StartGuide() {
  if (GuideDataModule::GuideComplete()) return;
  GuideDialog* dialog = OpenDialog();
  if (dialog == nullptr) return;
  const std::string id = GuideDataModule::GuideIndex();
  const auto row = Row(id);
  if (!row) {
    GuideDataModule::SetGuideComplete(true);
    Recycle();
    return;
  }
  Framework::LogManager::Log("现在引导id为:" + id);
  if (id == "1001") {
    dialog->GuideAnimation();
  } else if (id == "1002") {
    if (CombatLogicalController* logical = Logical())
      if (ICombatScreen* screen = logical->GetCombatUI()) screen->HideSystemUI();
    GuideComplete();
  } else if (id == "1003" || id == "1007" || id == "2002" || id == "2004" || id == "2008") {
    dialog->GuideText(row->Desc);
  } else if (id == "1004" || id == "1005" || id == "1006") {
    PointAt(id, BlockTarget());
  } else if (id == "1008") {
    PointAt(id, CatTarget(RectInt{-1, 0, 1, 2}));
  } else if (id == "1009") {
    PointAt(id, CatTarget(RectInt{0, 2, 2, 1}));
  } else if (id == "1010") {
    dialog->DisableAllGuide();
    dialog->SetShown(false);
  } else if (id == "1011") {
    dialog->SetShown(true);
    dialog->GuideAnimation();
  } else if (id == "1012") {
    dialog->DisableAllGuide();
    dialog->SetShown(false);
    if (Framework::UIManager* ui = Framework::UIManager::Instance())
      ui->ShowUI(Framework::UIPath::CombatSuccessDialog, {std::any(1)});
  } else if (id == "1014") {
    dialog->SetShown(true);
    dialog->GuideText(row->Desc);
  } else if (id == "1015") {
    dialog->DisableAllGuide();
    GameSceneManager::OnEnterHome();
  } else if (id == "2003") {
    if (MainRootUI* root = Root()) root->SetBlockState(true);
    PointAt(id, FindTarget(id));
  } else if (id == "2007") {
    DecorateManager::Instance().SaveDecorateData();
    // The save button shows nothing pending any more.
    if (MainRootUI* root = Root())
      if (DecorateUI* decorate = root->GetDecorateUI()) decorate->RefreshSaveBtnState();
    PointAt(id, FindTarget(id));
  } else if (id == "2001" || id == "2005" || id == "2006" || id == "2009" || id == "2010") {
    PointAt(id, FindTarget(id));
  }
}

GuideTarget GuideManager::FindTarget(const std::string& id) const {
  if (id == "2003") {
    MainRootUI* root = Root();
    return root != nullptr ? Pointing(NodeOf(root->m_BtnBlock.Get()), root, &MainRootUI::OnBlockBtn) : GuideTarget{};
  }
  if (id == "2010") {
    MainUI* menu = Menu();
    return menu != nullptr ? Pointing(NodeOf(menu->m_BtnGame.Get()), menu, &MainUI::OnBtnGame) : GuideTarget{};
  }
  if (id == "2001" || id == "2005" || id == "2006" || id == "2007" || id == "2009")
    return DecorateTarget(id);
  return {};
}

void GuideManager::PointAtShown(const std::string& id) { PointAt(id, FindTarget(id), false); }

void GuideManager::PointAt(const std::string& id, GuideTarget target, bool mayWait) {
  GuideDialog* dialog = m_GuideDialog.Get();
  // The home menu's controls (the cat house, the play button) are hidden while the room
  // slides back from the decorate screen, as long as the step after its return button waits.
  const bool menuTarget = id == "2001" || id == "2010";
  if (mayWait && menuTarget && dialog != nullptr && target.node != nullptr && !target.node->IsActiveInHierarchy()) {
    dialog->AwaitTarget(id);
    return;
  }
  if (target.node == nullptr || !target.node->IsActiveInHierarchy()) {
    // Nothing to point at: the overlay would cover the screen with no way through, so the
    // guide passes this id.
    Framework::LogManager::LogError("引导目标不存在:" + id);
    if (dialog != nullptr) dialog->DisableAllGuide();
    GuideComplete();
    return;
  }
  if (dialog == nullptr) return;
  const auto row = Row(id);
  dialog->GuideButton(target.node, std::move(target.handler), row ? row->Desc : std::string());
}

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
