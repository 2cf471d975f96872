// The name editor's saving rule over the shipped word lists and the player record.
#include <gtest/gtest.h>

#include <string>

#include "framework/event/EventCenter.h"
#include "framework/filter/UserNameManager.h"
#include "player/PlayerDataModule.h"
#include "profile/NameEditor.h"
#include "support/DecorationTestFixture.h"

using meowt::NameEditor;
using meowt::PlayerDataModule;
using Outcome = NameEditor::Outcome;

namespace {

// Fixture with the name filter initialised and a listener that counts name-change announcements,
// so a test can tell a save that was announced from a silent one.
class NameEditorTest : public meowt_test::DecorationTest {
protected:
  void SetUp() override {
    DecorationTest::SetUp();
    Framework::UserNameManager::Instance().Init();
    Framework::EventCenter::AddListener(NameEditor::kChangeNameEvent, Framework::Callback<>::Bind(this, [this] { ++changes; }));
  }
  int changes = 0;
  NameEditor editor;
};

struct SaveCase {
  const char* name;
  const char* typed;
  Outcome outcome;
  // The text handed back to the editor, with blocked parts starred out, one star per character and
  // not per byte: the two Chinese characters become "**", the four-letter word "****".
  const char* masked;
  const char* savedAfter;
  // Announcements expected from this one save.
  int changes;
};

TEST_F(NameEditorTest, SaveRuleTable) {
  const SaveCase cases[] = {
      {"the saved name again closes silently", "Player", Outcome::Unchanged, "Player", "Player", 0},
      {"a blocked word stays unsaved and is masked", "我是傻逼", Outcome::Rejected, "我是**", "Player", 0},
      {"English abuse is masked too", "fuck cat", Outcome::Rejected, "**** cat", "Player", 0},
      {"an ordinary name is saved and announced", "喵喵大王", Outcome::Saved, "喵喵大王", "喵喵大王", 1},
      {"an empty name passes the filter and is saved", "", Outcome::Saved, "", "", 1},
  };
  for (const SaveCase& c : cases) {
    // Each row starts from the same saved name. The counter is cleared after this call, so setting
    // the name here cannot count as an announcement.
    PlayerDataModule::SetName("Player");
    changes = 0;
    const NameEditor::Result result = editor.Save(c.typed);
    // Rejected text comes back masked but the stored name stays "Player", so masking never turns
    // into a save.
    EXPECT_EQ(result.outcome, c.outcome) << c.name;
    EXPECT_EQ(result.masked, c.masked) << c.name;
    EXPECT_EQ(PlayerDataModule::Name(), c.savedAfter) << c.name;
    EXPECT_EQ(changes, c.changes) << c.name;
  }
}

TEST_F(NameEditorTest, TheSavedNameSurvivesAReloadAndSavingItAgainAnnouncesNothing) {
  ASSERT_EQ(editor.Save("小猫咪").outcome, Outcome::Saved);
  // Drops the record held in memory, so the next read must come from the store.
  PlayerDataModule::ForgetCache();
  EXPECT_EQ(PlayerDataModule::Name(), "小猫咪");
  // The first save was announced; clearing the count makes the zero below speak for the second
  // save alone.
  changes = 0;
  EXPECT_EQ(editor.Save("小猫咪").outcome, Outcome::Unchanged);
  EXPECT_EQ(changes, 0);
}

}  // namespace
