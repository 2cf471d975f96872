#pragma once

#include <string>

#include "decoration/atlas/AtlasDialogBase.h"

namespace meowt {

// A preview of what completing a collection group earns: the name, picture and description of
// the decoration named by the group's Reward. Opened by address
// (UIPath::DecorateGroupRewardDialog) from a group entry's reward button, with the group id,
// while the reward cannot be taken; empty when the group or its reward has no row.
class DecorateGroupRewardDialog : public AtlasDialogBase {
public:
  std::string_view GetTypeName() const override { return "DecorateGroupRewardDialog"; }

  // The group whose reward is shown.
  std::string m_GroupId;

protected:
  void Fill(const std::string& id) override;
};

}  // namespace meowt
