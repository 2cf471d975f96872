/*
 * Rebuilds the reward list at each opening: the argument is copied, the entries of the last
 * opening are destroyed, and the template is cloned for each item.
 */
#include "home/GetPropDialog.h"

#include <any>

#include "engine/assets/FieldBinder.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "home/PropItem.h"

namespace meowt {

void GetPropDialog::BindFields(engine::FieldBinder& b) {
  RewardDialogBase::BindFields(b);
  b.Field("m_ListProp", m_ListProp);
  b.Field("m_PropItemPrefab", m_PropItemPrefab);
}

void GetPropDialog::OnShow(const Framework::UIParams& param) {
  RewardDialogBase::OnShow(param);
  cdkDataList.clear();
  if (!param.empty()) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // argument leaves the list empty.
    if (const auto* list = std::any_cast<std::vector<CdkData>>(&param[0])) cdkDataList = *list;
  }
  for (const engine::Ref<PropItem>& item : m_Items)
    if (PropItem* p = item.Get()) engine::GameObject::Destroy(p->GetGameObject());
  m_Items.clear();
  if (!m_ListProp || !m_PropItemPrefab) return;
  for (const CdkData& data : cdkDataList) {
    // Names read type "_" id; the id is everything after the first "_".
    const std::size_t cut = data.Name.find('_');
    // "prop_1001" gives "1001" and "a_b_c" gives "b_c"; a name without "_" gives an empty id.
    const std::string propId = cut == std::string::npos ? std::string() : data.Name.substr(cut + 1);
    engine::GameObject* go = engine::Prefab::Clone(m_PropItemPrefab.Get(), m_ListProp.Get());
    if (go == nullptr) continue;
    go->SetActive(true);
    PropItem* item = go->GetComponent<PropItem>();
    if (item == nullptr) continue;
    item->Init(propId, data.Number);
    m_Items.emplace_back(item);
  }
}

}  // namespace meowt
