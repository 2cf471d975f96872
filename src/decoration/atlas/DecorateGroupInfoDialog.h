#pragma once

#include <string>

#include "decoration/atlas/AtlasDialogBase.h"

namespace meowt {

// A collection group's name, badge and description. Opened by address
// (UIPath::DecorateGroupInfoDialog) from a group entry's info button with the group id; an id
// without a table row shows nothing.
class DecorateGroupInfoDialog : public AtlasDialogBase {
public:
  std::string_view GetTypeName() const override { return "DecorateGroupInfoDialog"; }

  // The group shown.
  std::string m_GroupId;

protected:
  void Fill(const std::string& id) override;
};

}  // namespace meowt
