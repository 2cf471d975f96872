#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UIBase.h"
#include "tables/DecorateTypeEnum.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

class AtlasDecorateGroupItem;
class AtlasDecorateItem;
class AtlasDecorateTypeItem;

// The collection atlas (UIPath::AtlasUI), opened from the decorate screen without arguments.
// Two tabs: the decorations of the six collectible room types (colour to water dispenser),
// one type at a time, with lock and equipped marks; and the collection groups, each with its
// members, "owned/total" and its reward button. It always opens on the decorations tab with
// the colours shown, and it only reads ownership except when a group's reward is taken. Lists
// fill over a few frames (entries are made one per frame and reused). The panel manager owns
// it; it is rebuilt every time it opens.
class AtlasUI : public Framework::UIBase {
public:
  // The back key presses the close button.
  engine::Button* GetBackButton() const override { return m_BtnClose ? m_BtnClose->GetButton() : nullptr; }
  // The types the atlas lists, in button order.
  static const std::vector<Table::DecorateTypeEnum>& AtlasTypes();
  // Seconds between two decoration entries appearing.
  static constexpr float ItemInterval = 0.1f;

  // Wires the close button and the tabs, follows red-point changes, makes the type buttons
  // and chooses the decorations tab.
  void OnShow(const Framework::UIParams& param) override;
  // Stops following red-point changes, and so does every group entry.
  void OnClose(engine::SequenceHandle* sequence) override;

  // Shows the decorations of `type` (nothing when it is already shown).
  void OnDecorateTypeBtn(Table::DecorateTypeEnum type);
  // Chooses the decorations tab (nothing when it is shown): shows the colours.
  void OnDecorateBtn();
  // Chooses the groups tab (nothing when it is shown): fills the group list the first time.
  void OnGroupBtn();
  // The groups tab's red point shows whether any group is marked complete.
  void RefreshRedPoint();

  // The decoration entries made so far (shown ones first, in list order).
  const std::vector<engine::Ref<AtlasDecorateItem>>& DecorateItems() const { return m_ListDecorateItem; }
  // The group entries made so far, in table order.
  const std::vector<engine::Ref<AtlasDecorateGroupItem>>& GroupItems() const { return m_ListDecorateGroupItem; }
  // The type buttons by type.
  const std::map<Table::DecorateTypeEnum, engine::Ref<AtlasDecorateTypeItem>>& TypeButtons() const { return m_DicDecorateTypeBtn; }
  // Whether a list is still being filled.
  bool IsFilling() const { return m_ShowDecorateItemCoroutine.IsRunning() || m_ShowDecorateGroupContinue.IsRunning(); }

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "AtlasUI"; }

  engine::Ref<ButtonTouchEffect> m_BtnClose;
  engine::Ref<engine::GameObject> m_CtnDecorate;
  engine::Ref<engine::ScrollRect> m_ListDecorate;
  engine::Ref<engine::GameObject> m_AtlasDecorateItemPrefab;
  engine::Ref<engine::GameObject> m_CtnDecorateType;
  engine::Ref<engine::GameObject> m_BtnDecorTypePrefab;
  std::map<Table::DecorateTypeEnum, engine::Ref<AtlasDecorateTypeItem>> m_DicDecorateTypeBtn;
  Table::DecorateTypeEnum m_SelectedDecorateType = Table::DecorateTypeEnum::None;
  std::vector<engine::Ref<AtlasDecorateItem>> m_ListDecorateItem;
  engine::RoutineHandle m_ShowDecorateItemCoroutine;
  engine::Ref<engine::GameObject> m_CtnGroup;
  engine::Ref<engine::ScrollRect> m_ListDecorateGroup;
  engine::Ref<engine::GameObject> m_AtlasDecorateGroupItemPrefab;
  std::vector<engine::Ref<AtlasDecorateGroupItem>> m_ListDecorateGroupItem;
  engine::RoutineHandle m_ShowDecorateGroupContinue;
  engine::Ref<ButtonTouchEffect> m_BtnDecorate;
  engine::Ref<engine::GameObject> m_DecorateOn;
  engine::Ref<engine::GameObject> m_DecorateOff;
  engine::Ref<ButtonTouchEffect> m_BtnGroup;
  engine::Ref<engine::GameObject> m_GroupOn;
  engine::Ref<engine::GameObject> m_GroupOff;
  engine::Ref<engine::GameObject> m_CtnBtnUp;
  engine::Ref<engine::GameObject> m_CtnBtnDown;
  engine::Ref<engine::GameObject> m_ImgDecorateGroupRedPoint;
  // 0 before a tab is chosen, 1 the decorations tab, 2 the groups tab.
  int m_SelectAtlasIndex = 0;

protected:
  void OnDestroy() override;

private:
  void InitBtn();
  void InitEvent();
  void InitView();
  void StopListening();
  // Shows tab 1 or 2: its container, the looks and parents of the two tab buttons.
  void SetTab(int index);
  void RefreshGroup();
  engine::Routine ShowDecorateItem(std::vector<std::string> ids);
  engine::Routine ShowDecorateGroup();

  bool m_Listening = false;
};

}  // namespace meowt
