#pragma once

#include <string>

#include "decoration/atlas/AtlasDialogBase.h"

namespace meowt {

// A preview of what completing a collection group earns: the name, picture and description of
// the decoration named by the group's Reward. Opened by address
// (UIPath::DecorateGroupRewardDialog) from a group entry's reward button, with the group id,
// while the reward cannot be taken; empty when the group or its reward has no row. The line
// over the picture tells a group still to complete from one whose reward was taken already.
class DecorateGroupRewardDialog : public AtlasDialogBase {
public:
  // The line over the picture: the group is still to complete, or its reward was taken.
  static constexpr const char* NotCompleteText = "集齐套装即可领取";
  static constexpr const char* TakenText = "奖励已领取";

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "DecorateGroupRewardDialog"; }

  // The group whose reward is shown.
  std::string m_GroupId;
  engine::Ref<engine::Label> m_LabelSub;

protected:
  void Fill(const std::string& id) override;
};

}  // namespace meowt
