#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "tables/TableDecorate.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

class HeadSetSelectDialog;

// One avatar in the avatar editor's list: its icon, a lock when it is not owned, the
// selection frame when it is the dialog's choice, and a red dot while it is new. A tap on an
// owned avatar unmarks it as new and makes it the choice. Created from the dialog's template;
// the dialog calls Init when it shows the item and Recycle when it closes.
class HeadItem : public engine::Component {
public:
  // Keeps the id and the dialog, wires the tap, draws the item and listens for red points.
  void Init(const std::string& id, HeadSetSelectDialog* headSetSelectDialog);
  // Stops listening.
  void Recycle();
  // Redraws icon, lock, selection and dot from the saved records.
  void RefreshView();
  // Follows the dialog's choice with the selection frame.
  void RefreshSelectState();
  // Shows the dot while the id is marked new.
  void RefreshRedPoint();
  // The tap (above).
  void OnClickBtn();

  const std::string& GetId() const { return m_Id; }
  bool IsUnLock() const { return m_IsUnLock; }
  bool IsSelect() const { return m_IsSelect; }

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "HeadItem"; }

  engine::Ref<ButtonTouchEffect> m_BtnClick;
  engine::Ref<engine::Image> m_ImgIcon;
  engine::Ref<engine::GameObject> m_ImgLock;
  engine::Ref<engine::GameObject> m_ImgSelect;
  engine::Ref<engine::GameObject> m_ImgRed;
  // The toast a tap on a locked avatar shows (from the layout), so the tap is not lost silently.
  std::string m_LockedTip;

protected:
  void OnDestroy() override { Recycle(); }

private:
  void InitBtn();
  void InitEvent();
  void RemoveEvent();
  void SetSelectFrame(bool shown);

  std::string m_Id;
  std::shared_ptr<const Table::TableDecorate> m_TableDecorate;
  engine::Ref<HeadSetSelectDialog> m_HeadSetSelectDialog;
  bool m_IsUnLock = false;
  bool m_IsSelect = false;
  bool m_Listening = false;
};

}  // namespace meowt
