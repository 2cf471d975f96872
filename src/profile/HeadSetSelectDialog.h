#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/ScrollRect.h"
#include "profile/ProfileDialogBase.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

class HeadItem;

// The avatar editor: every avatar in a scroll list (owned first), owned ones selectable and
// the others locked; the save button looks enabled while the choice differs from the saved
// avatar. Saving stores the choice in the player record and announces "ChangeHead"; leaving
// with an unsaved choice asks through HeadSaveHintDialog. Opened by address
// (UIPath::HeadSetSelectDialog) with no arguments, above the settings dialog; the panel
// manager owns it.
class HeadSetSelectDialog : public ProfileDialogBase {
public:
  // Wires the buttons, starts the list build-up and the close guard.
  void OnShow(const Framework::UIParams& param) override;
  // The base close; the build-up stops and every item stops listening and is dropped.
  void OnClose(engine::SequenceHandle* sequence) override;

  // Moves the choice to `id` and lets the previously chosen item clear its frame.
  void SwitchLastSelectDecorateItemState(const std::string& id);
  // The save button's look: enabled while the choice differs from the saved avatar.
  void RefreshSaveBtnState();
  // Saves a changed choice; an unchanged one just closes.
  void OnSaveBtn();
  // Stores the choice, announces it and closes.
  void OnSaveAction();
  // Closes without saving.
  void OnCancelAction();
  // Closes when the choice is saved already, else asks through the save hint.
  void OnCloseBtn();

  // The items, in display order (built hidden, shown one by one).
  const std::vector<engine::Ref<HeadItem>>& Items() const { return m_ListHeadItemList; }
  // Whether the build-up routine still runs.
  bool IsBuilding() const { return m_ShowDecorateItemCoroutine.IsRunning(); }

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "HeadSetSelectDialog"; }

  engine::Ref<engine::ScrollRect> m_ListHead;
  engine::Ref<engine::GameObject> m_HeadItemPrefab;
  engine::Ref<ButtonTouchEffect> m_BtnSave;
  engine::Ref<engine::GameObject> m_ImgOn;
  engine::Ref<engine::GameObject> m_ImgOff;
  // The avatar chosen in the dialog (the saved one at opening).
  std::string m_SelectHeadId;

protected:
  void OnDestroy() override;

private:
  void RefreshUI();
  // Stops the build-up and drops the items (destroying their objects when asked).
  void ClearItems(bool destroyObjects);
  engine::Routine ShowDecorateItem(std::vector<std::string> listsByType);

  engine::RoutineHandle m_ShowDecorateItemCoroutine;
  std::vector<engine::Ref<HeadItem>> m_ListHeadItemList;
};

}  // namespace meowt
