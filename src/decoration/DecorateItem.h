#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "tables/DecorateTypeEnum.h"
#include "widgets/ButtonTouchEffect.h"

namespace Table {
class TableDecorate;
}

namespace meowt {

class DecorateUI;

// One entry of the decorate screen's list: a decoration's icon on its card, with the lock,
// selection and red-point marks. The list reuses entries: Init binds one to an id (and starts
// listening to "RedPointChangeEvent"), Recycle lets go of it. A click on an owned decoration
// puts it into the working equipment (or takes it off again) and says so with "ChangeDecorate".
class DecorateItem : public engine::Component {
public:
  // The toast of a tap on a decoration not owned yet.
  static constexpr const char* LockedText = "暂未解锁，请前往拯救猫咪";

  // Shows decoration `id` for `ui` and listens to red-point changes.
  void Init(const std::string& id, DecorateUI* ui);
  // Stops listening and forgets the id (the entry goes back to the pool).
  void Recycle();
  // Re-reads ownership, picture, selection and red point.
  void RefreshView();
  // The selection mark from the working equipment (selected when the working id of its type is this id).
  void RefreshSelectState();
  // The red point of this decoration.
  void RefreshRedPoint();
  // The entry's press (also what the tutorial's finger calls).
  void OnClickBtn();

  const std::string& GetId() const { return m_Id; }
  bool IsUnLock() const { return m_IsUnLock; }
  bool IsSelect() const { return m_IsSelect; }
  Table::DecorateTypeEnum GetDecorateType() const;

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "DecorateItem"; }

  engine::Ref<ButtonTouchEffect> m_BtnClick;
  engine::Ref<engine::Image> m_ImgBg;
  engine::Ref<engine::Image> m_ImgIcon;
  engine::Ref<engine::GameObject> m_CtnSelect;
  engine::Ref<engine::GameObject> m_CtnLock;
  engine::Ref<engine::GameObject> m_ImgRedPoint;

protected:
  void OnDestroy() override { Recycle(); }

private:
  std::string m_Id;
  std::shared_ptr<const Table::TableDecorate> m_TableDecorate;
  engine::Ref<DecorateUI> m_DecorateUI;
  bool m_IsUnLock = false;
  bool m_IsSelect = false;
  bool m_Listening = false;
};

}  // namespace meowt
