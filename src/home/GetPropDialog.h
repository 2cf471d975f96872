#pragma once

#include <vector>

#include "home/RewardDialogBase.h"
#include "platform/cdk/CdkData.h"

namespace meowt {

class PropItem;

// Lists the props a gift code has just granted, one entry per item in order with its count.
// Opened by address (UIPath::GetPropDialog) with the granted items (std::vector<CdkData>) as
// its one argument after the grant; the panel manager owns it.
class GetPropDialog : public RewardDialogBase {
public:
  // Reads the items and builds one entry for each.
  void OnShow(const Framework::UIParams& param) override;
  // The entries built at the last opening, in order.
  const std::vector<engine::Ref<PropItem>>& Items() const { return m_Items; }

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "GetPropDialog"; }

  // The container the entries go to.
  engine::Ref<engine::GameObject> m_ListProp;
  // The inactive entry template.
  engine::Ref<engine::GameObject> m_PropItemPrefab;
  std::vector<CdkData> cdkDataList;

private:
  std::vector<engine::Ref<PropItem>> m_Items;
};

}  // namespace meowt
