// The collection atlas through the real panel: opened by the panel manager over the shipped
// layouts, driven by taps routed as a player's touches, with the decoration and red-point
// records in a fresh store.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "decoration/DecorateFunc.h"
#include "decoration/RedPointManager.h"
#include "decoration/atlas/AtlasDecorateGroupItem.h"
#include "decoration/atlas/AtlasDecorateItem.h"
#include "decoration/atlas/AtlasDecorateTypeItem.h"
#include "decoration/atlas/AtlasGroupItem.h"
#include "decoration/atlas/AtlasUI.h"
#include "decoration/atlas/DecorateGroupInfoDialog.h"
#include "decoration/atlas/DecorateGroupRewardDialog.h"
#include "decoration/atlas/DecorateInfoDialog.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "home/GetRewardDialog.h"
#include "player/PlayerDataModule.h"
#include "support/DecorationTestFixture.h"

namespace {

using meowt::AtlasDecorateGroupItem;
using meowt::AtlasDecorateItem;
using meowt::AtlasUI;
using meowt::DecorateDataModule;
using Table::DecorateTypeEnum;

class AtlasTest : public meowt_test::DecorationTest {
protected:
  void SetUp() override {
    DecorationTest::SetUp();
    meowt::RegisterGameComponents(false);
    engine::Screen::SetPixelSize(540, 960);
    ASSERT_NE(engine::Assets::Instantiate("Assets/UI/UIManager.prefab"), nullptr);
    ASSERT_NE(Framework::UIManager::Instance(), nullptr);
  }
  void TearDown() override {
    engine::World::Get().Reset();
    DecorationTest::TearDown();
  }

  Framework::UIManager& UI() { return *Framework::UIManager::Instance(); }
  template <class T>
  T* Panel(const char* path) {
    T* panel = nullptr;
    UI().GetUI(path, &panel);
    return panel;
  }
  // Opens the atlas and lets its show and its lists finish.
  AtlasUI* OpenAtlas() {
    UI().ShowUI(Framework::UIPath::AtlasUI);
    Settle();
    return Panel<AtlasUI>(Framework::UIPath::AtlasUI);
  }
  // Runs frames until the atlas (if open) has filled its lists and every panel has shown.
  void Settle() {
    for (int frame = 0; frame < 600; ++frame) {
      Step();
      AtlasUI* atlas = Panel<AtlasUI>(Framework::UIPath::AtlasUI);
      bool busy = atlas != nullptr && (atlas->IsFilling() || !atlas->IsShown());
      if (atlas != nullptr)
        for (const auto& entry : atlas->GroupItems())
          if (entry && entry->IsFilling()) busy = true;
      if (!busy) break;
    }
    RunFor(0.6);  // the dialogs' close guard
  }
  // A player's tap on `object`, and the frames for its effect.
  void Tap(const engine::GameObject* object) {
    ASSERT_TRUE(engine::ScriptedInput::TapOn(object));
    Step(2);
  }
  void Tap(const engine::Component* component) {
    ASSERT_NE(component, nullptr);
    Tap(component->GetGameObject());
  }
  // Closes the panel at `path` with its own close control and waits for it to go.
  void CloseWithTap(const char* path, const engine::Component* control) {
    Tap(control);
    RunFor(1.2);
    ASSERT_EQ(UI().GetUI(path), nullptr) << path;
  }
  // The ids the decorations tab shows, in order.
  static std::vector<std::string> ShownIds(const AtlasUI& atlas) {
    std::vector<std::string> ids;
    for (const auto& entry : atlas.DecorateItems())
      if (entry && entry->GetGameObject()->IsActiveSelf()) ids.push_back(entry->m_Id);
    return ids;
  }
  static AtlasDecorateItem* Entry(const AtlasUI& atlas, const std::string& id) {
    for (const auto& entry : atlas.DecorateItems())
      if (entry && entry->GetGameObject()->IsActiveSelf() && entry->m_Id == id) return entry.Get();
    return nullptr;
  }
  static AtlasDecorateGroupItem* Group(const AtlasUI& atlas, const std::string& id) {
    for (const auto& entry : atlas.GroupItems())
      if (entry && entry->m_GroupId == id) return entry.Get();
    return nullptr;
  }
  // Replaces a shipped table with `text` for this test.
  static void UseTable(const char* rowType, const char* file, const std::string& text) {
    Table::DataTableManager& tables = Table::DataTableManager::Inst();
    auto asset = std::make_shared<engine::TextAsset>(engine::TextAsset{std::string("Resources/TableData/") + file, text});
    ASSERT_TRUE(tables.LoadDataTable(tables.FindRowType(rowType), asset)) << file;
  }
  static std::string ShippedText(const char* file) {
    std::ifstream in(std::string(engine::Application::SourceRoot()) + "/assets/Resources/TableData/" + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Owns `ids` as grants do, then forgets every mark the grants made.
  static void Own(std::initializer_list<const char*> ids) {
    for (const char* id : ids) DecorateDataModule::AddDecorateItem(id);
    meowt::RedPointDataModule::SetDecorateIds({});
    meowt::RedPointDataModule::SetDecorateGroupIds({});
  }
};

TEST_F(AtlasTest, OpensOnTheDecorationsTabWithTheColoursOwnedFirst) {
  Own({"3005", "3002"});
  DecorateDataModule::SetColorId("3005");
  AtlasUI* atlas = OpenAtlas();
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->m_SelectAtlasIndex, 1);
  EXPECT_TRUE(atlas->m_CtnDecorate->IsActiveSelf());
  EXPECT_FALSE(atlas->m_CtnGroup->IsActiveSelf());
  EXPECT_TRUE(atlas->m_DecorateOn->IsActiveSelf());
  EXPECT_FALSE(atlas->m_DecorateOff->IsActiveSelf());
  EXPECT_TRUE(atlas->m_GroupOff->IsActiveSelf());
  // The chosen tab is the first child of the front parent, the other sits behind.
  EXPECT_EQ(atlas->m_CtnBtnUp->GetChild(0), atlas->m_BtnDecorate->GetGameObject());
  EXPECT_EQ(atlas->m_BtnGroup->GetGameObject()->GetParent(), atlas->m_CtnBtnDown.Get());

  // Six type buttons, colour to water, in that order, with only the colour chosen.
  const std::vector<std::string> names = {"猫猫", "猫窝", "玩具", "猫爬架", "猫粮碗", "饮水机"};
  ASSERT_EQ(atlas->TypeButtons().size(), 6u);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto* button = atlas->TypeButtons().at(AtlasUI::AtlasTypes()[i]).Get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->m_LabelType->GetText(), names[i]);
    EXPECT_EQ(button->GetGameObject()->GetSiblingIndex(), i);
    EXPECT_EQ(button->IsSelected(), i == 0) << names[i];
  }
  EXPECT_EQ(atlas->m_SelectedDecorateType, DecorateTypeEnum::Color);
  EXPECT_EQ(ShownIds(*atlas), (std::vector<std::string>{"3002", "3005", "3001", "3003", "3004", "3006", "3007", "3008"}));
}

TEST_F(AtlasTest, EntriesShowLockAndEquippedMarksAndOpenTheirInfo) {
  Own({"4002", "4004"});
  DecorateDataModule::SetHouseId("4004");
  AtlasUI* atlas = OpenAtlas();
  ASSERT_NE(atlas, nullptr);
  Tap(atlas->TypeButtons().at(DecorateTypeEnum::House).Get());
  Settle();
  EXPECT_TRUE(atlas->TypeButtons().at(DecorateTypeEnum::House)->IsSelected());
  EXPECT_FALSE(atlas->TypeButtons().at(DecorateTypeEnum::Color)->IsSelected());
  ASSERT_EQ(ShownIds(*atlas), (std::vector<std::string>{"4002", "4004", "4001", "4003", "4005", "4006"}));
  EXPECT_EQ(atlas->DecorateItems().size(), 8u) << "the colour entries are reused, two stay hidden";

  struct Case {
    const char* id;
    bool card, lock, equipped;
  };
  const Case cases[] = {
      {"4004", true, false, true},   // owned and worn
      {"4002", true, false, false},  // owned
      {"4006", false, true, false},  // not owned
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    AtlasDecorateItem* entry = Entry(*atlas, c.id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_ImgBg->GetGameObject()->IsActiveSelf(), c.card);
    EXPECT_EQ(entry->m_CtnLock->IsActiveSelf(), c.lock);
    EXPECT_EQ(entry->m_CtnSelect->IsActiveSelf(), c.equipped);
    EXPECT_NE(entry->m_ImgIcon->GetSprite(), nullptr);
  }

  // A locked entry opens its info all the same; a tap anywhere closes it once it may close.
  Tap(Entry(*atlas, "4006"));
  auto* info = Panel<meowt::DecorateInfoDialog>(Framework::UIPath::DecorateInfoDialog);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->m_DecorateId, "4006");
  EXPECT_EQ(info->m_LabelName->GetText(), "城堡猫窝");
  RunFor(1.0);
  Tap(info->m_BtnMaskClose.Get());
  RunFor(1.0);
  EXPECT_EQ(UI().GetUI(Framework::UIPath::DecorateInfoDialog), nullptr);
  EXPECT_NE(UI().GetUI(Framework::UIPath::AtlasUI), nullptr);

  // Back to the colours after the groups tab: the colour list again.
  Tap(atlas->m_BtnGroup.Get());
  Settle();
  EXPECT_EQ(atlas->m_SelectAtlasIndex, 2);
  EXPECT_EQ(atlas->m_CtnBtnUp->GetChild(0), atlas->m_BtnGroup->GetGameObject());
  Tap(atlas->m_BtnDecorate.Get());
  Settle();
  EXPECT_EQ(atlas->m_SelectedDecorateType, DecorateTypeEnum::Color);
  EXPECT_EQ(ShownIds(*atlas).size(), 8u);
}

TEST_F(AtlasTest, DefaultRowsAreListedUnderNoType) {
  // One default row of each collectible type, owned and worn, is in the table.
  std::string text = ShippedText("Decorate.txt");
  if (!text.empty() && text.back() != '\n') text += '\n';
  const char* rows[][2] = {{"3090", "Color"},    {"4090", "House"}, {"5090", "Toy"},
                           {"6090", "Scaffold"}, {"7090", "Bowl"},  {"8090", "Water"}};
  for (const auto& row : rows)
    text += std::string(row[0]) + "\t" + row[1] + "\t默认\t默认的一件。\t\tTrue\tAssets/Texture/Decorate/Icon/" +
            std::string(row[0]).substr(0, 1) + "001.png\t\n";
  UseTable("Table.TableDecorate", "Decorate.txt", text);
  for (const auto& row : rows) {
    DecorateDataModule::AddDecorateItem(row[0]);
    DecorateDataModule::SetEquippedId(static_cast<DecorateTypeEnum>(row[0][0] - '0'), row[0]);
  }
  AtlasUI* atlas = OpenAtlas();
  ASSERT_NE(atlas, nullptr);
  for (DecorateTypeEnum type : AtlasUI::AtlasTypes()) {
    SCOPED_TRACE(static_cast<int>(type));
    atlas->OnDecorateTypeBtn(type);
    Settle();
    const std::vector<std::string> shown = ShownIds(*atlas);
    EXPECT_EQ(shown.size(), type == DecorateTypeEnum::Color ? 8u : 6u);
    for (const std::string& id : shown) EXPECT_NE(id.substr(2), "90") << id;
  }
}

// The group tests use a small group table, a group of three and a group of two, under shipped
// group ids, which the decoration rows' Group column names (a grant that completes a group
// marks it through that column).
class AtlasGroupTest : public AtlasTest {
protected:
  void SetUp() override {
    AtlasTest::SetUp();
    UseTable("Table.TableDecorateGroup", "DecorateGroup.txt",
             "1001\t三件套\t一只猫，一个窝，一个球。\t3\t3001|4001|5001\t6006\tAssets/Texture/Decorate/Group/1001.png\n"
             "1003\t两只猫\t灰猫和奶牛猫。\t2\t3002|3003\t6005\tAssets/Texture/Decorate/Group/1002.png\n");
  }
  // Opens the atlas on its groups tab, by taps.
  AtlasUI* OpenGroups() {
    AtlasUI* atlas = OpenAtlas();
    if (atlas == nullptr) return nullptr;
    Tap(atlas->m_BtnGroup.Get());
    Settle();
    return atlas;
  }
  static std::vector<bool> Locks(const AtlasDecorateGroupItem& group) {
    std::vector<bool> locks;
    for (const auto& member : group.Members()) locks.push_back(member && member->IsLocked());
    return locks;
  }
};

TEST_F(AtlasGroupTest, GroupIsCountedCompletedRewardedOnceAndStaysRewarded) {
  Own({"3001", "4001"});
  AtlasUI* atlas = OpenGroups();
  ASSERT_NE(atlas, nullptr);
  ASSERT_EQ(atlas->GroupItems().size(), 2u);
  AtlasDecorateGroupItem* group = Group(*atlas, "1001");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->m_LabelName->GetText(), "三件套");
  EXPECT_EQ(group->m_LabelNum->GetText(), "2/3");
  EXPECT_EQ(group->m_LabelReward->GetText(), "奖励");
  EXPECT_FALSE(group->IsGet());
  ASSERT_NE(group->m_ImgRewardDone.Get(), nullptr);
  EXPECT_FALSE(group->m_ImgRewardDone->IsActiveSelf()) << "a set still to finish is not drawn as one taken";
  EXPECT_EQ(Locks(*group), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Group(*atlas, "1003")->m_LabelNum->GetText(), "0/2");

  // Incomplete: the reward button only previews the reward.
  Tap(group->m_BtnReward.Get());
  auto* preview = Panel<meowt::DecorateGroupRewardDialog>(Framework::UIPath::DecorateGroupRewardDialog);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->m_GroupId, "1001");
  EXPECT_EQ(preview->m_LabelName->GetText(), "糖果塔");
  ASSERT_NE(preview->m_LabelSub.Get(), nullptr);
  EXPECT_EQ(preview->m_LabelSub->GetText(), meowt::DecorateGroupRewardDialog::NotCompleteText);
  EXPECT_FALSE(meowt::DecorateFunc::IsUnlock("6006"));
  RunFor(0.6);
  CloseWithTap(Framework::UIPath::DecorateGroupRewardDialog, preview->m_BtnMaskClose.Get());
  CloseWithTap(Framework::UIPath::AtlasUI, atlas->m_BtnClose.Get());

  // The last member arrives: the group is marked, and the reopened atlas offers the reward.
  DecorateDataModule::AddDecorateItem("5001");
  EXPECT_TRUE(meowt::RedPointManager::Instance().IsDecorateGroupRed("1001"));
  atlas = OpenGroups();
  ASSERT_NE(atlas, nullptr);
  group = Group(*atlas, "1001");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->m_LabelNum->GetText(), "3/3");
  EXPECT_EQ(group->m_LabelReward->GetText(), "领取奖励");
  EXPECT_TRUE(group->IsGet());
  EXPECT_TRUE(group->m_ImgRedPoint->IsActiveSelf());
  EXPECT_TRUE(atlas->m_ImgDecorateGroupRedPoint->IsActiveSelf());
  EXPECT_EQ(Locks(*group), (std::vector<bool>{false, false, false}));

  // Taking it grants the reward, shows it, and clears the group's marks.
  const std::size_t scores = m_Scores.size();
  Tap(group->m_BtnReward.Get());
  EXPECT_TRUE(meowt::DecorateFunc::IsUnlock("6006"));
  EXPECT_EQ(DecorateDataModule::RewardGroupLists(), std::vector<std::string>{"1001"});
  EXPECT_EQ(m_Scores.size(), scores + 1);
  auto* reward = Panel<meowt::GetRewardDialog>(Framework::UIPath::GetRewardDialog);
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->m_DecorateId, "6006");
  EXPECT_EQ(group->m_LabelReward->GetText(), "奖励");
  EXPECT_FALSE(group->IsGet());
  EXPECT_TRUE(group->m_ImgRewardDone->IsActiveSelf()) << "a taken reward looks taken, not like a set to finish";
  EXPECT_FALSE(group->m_ImgRedPoint->IsActiveSelf());
  EXPECT_FALSE(atlas->m_ImgDecorateGroupRedPoint->IsActiveSelf());
  RunFor(0.6);
  CloseWithTap(Framework::UIPath::GetRewardDialog, reward->m_BtnClose.Get());

  // A second press pays nothing: it previews the reward, which reads as taken (not as one still
  // to collect).
  Tap(group->m_BtnReward.Get());
  EXPECT_EQ(m_Scores.size(), scores + 1);
  EXPECT_EQ(UI().GetUI(Framework::UIPath::GetRewardDialog), nullptr);
  ASSERT_NE(UI().GetUI(Framework::UIPath::DecorateGroupRewardDialog), nullptr);
  EXPECT_EQ(Panel<meowt::DecorateGroupRewardDialog>(Framework::UIPath::DecorateGroupRewardDialog)->m_LabelSub->GetText(),
            meowt::DecorateGroupRewardDialog::TakenText);
  RunFor(0.6);
  CloseWithTap(Framework::UIPath::DecorateGroupRewardDialog,
               Panel<meowt::DecorateGroupRewardDialog>(Framework::UIPath::DecorateGroupRewardDialog)->m_BtnMaskClose.Get());
  CloseWithTap(Framework::UIPath::AtlasUI, atlas->m_BtnClose.Get());

  // After a restart (the records read back from the store) the group stays rewarded.
  ForgetCaches();
  atlas = OpenGroups();
  ASSERT_NE(atlas, nullptr);
  group = Group(*atlas, "1001");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->m_LabelNum->GetText(), "3/3");
  EXPECT_EQ(group->m_LabelReward->GetText(), "奖励");
  EXPECT_FALSE(group->IsGet());
  EXPECT_TRUE(group->m_ImgRewardDone->IsActiveSelf());
  EXPECT_FALSE(Group(*atlas, "1003")->m_ImgRewardDone->IsActiveSelf());
  EXPECT_FALSE(group->m_ImgRedPoint->IsActiveSelf());
  EXPECT_EQ(DecorateDataModule::RewardGroupLists(), std::vector<std::string>{"1001"});
}

TEST_F(AtlasGroupTest, BadgesFollowMarksWhileOpenButCountsWaitForTheNextOpening) {
  Own({"3002"});
  const std::size_t baseline = Framework::EventCenter::ListenerCount(meowt::RedPointEvent::RedPointChangeEvent);
  AtlasUI* atlas = OpenGroups();
  ASSERT_NE(atlas, nullptr);
  AtlasDecorateGroupItem* group = Group(*atlas, "1003");
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(atlas->m_ImgDecorateGroupRedPoint->IsActiveSelf());
  EXPECT_FALSE(group->m_ImgRedPoint->IsActiveSelf());
  EXPECT_EQ(Framework::EventCenter::ListenerCount(meowt::RedPointEvent::RedPointChangeEvent), baseline + 3);

  // Completed while the atlas is open (as a gift code would): the badges light at once, the
  // entry's counter and button keep what they read when they were made.
  DecorateDataModule::AddDecorateItem("3003");
  EXPECT_TRUE(atlas->m_ImgDecorateGroupRedPoint->IsActiveSelf());
  EXPECT_TRUE(group->m_ImgRedPoint->IsActiveSelf());
  EXPECT_FALSE(Group(*atlas, "1001")->m_ImgRedPoint->IsActiveSelf());
  EXPECT_EQ(group->m_LabelNum->GetText(), "1/2");
  EXPECT_FALSE(group->IsGet());

  // The info button shows the group; closing the atlas leaves no listener behind.
  Tap(group->m_BtnInfo.Get());
  auto* info = Panel<meowt::DecorateGroupInfoDialog>(Framework::UIPath::DecorateGroupInfoDialog);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->m_LabelName->GetText(), "两只猫");
  EXPECT_EQ(info->m_LabelDesc->GetText(), "灰猫和奶牛猫。");
  RunFor(0.6);
  CloseWithTap(Framework::UIPath::DecorateGroupInfoDialog, info->m_BtnMaskClose.Get());
  CloseWithTap(Framework::UIPath::AtlasUI, atlas->m_BtnClose.Get());
  EXPECT_EQ(Framework::EventCenter::ListenerCount(meowt::RedPointEvent::RedPointChangeEvent), baseline);

  atlas = OpenGroups();
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(Group(*atlas, "1003")->m_LabelNum->GetText(), "2/2");
  EXPECT_TRUE(Group(*atlas, "1003")->IsGet());
}

TEST_F(AtlasTest, TheShippedGroupsScrollUnderADrag) {
  AtlasUI* atlas = OpenAtlas();
  ASSERT_NE(atlas, nullptr);
  Tap(atlas->m_BtnGroup.Get());
  Settle();
  ASSERT_EQ(atlas->GroupItems().size(), 7u);
  engine::GameObject* content = atlas->m_ListDecorateGroup->GetContent();
  ASSERT_NE(content, nullptr);
  const float start = content->GetRect().GetAnchoredPosition().y;
  // From a member row of the second entry upwards, as a thumb would.
  const engine::Vec2 from = engine::ScriptedInput::GetCenter(*atlas->GroupItems()[1]->m_CtnGroup.Get());
  engine::ScriptedInput::DragFromTo(from, {from.x, from.y + 500}, 10);
  RunFor(1.0);
  EXPECT_GT(content->GetRect().GetAnchoredPosition().y, start + 300);
}

TEST_F(AtlasGroupTest, DialogsShowTheirRowAndCloseOnlyAfterHalfASecond) {
  struct Case {
    const char* name;
    const char* path;
    const char* id;
    const char* shownName;
    bool picture;
  };
  const Case cases[] = {
      {"a decoration", Framework::UIPath::DecorateInfoDialog, "3004", "三花猫", true},
      {"an unknown decoration", Framework::UIPath::DecorateInfoDialog, "3999", "", false},
      {"a group", Framework::UIPath::DecorateGroupInfoDialog, "1001", "三件套", true},
      {"an unknown group", Framework::UIPath::DecorateGroupInfoDialog, "9999", "", false},
      {"a group's reward", Framework::UIPath::DecorateGroupRewardDialog, "1003", "太空站爬架", true},
      {"an unknown group's reward", Framework::UIPath::DecorateGroupRewardDialog, "9999", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* dialog = dynamic_cast<meowt::AtlasDialogBase*>(UI().ShowUI(c.path, {std::string(c.id)}));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_LabelName->GetText(), c.shownName);
    EXPECT_EQ(dialog->m_ImgIcon->GetGameObject()->IsActiveSelf(), c.picture);
    EXPECT_FALSE(dialog->m_CtnContinue->IsActiveSelf());
    Step(20);
    Tap(dialog->m_BtnMaskClose.Get());  // too early: the tap is ignored
    EXPECT_NE(UI().GetUI(c.path), nullptr);
    RunFor(0.3);
    EXPECT_TRUE(dialog->IsCloseReady());
    EXPECT_TRUE(dialog->m_CtnContinue->IsActiveSelf());
    CloseWithTap(c.path, dialog->m_BtnMaskClose.Get());
  }
}

}  // namespace
