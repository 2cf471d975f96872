/*
 * Runs one collection group's entry, from table row to paid reward. Init wires the buttons and the
 * red-point listener, then RefreshView loads the row, starts a routine that builds the member
 * icons over several frames, and sets the counter and reward look. A press on the reward button
 * checks the saved lists again before it pays. The listener is registered with the object's own
 * address, so it has to be removed before the object goes.
 */
#include "decoration/atlas/AtlasDecorateGroupItem.h"

#include <algorithm>

#include <fmt/format.h>

#include "decoration/DecorateDataModule.h"
#include "decoration/DecorateFunc.h"
#include "decoration/RedPointEvent.h"
#include "decoration/RedPointManager.h"
#include "decoration/atlas/AtlasDialogBase.h"
#include "decoration/atlas/AtlasGroupItem.h"
#include "engine/assets/FieldBinder.h"
#include "engine/assets/Prefab.h"
#include "framework/event/EventCenter.h"
#include "framework/log/LogManager.h"
#include "framework/ui/UIPath.h"
#include "tables/DataTableManager.h"

namespace meowt {

bool AtlasDecorateGroupItem::CanTakeReward(const Table::TableDecorateGroup& group) {
  // Both sides count entries of DecArray: with 2 of 3 members owned, 2 differs from 3 and the
  // reward stays closed.
  if (OwnedCount(group) != static_cast<int>(group.DecArray.size())) return false;
  const auto& rewarded = DecorateDataModule::RewardGroupLists();
  return std::find(rewarded.begin(), rewarded.end(), group.ID) == rewarded.end();
}

int AtlasDecorateGroupItem::OwnedCount(const Table::TableDecorateGroup& group) {
  int owned = 0;
  for (const std::string& id : group.DecArray)
    if (DecorateFunc::IsUnlock(id)) ++owned;
  return owned;
}

void AtlasDecorateGroupItem::BindFields(engine::FieldBinder& b) {
  Component::BindFields(b);
  b.Field("m_LabelName", m_LabelName);
  b.Field("m_CtnGroup", m_CtnGroup);
  b.Field("m_GroupItemPrefab", m_GroupItemPrefab);
  b.Field("m_BtnInfo", m_BtnInfo);
  b.Field("m_BtnReward", m_BtnReward);
  b.Field("m_LabelReward", m_LabelReward);
  b.Field("m_ImgRewardOn", m_ImgRewardOn);
  b.Field("m_ImgRewardDone", m_ImgRewardDone);
  b.Field("m_LabelNum", m_LabelNum);
  b.Field("m_ImgRedPoint", m_ImgRedPoint);
}

void AtlasDecorateGroupItem::Init(const std::string& groupId) {
  m_GroupId = groupId;
  const engine::Ref<AtlasDecorateGroupItem> self(this);
  if (ButtonTouchEffect* info = m_BtnInfo.Get()) {
    // Clearing first keeps a second Init from stacking handlers, which would open the dialog twice
    // for one press.
    info->RemoveAllListeners();
    info->AddListener(
        [self] {
          // The callback holds a Ref and not a bare pointer, so a press that finds the item gone
          // does nothing.
          if (AtlasDecorateGroupItem* item = self.Get()) item->OnInfoBtn();
        },
        true, true, false);
  }
  if (ButtonTouchEffect* reward = m_BtnReward.Get()) {
    reward->RemoveAllListeners();
    reward->AddListener(
        [self] {
          if (AtlasDecorateGroupItem* item = self.Get()) item->OnRewardBtn();
        },
        true, true, false);
  }
  // The flag keeps repeated Init calls at one subscription, which the single RemoveListener in
  // StopListening then undoes.
  if (!m_Listening) {
    Framework::EventCenter::AddListener(RedPointEvent::RedPointChangeEvent,
                                        Framework::Callback<>(this, &AtlasDecorateGroupItem::RefreshRedPoint));
    m_Listening = true;
  }
  RefreshView();
}

void AtlasDecorateGroupItem::RefreshView() {
  m_TableDecorateGroup = Table::DataTableManager::Inst().GetDataTableByID<Table::TableDecorateGroup>(m_GroupId);
  if (!m_TableDecorateGroup) Framework::LogManager::LogError("收藏组不存在:" + m_GroupId);
  // Stands in for a missing row, so the view is filled with blanks and "0/0" after the error log.
  const Table::TableDecorateGroup empty;
  const Table::TableDecorateGroup& group = m_TableDecorateGroup ? *m_TableDecorateGroup : empty;
  if (m_LabelName) m_LabelName->SetText(group.DecorateGroupName);
  // An earlier fill may still be between frames; left running, it would add its icons among the
  // new ones.
  m_FillRoutine.Stop();
  m_FillRoutine = StartRoutine(ShowMembers(group.DecArray));
  if (m_LabelNum) m_LabelNum->SetText(fmt::format("{0}/{1}", OwnedCount(group), group.DecArray.size()));
  SetRewardState(m_TableDecorateGroup && CanTakeReward(group));
  RefreshRedPoint();
}

// Takes the ids by value because the routine outlives the call, while the caller's list may belong
// to a local or to a row replaced later.
engine::Routine AtlasDecorateGroupItem::ShowMembers(std::vector<std::string> ids) {
  for (const engine::Ref<AtlasGroupItem>& member : m_Members)
    if (AtlasGroupItem* m = member.Get()) engine::GameObject::Destroy(m->GetGameObject());
  m_Members.clear();
  if (!m_GroupItemPrefab || !m_CtnGroup) co_return;
  for (const std::string& id : ids) {
    engine::GameObject* go = engine::Prefab::Clone(m_GroupItemPrefab.Get(), m_CtnGroup.Get());
    AtlasGroupItem* member = go != nullptr ? go->GetComponent<AtlasGroupItem>() : nullptr;
    if (member == nullptr) {
      Framework::LogManager::LogError("收藏组成员模板无法创建:" + m_GroupId);
      // Ends the fill, since the same template would serve the remaining members too; icons made
      // before this stay.
      co_return;
    }
    go->SetActive(true);
    member->Init(id);
    m_Members.emplace_back(member);
    // One icon per frame spreads the cost: five members take five frames, during which Members()
    // holds only those made so far.
    co_await engine::NextFrame{};
  }
}

// Gives three looks: bright when the reward can be taken, grey when the group is in the rewarded
// list, and neither image when the set is incomplete.
void AtlasDecorateGroupItem::SetRewardState(bool canTake) {
  m_IsGet = canTake;
  if (m_LabelReward) m_LabelReward->SetText(canTake ? RewardGetText : RewardText);
  if (m_ImgRewardOn) m_ImgRewardOn->SetActive(canTake);
  if (m_ImgRewardDone) {
    const auto& rewarded = DecorateDataModule::RewardGroupLists();
    m_ImgRewardDone->SetActive(!canTake && std::find(rewarded.begin(), rewarded.end(), m_GroupId) != rewarded.end());
  }
}

void AtlasDecorateGroupItem::RefreshRedPoint() {
  if (m_ImgRedPoint) m_ImgRedPoint->SetActive(RedPointManager::Instance().IsDecorateGroupRed(m_GroupId));
}

void AtlasDecorateGroupItem::OnRewardBtn() {
  // The state read at creation decides; the saved lists are asked again so that a reward can
  // never be paid twice, whatever happened since.
  if (!m_IsGet || !m_TableDecorateGroup || !CanTakeReward(*m_TableDecorateGroup)) {
    SetRewardState(false);
    OpenAtlasPanel(Framework::UIPath::DecorateGroupRewardDialog, m_GroupId);
    return;
  }
  // A copy, so the id shown in the dialog does not depend on the row pointer staying the same
  // through the calls below.
  const std::string reward = m_TableDecorateGroup->Reward;
  // The group is recorded as rewarded before the grant, so a group check made afterwards finds it
  // in the list and does not mark it again.
  DecorateDataModule::AddRewardGroup(m_GroupId);
  SetRewardState(false);
  DecorateDataModule::AddDecorateItem(reward);
  OpenAtlasPanel(Framework::UIPath::GetRewardDialog, reward);
}

void AtlasDecorateGroupItem::OnInfoBtn() { OpenAtlasPanel(Framework::UIPath::DecorateGroupInfoDialog, m_GroupId); }

void AtlasDecorateGroupItem::StopListening() {
  if (!m_Listening) return;
  Framework::EventCenter::RemoveListener(RedPointEvent::RedPointChangeEvent,
                                         Framework::Callback<>(this, &AtlasDecorateGroupItem::RefreshRedPoint));
  m_Listening = false;
}

// Covers an item destroyed without StopListening; otherwise the event centre would keep a callback
// to a dead object. After an earlier stop it does nothing.
void AtlasDecorateGroupItem::OnDestroy() { StopListening(); }

}  // namespace meowt
