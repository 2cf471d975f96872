#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "home/RewardDialogBase.h"

namespace meowt {

// Shows a decoration that has just been granted: its picture, name and description. Opened by
// address (UIPath::GetRewardDialog) with the decoration id as its one argument after the grant
// has happened; an id without a table row leaves the texts as laid out. The panel manager owns it.
class GetRewardDialog : public RewardDialogBase {
public:
  // Reads the id and fills the picture and texts from the decoration table.
  void OnShow(const Framework::UIParams& param) override;

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "GetRewardDialog"; }

  engine::Ref<engine::Image> m_ImgIcon;
  engine::Ref<engine::Label> m_LabelName;
  engine::Ref<engine::Label> m_LabelDescription;
  // The decoration shown ("" when none was given).
  std::string m_DecorateId;
};

}  // namespace meowt
