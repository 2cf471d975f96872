#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Label.h"
#include "tables/TableDecorateGroup.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

class AtlasGroupItem;

// One collection group in the atlas's groups tab: its name, its members (locked where not
// owned), "owned/total", and the reward button, which takes the reward once the group is
// complete ("领取奖励") and otherwise previews it ("奖励"). Its counter and reward state are
// read when it is initialised and change only when its own reward is taken; its red point
// follows every RedPointChangeEvent until StopListening. Made from the panel's template by
// AtlasUI, which owns it through the list.
class AtlasDecorateGroupItem : public engine::Component {
public:
  static constexpr const char* RewardGetText = "领取奖励";
  static constexpr const char* RewardText = "奖励";

  // Whether every member of `group` is owned and its reward was not taken yet.
  static bool CanTakeReward(const Table::TableDecorateGroup& group);
  // The number of members of `group` the player owns.
  static int OwnedCount(const Table::TableDecorateGroup& group);

  // Shows group `groupId`: wires the info and reward buttons, starts listening to red-point
  // changes and fills the view.
  void Init(const std::string& groupId);
  // Name, members (made one per frame), counter, reward state and red point.
  void RefreshView();
  // The red point shows whether the group is marked complete.
  void RefreshRedPoint();
  // Takes the reward when it can be taken (grant, rewarded-group mark, reward dialog);
  // otherwise opens the reward preview.
  void OnRewardBtn();
  // Opens the group's info dialog.
  void OnInfoBtn();
  // Stops following red-point changes (the panel's close).
  void StopListening();

  // Whether the reward button takes the reward now.
  bool IsGet() const { return m_IsGet; }
  // The member icons made so far, in member order.
  const std::vector<engine::Ref<AtlasGroupItem>>& Members() const { return m_Members; }
  // Whether the member icons are still being made.
  bool IsFilling() const { return m_FillRoutine.IsRunning(); }

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "AtlasDecorateGroupItem"; }

  engine::Ref<engine::Label> m_LabelName;
  engine::Ref<engine::GameObject> m_CtnGroup;
  engine::Ref<engine::GameObject> m_GroupItemPrefab;
  engine::Ref<ButtonTouchEffect> m_BtnInfo;
  engine::Ref<ButtonTouchEffect> m_BtnReward;
  engine::Ref<engine::Label> m_LabelReward;
  // The reward button's bright look, shown while the reward can be taken.
  engine::Ref<engine::GameObject> m_ImgRewardOn;
  // The look of a reward already taken (grey), apart from the blue of a set not yet complete.
  engine::Ref<engine::GameObject> m_ImgRewardDone;
  engine::Ref<engine::Label> m_LabelNum;
  engine::Ref<engine::GameObject> m_ImgRedPoint;
  std::string m_GroupId;
  std::shared_ptr<const Table::TableDecorateGroup> m_TableDecorateGroup;
  bool m_IsGet = false;

protected:
  void OnDestroy() override;

private:
  engine::Routine ShowMembers(std::vector<std::string> ids);
  void SetRewardState(bool canTake);

  std::vector<engine::Ref<AtlasGroupItem>> m_Members;
  engine::RoutineHandle m_FillRoutine;
  bool m_Listening = false;
};

}  // namespace meowt
