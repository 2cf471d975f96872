// The tutorial's steps as data: a row's target is whatever a view registers under the name the
// row gives, a row the guide cannot run is logged and passed, and the first level's cats are
// pointed at by the guide tags the level data gives them.
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/input/ScriptedInput.h"
#include "framework/ui/GuideTargetRegistry.h"
#include "home/GuideDataModule.h"
#include "home/GuideDialog.h"
#include "home/GuideManager.h"
#include "puzzle/CombatBlockInstance.h"
#include "puzzle/CombatCatInstance.h"
#include "puzzle/CombatGuideController.h"
#include "puzzle/CombatManager.h"
#include "puzzle_view/CombatBlockItem.h"
#include "puzzle_view/CombatCatItem.h"
#include "puzzle_view/CombatUI.h"
#include "support/StartFlowFixture.h"
#include "support/TestBuild.h"
#include "tables/DataRowType.h"
#include "tables/DataTable.h"
#include "tables/DataTableManager.h"
#include "tables/TableGuide.h"

namespace meowt_test {
namespace {

using meowt::GuideDataModule;
using meowt::GuideDialog;
using meowt::GuideManager;

constexpr const char* kGuideTable = "Resources/TableData/Guide.txt";

// Loads `text` as the game's guide table (the shipped one again when the test ends).
bool LoadGuideTable(const std::string& text) {
  Table::DataRowType type;
  type.type = typeid(Table::TableGuide);
  type.fullName = "Table.TableGuide";
  type.shortName = "TableGuide";
  type.info = [] { return std::make_shared<Table::TableGuide>(); };
  type.makeTable = [] { return std::make_shared<Table::DataTable<Table::TableGuide>>(); };
  auto asset = std::make_shared<engine::TextAsset>();
  asset->address = kGuideTable;
  asset->text = text;
  return Table::DataTableManager::Inst().LoadDataTable(&type, asset);
}

std::string ShippedGuideTable() {
  std::ifstream in(engine::Assets::PathOf(kGuideTable), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped table with cells of row `id` replaced (cell index and new text).
std::string EditedGuideTable(const std::string& id, const std::vector<std::pair<std::size_t, std::string>>& edits) {
  std::stringstream in(ShippedGuideTable());
  std::string out, line;
  while (std::getline(in, line)) {
    if (line.rfind(id + "\t", 0) == 0) {
      std::vector<std::string> cells;
      std::stringstream split(line);
      for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
      for (const auto& [at, text] : edits) {
        if (cells.size() <= at) cells.resize(at + 1);
        cells[at] = text;
      }
      line.clear();
      for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
    }
    out += line + "\n";
  }
  return out;
}

bool Active(const engine::GameObject* o) { return o != nullptr && o->IsActiveInHierarchy(); }

class GuideStepDataTest : public StartFlowTest {
protected:
  void TearDown() override {
    LoadGuideTable(ShippedGuideTable());
    StartFlowTest::TearDown();
  }
  // A fresh start on the fake platform, entered in the first level at the guide's first id.
  void Enter() {
    m_Fake.currentAccount.AlwaysSucceed(m_Account);
    m_Fake.WillAnswerCompliance(500);
    Launch();
    ASSERT_TRUE(Until([] { return meowt::GameSDKManager::Instance().HasCheckedCompliance(); }));
    for (int frame = 0; frame < 240 && !Entered(); ++frame) {
      for (std::size_t i = 0; i < m_Fake.archiveList.CallCount(); ++i) m_Fake.archiveList.Fail(i, sdk::TapError::Platform(500, "offline"));
      m_Fake.Advance(1.0 / 60.0);
      Step();
    }
    ASSERT_TRUE(Entered());
  }
  static GuideDialog* Dialog() { return GuideManager::Instance().GetGuideDialog(); }
  static std::string Id() { return GuideDataModule::GuideIndex(); }
  static bool InTarget() {
    GuideDialog* d = Dialog();
    return d != nullptr && Active(d->GetGameObject()) && Active(d->m_CtnGuideRoot.Get());
  }
  static meowt::CombatLogicalController& Logical() { return *meowt::CombatManager::Instance().GetLogical(); }
  // The inner node the tutorial points at on the cat at `listIndex` of the level's list.
  static engine::GameObject* CatNode(int listIndex) {
    meowt::CombatCatInstance* cat = Logical().m_CatController->FindByListIndex(listIndex);
    auto* item = cat != nullptr ? dynamic_cast<meowt::CombatCatItem*>(cat->m_CatItem.Get()) : nullptr;
    return item != nullptr ? item->m_CtnCatRotation.Get() : nullptr;
  }
};

// A row's Target is a name, not a control the guide knows: whatever a view registers under it
// (here a test's own resolver, given the row's argument) is pointed at, and a press on the
// click area runs the view's handler, not the control's own.
TEST_F(GuideStepDataTest, ARowPointsAtWhatAViewRegistersUnderItsTarget) {
  MEOWT_REQUIRE_TEST_BUILD();
  Enter();
  ASSERT_TRUE(LoadGuideTable(EditedGuideTable("1004", {{7, "test.spot:seven"}})));
  auto* screen = dynamic_cast<meowt::CombatUI*>(Logical().GetCombatUI());
  ASSERT_TRUE(screen != nullptr && screen->m_BtnPause);
  engine::GameObject* pause = screen->m_BtnPause->GetGameObject();
  int presses = 0;
  std::string argument;
  const Framework::GuideTargetRegistration spot =
      Framework::GuideTargetRegistry::Instance().Register("test.spot", [&](std::string_view arg) {
        argument = arg;
        return Framework::GuideTarget{pause, [&presses] { ++presses; }};
      });
  GuideDataModule::SetGuideIndex("1004");
  GuideManager::Instance().StartGuide();
  Step(2);
  ASSERT_TRUE(InTarget());
  EXPECT_EQ(Dialog()->GetTarget(), pause);
  EXPECT_EQ(argument, "seven");
  engine::ScriptedInput::TapAt(Dialog()->GetFingerPoint());
  Step();
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(IsOpen(Framework::UIPath::CombatPauseDialog)) << "the overlay took the tap; only the handler ran";
  RunFor(0.4);
  EXPECT_EQ(Id(), "1005");
}

// A block fading out has been pressed: the name the block steps share means the next one at
// once, whichever of the fade and the guide's move to the next id ends first.
TEST_F(GuideStepDataTest, APressedBlockIsNoTargetWhileItFades) {
  MEOWT_REQUIRE_TEST_BUILD();
  Enter();
  GuideDataModule::SetGuideIndex("1004");
  GuideManager::Instance().StartGuide();
  Step(2);
  ASSERT_TRUE(InTarget());
  auto& blocks = Logical().m_GuideController->m_GuideBlockInsLists;
  ASSERT_EQ(blocks.size(), 3u);
  auto* second = dynamic_cast<meowt::CombatBlockItem*>(blocks[1]->m_BlockItem.Get());
  ASSERT_NE(second, nullptr);
  engine::ScriptedInput::TapAt(Dialog()->GetFingerPoint());
  Step();
  ASSERT_TRUE(blocks[0]->m_IsFading);
  EXPECT_EQ(Framework::GuideTargetRegistry::Instance().Find(meowt::CombatBlockItem::GuideTarget).node, second->m_CtnRotation.Get());
}

// A row the guide cannot run (a bad step cell, reported where it is when the table loads) or
// whose target no view shows is logged and passed; the rest of the chain is unchanged.
struct UnrunnableCase {
  const char* name;
  std::vector<std::pair<std::size_t, std::string>> edits;
  const char* loadLog;  // what the table load reports, or null for a row that reads
  const char* runLog;
};

void PrintTo(const UnrunnableCase& c, std::ostream* os) { *os << c.name; }

class GuideUnrunnableRow : public GuideStepDataTest, public ::testing::WithParamInterface<UnrunnableCase> {};

TEST_P(GuideUnrunnableRow, IsLoggedAndPassed) {
  MEOWT_REQUIRE_TEST_BUILD();
  const UnrunnableCase& c = GetParam();
  Enter();
  ASSERT_TRUE(LoadGuideTable(EditedGuideTable("1004", c.edits))) << "one bad step does not cost the table";
  if (c.loadLog != nullptr) {
    EXPECT_TRUE(Logged(c.loadLog));
  }
  ASSERT_TRUE(Table::DataTableManager::Inst().GetDataTableByID<Table::TableGuide>("1004")) << "the row keeps its place";
  GuideDataModule::SetGuideIndex("1003");
  GuideManager::Instance().GuideComplete();
  Step(2);
  EXPECT_TRUE(Logged(c.runLog));
  EXPECT_EQ(Id(), "1005");
  ASSERT_TRUE(InTarget());
  auto& blocks = Logical().m_GuideController->m_GuideBlockInsLists;
  ASSERT_FALSE(blocks.empty());
  auto* first = dynamic_cast<meowt::CombatBlockItem*>(blocks.front()->m_BlockItem.Get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Dialog()->GetTarget(), first->m_CtnRotation.Get()) << "the next row points as shipped";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GuideUnrunnableRow,
    ::testing::Values(UnrunnableCase{"UnknownAction",
                                     {{6, "Pointt"}},
                                     "Resources/TableData/Guide.txt:4: TableGuide cell 6 (Action): \"Pointt\" is not a guide action; "
                                     "the step is passed",
                                     "引导步骤无法执行:1004"},
                      UnrunnableCase{"PointWithoutTarget",
                                     {{7, ""}},
                                     "Guide.txt:4: TableGuide cell 7 (Target): the step's action needs a target",
                                     "引导步骤无法执行:1004"},
                      UnrunnableCase{"NegativeWait", {{8, "-1"}}, "Guide.txt:4: TableGuide cell 8 (TargetWait)", "引导步骤无法执行:1004"},
                      UnrunnableCase{"UnknownTarget", {{7, "no.such.view"}}, nullptr, "引导目标不存在:1004"},
                      UnrunnableCase{"UnknownScene", {{6, "Animation"}, {7, "Guide_9"}}, nullptr, "引导动画不存在:1004"}),
    [](const ::testing::TestParamInfo<UnrunnableCase>& info) { return std::string(info.param.name); });

// The cats the tutorial points at are the ones the level's guide tags name: swapped tags move
// the finger to the other cat (which leaves when pressed and is no target while it slides), and a level without them has its cat steps
// passed instead of an overlay that covers the board with nothing to press.
TEST_F(GuideStepDataTest, TheLevelsGuideTagsChooseTheCatsAndALevelWithoutThemIsPassed) {
  MEOWT_REQUIRE_TEST_BUILD();
  Enter();
  ASSERT_TRUE(Logical().m_DataController->m_CombatData);
  const meowt::CombatData shipped = *Logical().m_DataController->m_CombatData;
  ASSERT_EQ(shipped.GuideTagOf(0), "first");
  ASSERT_EQ(shipped.GuideTagOf(1), "second");

  meowt::CombatData moved = shipped;
  moved.m_GuideTags = {{"first", 1}, {"second", 0}};
  Logical().m_NextLevel = moved;
  meowt::CombatManager::Instance().OnRestartGame();
  Step();
  GuideDataModule::SetGuideIndex("1008");
  GuideManager::Instance().StartGuide();
  Step(2);
  ASSERT_TRUE(InTarget());
  ASSERT_NE(CatNode(1), nullptr);
  EXPECT_EQ(Dialog()->GetTarget(), CatNode(1));
  // Pressed (with the blocks gone), the cat leaves and is no target any more while it slides.
  meowt::CombatGuideController& blocks = *Logical().m_GuideController;
  while (!blocks.m_GuideBlockInsLists.empty()) blocks.RemoveGuideBlock(blocks.m_GuideBlockInsLists.front().get());
  engine::ScriptedInput::TapAt(Dialog()->GetFingerPoint());
  Step();
  ASSERT_NE(CatNode(1), nullptr) << "still sliding out";
  EXPECT_EQ(Framework::GuideTargetRegistry::Instance().Find("board.cat.first").node, nullptr);

  meowt::CombatData untagged = shipped;
  untagged.m_GuideTags.clear();
  Logical().m_NextLevel = untagged;
  meowt::CombatManager::Instance().OnRestartGame();
  Step();
  m_Log.clear();
  GuideDataModule::SetGuideIndex("1007");
  GuideManager::Instance().GuideComplete();
  Step(2);
  EXPECT_TRUE(Logged("引导目标不存在:1008"));
  EXPECT_TRUE(Logged("引导目标不存在:1009"));
  EXPECT_EQ(Id(), "1010");
  EXPECT_FALSE(InTarget());
}

}  // namespace
}  // namespace meowt_test
