// The player is told once, with the game's toast, when the preference store cannot save.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameComponents.h"
#include "app/SaveStateNotice.h"
#include "engine/assets/Assets.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/ui/UIManager.h"
#include "home/GameSceneManager.h"
#include "support/DecorationTestFixture.h"

namespace {

// A store that keeps everything in memory, as the file store does while it cannot write.
class UnsavedStore final : public engine::PrefsStore {
public:
  std::optional<engine::PrefsValue> Read(std::string_view key) override { return m_Entries.Read(key); }
  // The entry is kept, but the inverted result reports failure for a write the memory store
  // accepted. The deletes work the same way.
  bool Write(std::string_view key, const engine::PrefsValue& value) override { return !m_Entries.Write(key, value); }
  bool HasKey(std::string_view key) override { return m_Entries.HasKey(key); }
  bool DeleteKey(std::string_view key) override { return !m_Entries.DeleteKey(key); }
  bool DeleteAll() override { return !m_Entries.DeleteAll(); }
  bool Save() override { return false; }
  std::vector<std::string> Keys() override { return m_Entries.Keys(); }
  bool CanSave() override { return saving; }
  bool saving = false;

private:
  engine::MemoryPrefsStore m_Entries;
};

class SaveStateNoticeTest : public meowt_test::DecorationTest {
protected:
  void SetUp() override {
    DecorationTest::SetUp();
    meowt::RegisterGameComponents(false);
  }
  void TearDown() override {
    // Scene state is static, so it is put back to None before the world and the base fixture are
    // torn down.
    meowt::GameSceneManager::SetSceneState(meowt::SceneStateEnum::None);
    engine::World::Get().Reset();
    DecorationTest::TearDown();
  }
};

TEST_F(SaveStateNoticeTest, ToldOnceAfterTheGameIsEnteredAndOnlyWhenTheStoreCannotSave) {
  // The prefab must be instantiated first, as Instance() is expected to return the manager it
  // contains.
  ASSERT_NE(engine::Assets::Instantiate("Assets/UI/UIManager.prefab"), nullptr);
  Framework::UIManager* ui = Framework::UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  meowt::SaveStateNotice notice;

  meowt::GameSceneManager::SetSceneState(meowt::SceneStateEnum::Home);
  // A refused poll must not use up the single notice: the same object still has to speak further
  // down.
  EXPECT_FALSE(notice.Poll()) << "a store that saves: nothing to tell";

  auto store = std::make_shared<UnsavedStore>();
  // SetStore hands back the store it replaces, which is kept so the last line can restore it for
  // later tests.
  auto previous = engine::PlayerPrefs::SetStore(store);
  meowt::GameSceneManager::SetSceneState(meowt::SceneStateEnum::Loading);
  EXPECT_FALSE(notice.Poll()) << "not behind the loading panel";
  EXPECT_TRUE(ui->GetMessages().empty());

  meowt::GameSceneManager::SetSceneState(meowt::SceneStateEnum::Home);
  EXPECT_TRUE(notice.Poll());
  // Fatal, because front() on an empty list is undefined.
  ASSERT_EQ(ui->GetMessages().size(), 1u);
  EXPECT_EQ(ui->GetMessages().front()->m_LabelTip->GetText(), meowt::SaveStateNotice::CannotSaveText);
  // Two seconds at sixty steps each, enough for the first toast to go, so an empty list below
  // means no second one was shown.
  Step(120);
  meowt::GameSceneManager::SetSceneState(meowt::SceneStateEnum::Game);
  // Polling repeatedly in another scene shows that neither time nor a scene change brings the
  // notice back.
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(notice.Poll()) << "once per run";
  EXPECT_TRUE(ui->GetMessages().empty());
  engine::PlayerPrefs::SetStore(previous);
}

}  // namespace
