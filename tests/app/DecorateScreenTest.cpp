// The decorate screen through the shipped home root: the panel opened by the panel manager, its
// buttons and list entries pressed where a player presses them, the room and the saved records
// checked afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "decoration/DecorateEvent.h"
#include "decoration/DecorateFunc.h"
#include "decoration/DecorateItem.h"
#include "decoration/DecorateManager.h"
#include "decoration/DecorateSaveDialog.h"
#include "decoration/DecorateSpineCatMono.h"
#include "decoration/DecorateUI.h"
#include "decoration/atlas/AtlasUI.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "framework/asset/AddressableManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "home/GameSceneManager.h"
#include "home/GuideDataModule.h"
#include "home/MainRootUI.h"
#include "home/MainUI.h"
#include "platform/cloud/GameDefine.h"
#include "platform/share/ScreenshotManager.h"
#include "puzzle/CombatDataModule.h"
#include "sdk/native/FakeGalleryService.h"
#include "sdk/native/FakeShareService.h"
#include "support/DecorationTestFixture.h"

namespace {

using meowt::DecorateItem;
using meowt::DecorateManager;
using meowt::DecorateUI;
using meowt::MainRootUI;
using Table::DecorateTypeEnum;

class DecorateScreenTest : public meowt_test::DecorationTest {
protected:
  void SetUp() override {
    DecorationTest::SetUp();
    meowt::RegisterGameComponents(false);
    meowt::GuideDataModule::ForgetCache();
    meowt::CombatDataModule::ForgetCache();
    meowt::GuideDataModule::SetGuideComplete(true);
    meowt::GameSceneManager::SetSceneState(meowt::SceneStateEnum::Home);
    ASSERT_NE(engine::Assets::Instantiate("Assets/UI/UIManager.prefab"), nullptr);
    sdk::IGalleryService::SetCurrent(&m_Gallery);
    sdk::IShareService::SetCurrent(&m_Share);
    // Each capture asks for a frame; the "drawn" frame is answered at once with nothing.
    meowt::ScreenshotManager::Instance().SetFrameCapture([this](std::function<void(const engine::Bitmap*)> done) {
      ++m_Captures;
      done(nullptr);
    });
    Framework::EventCenter::AddListener(
        meowt::DecorateEvent::ChangeDecorate,
        Framework::Callback<DecorateTypeEnum>::Bind(this, [this](DecorateTypeEnum type) { m_Changes.push_back(type); }));
  }
  void TearDown() override {
    meowt::ScreenshotManager::Instance().SetFrameCapture(nullptr);
    sdk::IGalleryService::SetCurrent(nullptr);
    sdk::IShareService::SetCurrent(nullptr);
    meowt::GameSceneManager::SetSceneState(meowt::SceneStateEnum::None);
    meowt::GuideDataModule::ForgetCache();
    meowt::CombatDataModule::ForgetCache();
    DecorationTest::TearDown();
  }

  // Opens the home root through the panel manager and waits for its show to end.
  MainRootUI* OpenHome() {
    MainRootUI* root = dynamic_cast<MainRootUI*>(Framework::UIManager::Instance()->ShowUI(Framework::UIPath::MainRootUI));
    EXPECT_NE(root, nullptr);
    RunFor(1.2);
    return root;
  }
  // Opens the home root and presses the cat-house button; the zoom ends and the screen shows.
  DecorateUI* OpenDecorate() {
    m_Root = OpenHome();
    if (m_Root == nullptr) return nullptr;
    Tap(m_Root->GetMainUI()->m_BtnCatHouse->GetGameObject());
    RunFor(0.5);
    DecorateUI* ui = m_Root->GetDecorateUI();
    EXPECT_NE(ui, nullptr);
    EXPECT_TRUE(ui != nullptr && ui->GetGameObject()->IsActiveInHierarchy());
    return ui;
  }
  // A press where the player would press, and the frames for the click to land.
  void Tap(const engine::GameObject* object) {
    ASSERT_NE(object, nullptr);
    // The press must land on the object itself (or a child), not on something drawn over it.
    const engine::Graphic* hit = engine::EventSystem::Raycast(engine::ScriptedInput::GetCenter(*object));
    const engine::GameObject* on = hit != nullptr ? hit->GetGameObject() : nullptr;
    while (on != nullptr && on != object) on = on->GetParent();
    ASSERT_EQ(on, object) << object->GetName() << " is covered by "
                          << (hit != nullptr ? hit->GetGameObject()->GetName() : std::string("nothing"));
    engine::ScriptedInput::TapOn(object);
    Step(2);
    // The buttons' click guard (0.3 s) ends before the next press.
    RunFor(0.35);
  }
  template <class T>
  void Tap(const engine::Ref<T>& ref) {
    ASSERT_NE(ref.Get(), nullptr);
    Tap(ref->GetGameObject());
  }
  // Presses the list entry of `id` (it must be listed and in view).
  void TapEntry(DecorateUI* ui, const std::string& id) {
    DecorateItem* item = ui->GetDecorateItemById(id);
    ASSERT_NE(item, nullptr) << id;
    RunFor(0.35);  // a list that just opened slides in first
    Tap(item->GetGameObject());
  }
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go.Get() != nullptr && go->IsActiveSelf(); }
  static bool Shown(const engine::Ref<engine::Image>& image) {
    return image.Get() != nullptr && image->GetGameObject()->IsActiveSelf() && image->GetSprite() != nullptr;
  }
  static bool IsOpen(const char* path) { return Framework::UIManager::Instance()->GetUI(path) != nullptr; }
  static std::vector<std::string> SelectedIds(DecorateUI* ui) {
    std::vector<std::string> ids;
    for (DecorateItem* item : ui->GetDecorateItems())
      if (item->IsSelect()) ids.push_back(item->GetId());
    return ids;
  }
  std::string LastToast() const {
    const auto& messages = Framework::UIManager::Instance()->GetMessages();
    if (messages.empty() || messages.back().Get() == nullptr) return {};
    return messages.back()->m_LabelTip->GetText();
  }
  static meowt::DecorateData& Working() { return DecorateManager::Instance().m_DecorateData; }

  MainRootUI* m_Root = nullptr;
  sdk::FakeGalleryService m_Gallery;
  sdk::FakeShareService m_Share;
  int m_Captures = 0;
  std::vector<DecorateTypeEnum> m_Changes;
};

// A fresh player who was given the first coat: the colour list puts the owned coat first, then
// the rest by number, locked; the first pick shows the cat at once, lights the save button and
// clears the coat's red points; tapping it again keeps the cat.
TEST_F(DecorateScreenTest, FirstColourPickShowsTheCatAndLightsSave) {
  meowt::DecorateDataModule::AddDecorateItem("3004");
  DecorateUI* ui = OpenDecorate();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(m_Root->GetCatGraphic(), nullptr);
  EXPECT_TRUE(Shown(ui->m_ImgOff));
  EXPECT_FALSE(Shown(ui->m_ImgOn));
  ASSERT_EQ(ui->m_ListRedPoint.size(), 8u);
  EXPECT_TRUE(Shown(ui->m_ListRedPoint[2])) << "the colour type's badge";
  EXPECT_FALSE(Shown(ui->m_ListRedPoint[3])) << "the house type's badge";

  Tap(ui->m_BtnColor);
  ASSERT_TRUE(ui->IsOpenDecorateItemList());
  EXPECT_EQ(ui->GetOpenDecorateType(), DecorateTypeEnum::Color);
  EXPECT_EQ(ui->m_LabelName->GetText(), "猫猫");
  const std::vector<std::string> expected = {"3004", "3001", "3002", "3003", "3005", "3006", "3007", "3008"};
  EXPECT_EQ(ui->GetListIds(), expected);
  DecorateItem* first = ui->GetDecorateItemById("3004");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsUnLock());
  EXPECT_TRUE(Shown(first->m_ImgRedPoint));
  DecorateItem* locked = ui->GetDecorateItemById("3001");
  ASSERT_NE(locked, nullptr);
  EXPECT_TRUE(Shown(locked->m_CtnLock));
  EXPECT_FALSE(Shown(locked->m_ImgBg));

  TapEntry(ui, "3004");
  ASSERT_NE(m_Root->GetCatGraphic(), nullptr) << "the cat shows at once";
  EXPECT_EQ(m_Root->GetCatGraphic()->GetInitialSkinName(), "calico");
  EXPECT_EQ(Working().m_ColorId, "3004");
  EXPECT_EQ(meowt::DecorateDataModule::ColorId(), "") << "nothing saved yet";
  EXPECT_TRUE(Shown(ui->m_ImgOn));
  EXPECT_FALSE(Shown(first->m_ImgRedPoint));
  EXPECT_FALSE(Shown(ui->m_ListRedPoint[2]));
  EXPECT_TRUE(Shown(first->m_CtnSelect));
  EXPECT_EQ(ui->m_ImgColor->GetSprite(), meowt::DecorateFunc::GetIconById("3004", DecorateTypeEnum::Color));

  // Tapping the chosen coat again keeps it; the cat cannot be taken away.
  m_Changes.clear();
  TapEntry(ui, "3004");
  EXPECT_EQ(Working().m_ColorId, "3004");
  EXPECT_TRUE(first->IsSelect());
  EXPECT_TRUE(m_Changes.empty());
  EXPECT_NE(m_Root->GetCatGraphic(), nullptr);

  // A locked coat only says so.
  TapEntry(ui, "3001");
  EXPECT_EQ(LastToast(), DecorateItem::LockedText);
  EXPECT_EQ(Working().m_ColorId, "3004");
}

// A selected toy taken off empties its slot and hides it in the room; a selected background
// tapped again goes back to "1001"; a second house replaces the first and alone carries the mark.
TEST_F(DecorateScreenTest, SelectionTogglesByType) {
  for (const char* id : {"5001", "5002", "1003", "4001", "4002"}) meowt::DecorateDataModule::AddDecorateItem(id);
  DecorateUI* ui = OpenDecorate();
  ASSERT_NE(ui, nullptr);

  Tap(ui->m_BtnToy);
  TapEntry(ui, "5002");
  EXPECT_EQ(Working().m_ToyId, "5002");
  EXPECT_TRUE(Shown(m_Root->m_ImgToy));
  TapEntry(ui, "5002");
  EXPECT_EQ(Working().m_ToyId, "");
  EXPECT_FALSE(Shown(m_Root->m_ImgToy));
  EXPECT_TRUE(SelectedIds(ui).empty());
  EXPECT_EQ(ui->m_ImgToy->GetSprite(), meowt::DecorateFunc::GetIconById("", DecorateTypeEnum::Toy));

  // Another type's list refills the open panel.
  Tap(ui->m_BtnBg);
  EXPECT_EQ(ui->GetOpenDecorateType(), DecorateTypeEnum::Bg);
  TapEntry(ui, "1003");
  EXPECT_EQ(Working().m_BgId, "1003");
  EXPECT_EQ(m_Root->m_ImgBg->GetSprite(),
            Framework::AddressableManager::Instance().LoadResource<engine::Sprite>("Assets/Texture/Decorate/Room/1003.png"));
  TapEntry(ui, "1003");
  EXPECT_EQ(Working().m_BgId, "1001");
  EXPECT_EQ(m_Root->m_ImgBg->GetSprite(),
            Framework::AddressableManager::Instance().LoadResource<engine::Sprite>("Assets/Texture/Decorate/Room/1001.png"));

  Tap(ui->m_BtnHouse);
  TapEntry(ui, "4001");
  TapEntry(ui, "4002");
  EXPECT_EQ(Working().m_HouseId, "4002");
  EXPECT_EQ(SelectedIds(ui), std::vector<std::string>{"4002"});
  EXPECT_EQ(ui->GetLastSelectDecorateId(), "4002");

  // The close button slides the list away and the room pans back.
  Tap(ui->m_BtnDecorateClose);
  RunFor(0.4);
  EXPECT_FALSE(ui->IsOpenDecorateItemList());
  EXPECT_EQ(ui->GetOpenDecorateType(), DecorateTypeEnum::None);
  EXPECT_FLOAT_EQ(m_Root->m_CtnDecorateRoot->GetRect().GetAnchoredPosition().y, 0);
  EXPECT_FLOAT_EQ(ui->m_CtnDecorate->GetRect().GetAnchoredPosition().y, DecorateUI::ListClosedY);
}

// Return with changes asks first; cancelling puts every changed layer back with one
// "ChangeDecorate" per restored type, then the room zooms back and the menu returns.
TEST_F(DecorateScreenTest, ReturnWithChangesAsksAndCancelRestoresEachChangedLayer) {
  for (const char* id : {"5001", "1003", "3002"}) meowt::DecorateDataModule::AddDecorateItem(id);
  meowt::DecorateDataModule::SetColorId("3002");
  DecorateUI* ui = OpenDecorate();
  ASSERT_NE(ui, nullptr);
  EXPECT_FLOAT_EQ(m_Root->m_CtnBgRoot->GetRect().GetLocalScale().x, 0.8f);
  Tap(ui->m_BtnBg);
  EXPECT_FLOAT_EQ(m_Root->m_CtnBgRoot->GetRect().GetAnchoredPosition().y, DecorateUI::RoomOpenOffsetY);
  TapEntry(ui, "1003");
  Tap(ui->m_BtnToy);
  TapEntry(ui, "5001");
  Tap(ui->m_BtnDecorateClose);

  m_Changes.clear();
  Tap(ui->m_BtnReturn);
  RunFor(0.6);
  ASSERT_TRUE(IsOpen(Framework::UIPath::DecorateSaveDialog));
  EXPECT_TRUE(ui->GetGameObject()->IsActiveSelf()) << "nothing is left before the choice";
  meowt::DecorateSaveDialog* dialog = nullptr;
  Framework::UIManager::Instance()->GetUI(Framework::UIPath::DecorateSaveDialog, &dialog);
  ASSERT_NE(dialog, nullptr);
  Tap(dialog->m_BtnCancel);
  RunFor(0.8);
  EXPECT_EQ(m_Changes, (std::vector<DecorateTypeEnum>{DecorateTypeEnum::Bg, DecorateTypeEnum::Toy}));
  EXPECT_EQ(Working().m_BgId, "1001");
  EXPECT_EQ(Working().m_ToyId, "");
  EXPECT_EQ(Working().m_ColorId, "3002");
  EXPECT_FALSE(Shown(m_Root->m_ImgToy));
  EXPECT_FALSE(IsOpen(Framework::UIPath::DecorateSaveDialog));
  EXPECT_FALSE(ui->GetGameObject()->IsActiveSelf());
  EXPECT_TRUE(m_Root->GetMainUI()->GetGameObject()->IsActiveSelf());
  EXPECT_FLOAT_EQ(m_Root->m_CtnBgRoot->GetRect().GetLocalScale().x, 1);
  EXPECT_FALSE(DecorateManager::Instance().IsShowSaveTip());

  // Without changes, return leaves at once.
  Tap(m_Root->GetMainUI()->m_BtnCatHouse);
  RunFor(0.4);
  Tap(ui->m_BtnReturn);
  RunFor(0.6);
  EXPECT_FALSE(IsOpen(Framework::UIPath::DecorateSaveDialog));
  EXPECT_TRUE(m_Root->GetMainUI()->GetGameObject()->IsActiveSelf());
}

// Saved through the dialog and again in place: the saved record takes the working ids, and a
// restart (records read again from the store, the home root opened anew) shows them in the room.
TEST_F(DecorateScreenTest, SavedChoiceSurvivesARestart) {
  for (const char* id : {"5003", "6002"}) meowt::DecorateDataModule::AddDecorateItem(id);
  DecorateUI* ui = OpenDecorate();
  ASSERT_NE(ui, nullptr);
  Tap(ui->m_BtnToy);
  TapEntry(ui, "5003");
  Tap(ui->m_BtnSave);
  EXPECT_EQ(meowt::DecorateDataModule::ToyId(), "5003");
  EXPECT_TRUE(Shown(ui->m_ImgOff));
  Tap(ui->m_BtnScaffold);
  TapEntry(ui, "6002");
  Tap(ui->m_BtnReturn);
  RunFor(0.6);
  meowt::DecorateSaveDialog* dialog = nullptr;
  ASSERT_TRUE(Framework::UIManager::Instance()->GetUI(Framework::UIPath::DecorateSaveDialog, &dialog));
  Tap(dialog->m_BtnSave);
  RunFor(0.8);
  EXPECT_EQ(meowt::DecorateDataModule::ScaffoldId(), "6002");
  EXPECT_FALSE(ui->IsOpenDecorateItemList()) << "leaving closes the list";
  EXPECT_FLOAT_EQ(m_Root->m_CtnDecorateRoot->GetRect().GetAnchoredPosition().y, 0);

  Framework::UIManager::Instance()->CloseUI(Framework::UIPath::MainRootUI);
  RunFor(1);
  ForgetCaches();
  Working() = meowt::DecorateData{};  // what a new process starts with before the root opens
  MainRootUI* root = OpenHome();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(Working().m_ToyId, "5003");
  EXPECT_EQ(root->m_ImgToy->GetSprite(), meowt::DecorateFunc::GetResById("5003"));
  EXPECT_EQ(root->m_ImgScaffold->GetSprite(), meowt::DecorateFunc::GetResById("6002"));
}

// The picture button is there only past the level of global parameter "1004"; the first picture
// ever grants the decoration of "1002" with its reward dialog, the second grants nothing.
TEST_F(DecorateScreenTest, PictureButtonThresholdAndTheFirstPictureReward) {
  struct Case {
    int level;
    bool shown;
  };
  for (const Case c : {Case{3, false}, Case{4, true}}) {
    SCOPED_TRACE(c.level);
    meowt::CombatDataModule::SetGameLevelShow(c.level);
    DecorateUI* ui = OpenDecorate();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(Shown(engine::Ref<engine::GameObject>(ui->m_BtnPicture->GetGameObject())), c.shown);
    Framework::UIManager::Instance()->CloseUI(Framework::UIPath::MainRootUI);
    RunFor(1);
  }

  DecorateUI* ui = OpenDecorate();
  ASSERT_NE(ui, nullptr);
  ASSERT_FALSE(meowt::DecorateDataModule::PictureShareData());
  const std::size_t scores = m_Scores.size();
  Tap(ui->m_BtnPicture);
  EXPECT_TRUE(ui->IsTakingPicture());
  EXPECT_FALSE(ui->m_CtnTop->IsActiveSelf()) << "the bars are hidden for the picture";
  RunFor(2);
  EXPECT_EQ(m_Captures, 1);
  EXPECT_TRUE(ui->m_CtnTop->IsActiveSelf());
  EXPECT_TRUE(meowt::DecorateDataModule::PictureShareData());
  EXPECT_TRUE(meowt::DecorateFunc::IsUnlock("1003"));
  EXPECT_EQ(m_Scores.size(), scores + 1);
  EXPECT_TRUE(IsOpen(Framework::UIPath::GetRewardDialog));
  Framework::UIManager::Instance()->CloseUI(Framework::UIPath::GetRewardDialog);
  RunFor(1);

  Tap(ui->m_BtnPicture);
  RunFor(2);
  EXPECT_EQ(m_Captures, 2);
  EXPECT_EQ(m_Scores.size(), scores + 1) << "the second picture grants nothing";
  EXPECT_FALSE(IsOpen(Framework::UIPath::GetRewardDialog));
}

// A store that a killed process leaves behind: every write after the one to `lastKey` is lost.
class StoreKilledAfter final : public engine::PrefsStore {
public:
  StoreKilledAfter(engine::PrefsStore& kept, std::string lastKey) : m_Kept(kept), m_LastKey(std::move(lastKey)) {}
  bool Killed() const { return m_Killed; }
  std::optional<engine::PrefsValue> Read(std::string_view key) override { return m_Kept.Read(key); }
  bool Write(std::string_view key, const engine::PrefsValue& value) override {
    if (m_Killed) return true;
    m_Killed = key == m_LastKey;
    return m_Kept.Write(key, value);
  }
  bool HasKey(std::string_view key) override { return m_Kept.HasKey(key); }
  bool DeleteKey(std::string_view key) override { return m_Killed || m_Kept.DeleteKey(key); }
  bool DeleteAll() override { return m_Killed || m_Kept.DeleteAll(); }
  bool Save() override { return true; }
  std::vector<std::string> Keys() override { return m_Kept.Keys(); }

private:
  engine::PrefsStore& m_Kept;
  std::string m_LastKey;
  bool m_Killed = false;
};

// The first picture's flag is saved after its reward: a process killed right after the flag's
// write still owns the decoration the flag says it was given.
TEST_F(DecorateScreenTest, AKillRightAfterTheFirstPictureFlagKeepsTheReward) {
  meowt::CombatDataModule::SetGameLevelShow(5);
  DecorateUI* ui = OpenDecorate();
  ASSERT_NE(ui, nullptr);
  ASSERT_FALSE(meowt::DecorateFunc::IsUnlock("1003"));
  auto killed = std::make_shared<StoreKilledAfter>(m_Prefs.Store(), std::string(meowt::GameDefine::PictureShareData));
  auto previous = engine::PlayerPrefs::SetStore(killed);
  Tap(ui->m_BtnPicture);
  RunFor(2);
  engine::PlayerPrefs::SetStore(previous);
  ASSERT_TRUE(killed->Killed()) << "the flag was written";
  Framework::UIManager::Instance()->CloseUI(Framework::UIPath::MainRootUI);
  RunFor(1);
  ForgetCaches();  // what the next run reads
  EXPECT_TRUE(meowt::DecorateDataModule::PictureShareData());
  EXPECT_TRUE(meowt::DecorateFunc::IsUnlock("1003")) << "the reward is saved before its flag";
}

// The atlas opens by its address; until its layout ships the button says so. With changes
// pending it asks first, and the choice is applied before the atlas is asked for.
TEST_F(DecorateScreenTest, AtlasButtonAsksFirstWithPendingChanges) {
  meowt::DecorateDataModule::AddDecorateItem("7001");
  DecorateUI* ui = OpenDecorate();
  ASSERT_NE(ui, nullptr);
  Tap(ui->m_BtnBowl);
  TapEntry(ui, "7001");
  Tap(ui->m_BtnDecorateClose);
  Tap(ui->m_BtnAtlas);
  RunFor(0.6);
  meowt::DecorateSaveDialog* dialog = nullptr;
  ASSERT_TRUE(Framework::UIManager::Instance()->GetUI(Framework::UIPath::DecorateSaveDialog, &dialog));
  Tap(dialog->m_BtnSave);
  RunFor(0.6);
  EXPECT_EQ(meowt::DecorateDataModule::BowlId(), "7001");
  EXPECT_TRUE(Shown(ui->m_ImgOff));
  EXPECT_TRUE(IsOpen(Framework::UIPath::AtlasUI));
}

// The atlas opens over the screen with the bars set aside (they showed round its card and under
// its ribbon); closing it brings them back, and the atlas opens again from the same button.
TEST_F(DecorateScreenTest, BarsStepAsideWhileTheAtlasIsUp) {
  DecorateUI* ui = OpenDecorate();
  ASSERT_NE(ui, nullptr);
  const auto barsShown = [ui] { return Shown(ui->m_CtnTop) && Shown(ui->m_CtnLeft) && Shown(ui->m_CtnRight) && Shown(ui->m_CtnBottom); };
  const auto barsHidden = [ui] {
    return !Shown(ui->m_CtnTop) && !Shown(ui->m_CtnLeft) && !Shown(ui->m_CtnRight) && !Shown(ui->m_CtnBottom);
  };
  ASSERT_TRUE(barsShown());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Tap(ui->m_BtnAtlas);
    RunFor(0.6);
    meowt::AtlasUI* atlas = nullptr;
    ASSERT_TRUE(Framework::UIManager::Instance()->GetUI(Framework::UIPath::AtlasUI, &atlas));
    EXPECT_TRUE(ui->IsAtlasOpen());
    EXPECT_TRUE(barsHidden());
    Tap(atlas->m_BtnClose);
    RunFor(0.6);
    EXPECT_FALSE(IsOpen(Framework::UIPath::AtlasUI));
    EXPECT_FALSE(ui->IsAtlasOpen());
    EXPECT_TRUE(barsShown());
  }
}

// A completed group lights the atlas badge; a house granted while the screen is up lights the
// house type's badge and its entry, and looking at the entry clears both.
TEST_F(DecorateScreenTest, BadgesFollowTheMarks) {
  DecorateUI* ui = OpenDecorate();
  ASSERT_NE(ui, nullptr);
  EXPECT_FALSE(Shown(ui->m_ListRedPoint[3]));
  EXPECT_FALSE(Shown(ui->m_ImgAtlasRedPoint));
  meowt::DecorateDataModule::AddDecorateItem("4003");
  EXPECT_TRUE(Shown(ui->m_ListRedPoint[3]));
  Tap(ui->m_BtnHouse);
  DecorateItem* item = ui->GetDecorateItemById("4003");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(Shown(item->m_ImgRedPoint));
  TapEntry(ui, "4003");
  EXPECT_FALSE(Shown(item->m_ImgRedPoint));
  EXPECT_FALSE(Shown(ui->m_ListRedPoint[3]));

  meowt::RedPointDataModule::AddDecorateGroupId("1001");
  EXPECT_TRUE(Shown(ui->m_ImgAtlasRedPoint));

  // Closing the home root stops the screen and every entry listening.
  Framework::UIManager::Instance()->CloseUI(Framework::UIPath::MainRootUI);
  RunFor(1);
  EXPECT_EQ(Framework::EventCenter::ListenerCount(meowt::RedPointEvent::RedPointChangeEvent), 1u) << "only the fixture's";
  EXPECT_EQ(Framework::EventCenter::ListenerCount(meowt::DecorateEvent::ChangeDecorate), 1u) << "only the test's";
}

// The cat plays its action once, then idles; a tap replays it unless the action is the
// default one or is already playing.
TEST_F(DecorateScreenTest, CatPlaysItsActionAndReplaysItOnATap) {
  meowt::DecorateDataModule::AddDecorateItem("3001");
  meowt::DecorateDataModule::SetColorId("3001");
  meowt::DecorateDataModule::SetActionId("2002");
  MainRootUI* root = OpenHome();
  ASSERT_NE(root, nullptr);
  meowt::DecorateSpineCatMono* cat = root->GetDecorateSpineCatMono();
  ASSERT_NE(cat, nullptr);
  engine::SkeletonGraphic* graphic = root->GetCatGraphic();
  ASSERT_NE(graphic, nullptr);
  RunFor(4);  // stretch lasts 3.4 s
  EXPECT_EQ(graphic->GetAnimationState()->GetCurrent(0)->GetAnimationName(), "idle");
  EXPECT_TRUE(graphic->GetAnimationState()->GetCurrent(0)->GetLoop());
  Tap(cat->GetGameObject());
  EXPECT_EQ(cat->GetPlayingAction(), "stretch");
  const auto playing = graphic->GetAnimationState()->GetCurrent(0);
  Tap(cat->GetGameObject());
  EXPECT_EQ(graphic->GetAnimationState()->GetCurrent(0), playing) << "a tap during the action does not restart it";
  cat->ChangeAction("2001");
  RunFor(4);
  // The default action's animation is "idle" itself, so only the track entry tells a replay.
  const auto idle = graphic->GetAnimationState()->GetCurrent(0);
  ASSERT_NE(idle, nullptr);
  Tap(cat->GetGameObject());
  EXPECT_EQ(graphic->GetAnimationState()->GetCurrent(0), idle) << "the default action is not replayed";
  EXPECT_EQ(graphic->GetAnimationState()->GetCurrent(0)->GetAnimationName(), "idle");
}

}  // namespace
