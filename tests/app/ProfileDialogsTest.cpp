// The settings card, the name editor and the avatar editor over the shipped prefabs, tables
// and word lists, opened through the real panel manager: the close guard, the switches, the
// name flow with a blocked word, the avatar flow with its save hint both ways, and the
// redraws of the settings card and the head widget when the editors save.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/GameComponents.h"
#include "app/GameServices.h"
#include "decoration/DecorateFunc.h"
#include "engine/core/Application.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputQueue.h"
#include "engine/input/PointerEventData.h"
#include "engine/text/FontLibrary.h"
#include "framework/data/SettingModule.h"
#include "framework/filter/UserNameManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "home/CommonHead.h"
#include "home/MainRootUI.h"
#include "home/MainUI.h"
#include "platform/MainEvent.h"
#include "platform/config/AppConfig.h"
#include "profile/HeadItem.h"
#include "profile/HeadSaveHintDialog.h"
#include "profile/HeadSetSelectDialog.h"
#include "profile/NameDialog.h"
#include "profile/NameEditor.h"
#include "profile/SettingDialog.h"
#include "profile/SignInDialog.h"
#include "sdk/native/FakeUrlOpener.h"
#include "sdk/native/IShareService.h"
#include "support/DecorationTestFixture.h"

namespace {

using Framework::UIPath;
using meowt::HeadItem;
using meowt::HeadSetSelectDialog;
using meowt::PlayerDataModule;
using Table::DecorateTypeEnum;

// Runs the dialogs under a real UIManager and records the name and avatar change events. Time
// moves only when a test steps it, through Step, RunFor or a helper that calls them, so the
// half-second close guards can be tested on either side of their limit.
class ProfileDialogsTest : public meowt_test::DecorationTest {
protected:
  // The name filter is set up once for the whole suite, not before each test.
  static void SetUpTestSuite() { Framework::UserNameManager::Instance().Init(); }
  void SetUp() override {
    DecorationTest::SetUp();
    // The component types have to be registered before the UIManager prefab below is instantiated,
    // since the prefab is built from them.
    meowt::RegisterGameComponents(false);
    // Dropped here and again in TearDown, so a music or sound switch left off by one test is not
    // seen by the next.
    Framework::SettingModule::ForgetCacheForTests();
    // AppConfig is shared by the whole process and some tests replace it. The copy taken here is
    // what TearDown puts back.
    m_Config = meowt::AppConfig::Get();
    ASSERT_NE(engine::Assets::Instantiate("Assets/UI/UIManager.prefab"), nullptr);
    ASSERT_NE(Framework::UIManager::Instance(), nullptr);
    for (const char* key : {meowt::MainEvent::ChangeName, meowt::MainEvent::ChangeHead}) {
      // The lambda keeps its own copy of the name, because it runs long after this loop has ended.
      // Events land in m_Events in the order they are broadcast.
      const std::string k = key;
      Framework::EventCenter::AddListener(key, Framework::Callback<>::Bind(this, [this, k] { m_Events.push_back(k); }));
    }
  }
  void TearDown() override {
    meowt::AppConfig::Set(m_Config);
    // Tests install an opener that lives on their own stack. They unset it on their last line, but
    // a failed ASSERT returns before that, so it is unset here too.
    sdk::IUrlOpener::SetCurrent(nullptr);
    Framework::SettingModule::ForgetCacheForTests();
    DecorationTest::TearDown();
  }

  Framework::UIManager& UI() { return *Framework::UIManager::Instance(); }
  template <class T>
  T* Open(const char* path, const Framework::UIParams& params = {}) {
    // The cast gives null both when nothing opened and when the panel is of another type. A
    // function that returns a value cannot use ASSERT, so this only records the failure and the
    // caller has to check for null.
    T* panel = dynamic_cast<T*>(UI().ShowUI(path, params));
    EXPECT_NE(panel, nullptr) << path;
    return panel;
  }
  bool IsOpen(const char* path) { return UI().GetUI(path) != nullptr; }
  // A touch-effect press; the long click guard is waited out first.
  void Press(const engine::Ref<meowt::ButtonTouchEffect>& button) {
    ASSERT_NE(button.Get(), nullptr);
    // Every press costs 0.35 s of game time, which counts towards any guard or animation that is
    // running: two presses in a row take 0.7 s, more than a close guard lasts.
    RunFor(0.35);
    button->OnClick();
  }
  // A click on a plain button, as the input system delivers it (refused while not interactable).
  static void Click(const engine::Ref<engine::Button>& button) {
    ASSERT_NE(button.Get(), nullptr);
    // Unlike Press, this lets no time pass, so a test can place a click at an exact moment of the
    // close guard.
    button->OnPointerClick(engine::PointerEventData{});
  }
  // Runs the avatar list's build-up to its end.
  void BuildList(HeadSetSelectDialog* dialog) {
    // The cap of 200 steps ends the loop if the list never finishes; the assertion after it then
    // reports that instead of the test hanging.
    for (int i = 0; i < 200 && dialog->IsBuilding(); ++i) Step();
    ASSERT_FALSE(dialog->IsBuilding());
  }
  static HeadItem* ItemOf(HeadSetSelectDialog* dialog, const std::string& id) {
    // Gives null for an id that is not in the list. Callers use the result directly, so the list
    // has to be built first.
    for (const auto& ref : dialog->Items())
      if (ref.Get() != nullptr && ref->GetId() == id) return ref.Get();
    return nullptr;
  }
  // Looks at the object's own flag, not at its parents, and takes an unbound reference as
  // inactive.
  static bool Active(const engine::Ref<engine::GameObject>& go) { return go.Get() != nullptr && go->IsActiveSelf(); }
  static std::shared_ptr<engine::Sprite> HeadIcon(const std::string& id) {
    return meowt::DecorateFunc::GetIconById(id, DecorateTypeEnum::Head);
  }

  std::vector<std::string> m_Events;
  meowt::AppConfig m_Config;
};

TEST_F(ProfileDialogsTest, TheHomeHeadOpensTheSettingsAndTheGroupButtonTheConfiguredGroupCard) {
  sdk::FakeUrlOpener opener;
  sdk::IUrlOpener::SetCurrent(&opener);
  meowt::AppConfig config = meowt::AppConfig::Get();
  // The leading zero matters: the link must contain the number exactly as configured, which would
  // fail if it were ever turned into an integer.
  config.playerGroupNumber = "0123456789";
  meowt::AppConfig::Set(config);
  auto* root = Open<meowt::MainRootUI>(UIPath::MainRootUI);
  ASSERT_NE(root, nullptr);
  ASSERT_NE(root->GetMainUI(), nullptr);
  meowt::CommonHead* head = root->GetMainUI()->m_CommonHead.Get();
  ASSERT_NE(head, nullptr);
  Press(head->m_BtnClick);
  EXPECT_TRUE(IsOpen(UIPath::SettingDialog));
  Press(root->GetMainUI()->m_BtnQq);
  // Exactly one link, so the press that opened the settings did not open a page as well.
  ASSERT_EQ(opener.opened.size(), 1u);
  EXPECT_NE(opener.opened[0].find("&uin=0123456789&card_type=group&source=qrcode"), std::string::npos) << opener.opened[0];
  sdk::IUrlOpener::SetCurrent(nullptr);
}

TEST_F(ProfileDialogsTest, ALongNameShrinksToItsLabelOnTheHomeHeadAndTheSettingsPlate) {
  // The name's labels had a fixed size: twelve characters ran over the avatar and the pencil.
  auto* root = Open<meowt::MainRootUI>(UIPath::MainRootUI);
  ASSERT_NE(root, nullptr);
  ASSERT_NE(root->GetMainUI(), nullptr);
  meowt::CommonHead* head = root->GetMainUI()->m_CommonHead.Get();
  ASSERT_NE(head, nullptr);
  auto* settings = Open<meowt::SettingDialog>(UIPath::SettingDialog);
  ASSERT_NE(settings, nullptr);
  engine::Label* onHome = head->m_LabelName.Get();
  engine::Label* onPlate = settings->m_LabelName.Get();
  ASSERT_NE(onHome, nullptr);
  ASSERT_NE(onPlate, nullptr);
  // Both sizes are read while the labels still show the default name, which fits. They are the
  // layout's own sizes, against which every case below is measured.
  const float homeSize = onHome->GetFontSize();
  const float plateSize = onPlate->GetFontSize();
  // The three possible outcomes: the name fits as it is, it fits after shrinking, or it is still
  // too wide at the smallest size and is cut off.
  struct Case {
    const char* name;
    bool shrinks;
    bool clipped;
  };
  // The order matters. A short name comes last to show that the full size and the normal overflow
  // return after a label has been shrunk and clipped.
  for (const Case& c : {Case{"Player", false, false}, Case{"喵喵喵喵喵喵喵喵喵喵喵喵", true, false},
                        Case{"WWWWWWWWWWWWWWWWWWWWWWWW", true, true}, Case{"小橘", false, false}}) {
    SCOPED_TRACE(c.name);
    PlayerDataModule::SetName(c.name);
    // The labels redraw on this event, so the new name has to be stored before it is broadcast.
    Framework::EventCenter::Broadcast(meowt::MainEvent::ChangeName);
    for (auto [label, layoutSize, minScale] : {std::tuple{onHome, homeSize, meowt::CommonHead::NameMinScale},
                                               std::tuple{onPlate, plateSize, meowt::SettingDialog::NameMinScale}}) {
      EXPECT_EQ(label->GetText(), c.name);
      const float width = label->GetGameObject()->GetRect().GetSize().x;
      // The shrinking stops at a share of the layout's size, with half a unit allowed for
      // rounding. A layout size of 40 and a scale of 0.5, for example, would give a floor of 20
      // and accept 19.5.
      EXPECT_GE(label->GetFontSize(), layoutSize * minScale - 0.5f);
      if (!c.shrinks) {
        EXPECT_EQ(label->GetFontSize(), layoutSize) << "a short name keeps the layout's size";
        EXPECT_EQ(label->GetOverflow(), engine::TextOverflow::Overflow);
        continue;
      }
      EXPECT_LT(label->GetFontSize(), layoutSize);
      if (c.clipped) {
        EXPECT_EQ(label->GetOverflow(), engine::TextOverflow::Clip) << "what still does not fit is cut at the edge";
      } else {
        EXPECT_LE(label->GetPreferredSize().x, width) << "the shrunk line fits its label";
        EXPECT_EQ(label->GetOverflow(), engine::TextOverflow::Overflow);
      }
    }
  }
}

TEST_F(ProfileDialogsTest, CloseButtonsRefuseClicksForHalfASecond) {
  // Each guarded dialog: the close button and its hint wake only after 0.5 s.
  for (const char* path : {UIPath::SettingDialog, UIPath::NameDialog, UIPath::HeadSetSelectDialog}) {
    SCOPED_TRACE(path);
    // Opened as the common base class, because the close button, the hint and the guard under test
    // belong to it. One loop can so cover three different dialogs.
    auto* dialog = Open<meowt::ProfileDialogBase>(path);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Active(dialog->m_Continue));
    RunFor(0.4);
    Click(dialog->m_BtnClose);
    EXPECT_TRUE(IsOpen(path)) << "a click during the first half second does nothing";
    EXPECT_FALSE(Active(dialog->m_Continue));
    // Brings the total to 0.4 + 0.15 = 0.55 s, just past the guard. The refused click in between
    // took no time and did not start the wait again.
    RunFor(0.15);
    EXPECT_TRUE(dialog->IsCloseReady());
    EXPECT_TRUE(Active(dialog->m_Continue));
    Click(dialog->m_BtnClose);
    // The manager stops listing the panel at once, while its closing animation still runs. That is
    // why time passes before the next dialog is opened.
    EXPECT_FALSE(IsOpen(path));
    RunFor(0.5);  // the close animation
  }
}

TEST_F(ProfileDialogsTest, SettingsShowTheVersionAndTheSwitchesFollowEachPress) {
  auto* dialog = Open<meowt::SettingDialog>(UIPath::SettingDialog);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->m_LabelVersion->GetText(), "v" + engine::Application::Version());
  EXPECT_EQ(dialog->m_LabelName->GetText(), "Player");
  EXPECT_EQ(dialog->m_ImgHead->GetSprite(), HeadIcon("9001"));
  // Holds references to the dialog's own fields, so the dialog has to stay open while the table is
  // in use. The function pointer reads the stored setting, to compare it with what the card shows.
  struct Switch {
    const engine::Ref<meowt::ButtonTouchEffect>& button;
    const engine::Ref<engine::GameObject>& on;
    const engine::Ref<engine::GameObject>& off;
    bool (*state)();
  };
  const Switch switches[] = {
      {dialog->m_BtnMusic, dialog->m_CtnMusicOn, dialog->m_CtnMusicOff, &Framework::SettingModule::MusicState},
      {dialog->m_BtnSound, dialog->m_CtnSoundOn, dialog->m_CtnSoundOff, &Framework::SettingModule::SoundState},
  };
  for (const Switch& s : switches) {
    // The state is checked before each press: on, off, on. The third press leaves the switch off
    // again, so a fourth one after the loop is needed to end where it started.
    for (const bool expected : {true, false, true}) {
      EXPECT_EQ(s.state(), expected);
      EXPECT_EQ(Active(s.on), expected);
      EXPECT_EQ(Active(s.off), !expected);
      Press(s.button);
    }
    Press(s.button);  // back on for the next switch's start
  }
}

TEST_F(ProfileDialogsTest, SettingsButtonsOpenTheEditorsTheGiftCodeAndTheAgreements) {
  sdk::FakeUrlOpener opener;
  sdk::IUrlOpener::SetCurrent(&opener);
  meowt::AppConfig config = meowt::AppConfig::Get();
  config.publisherSite = "https://pub.example";
  meowt::AppConfig::Set(config);
  auto* dialog = Open<meowt::SettingDialog>(UIPath::SettingDialog);
  ASSERT_NE(dialog, nullptr);
  Press(dialog->m_BtnTerms);
  Press(dialog->m_BtnPrivacy);
  // Both links are the configured site followed by a fixed path, in the order in which the buttons
  // were pressed.
  EXPECT_EQ(opener.opened,
            (std::vector<std::string>{"https://pub.example/archives/UserAgreement", "https://pub.example/archives/PrivacyAgreement"}));
  Press(dialog->m_BtnName);
  EXPECT_TRUE(IsOpen(UIPath::NameDialog));
  EXPECT_TRUE(IsOpen(UIPath::SettingDialog)) << "the editors open above the settings";
  // Closed through the manager, not with the dialog's button, so there is no close guard to wait
  // for.
  UI().CloseUI(UIPath::NameDialog);
  Press(dialog->m_BtnHead);
  EXPECT_TRUE(IsOpen(UIPath::HeadSetSelectDialog));
  UI().CloseUI(UIPath::HeadSetSelectDialog);
  Press(dialog->m_BtnCdk);
  EXPECT_FALSE(IsOpen(UIPath::SettingDialog)) << "the gift-code dialog replaces the settings";
  EXPECT_TRUE(IsOpen(UIPath::CdkDialog));
  sdk::IUrlOpener::SetCurrent(nullptr);
}

TEST_F(ProfileDialogsTest, TheSettingsHintHidesWhileAnEditorLiesOverTheCard) {
  // The editors' hints sit just above the settings card's own: both shown printed over each other.
  auto* settings = Open<meowt::SettingDialog>(UIPath::SettingDialog);
  ASSERT_NE(settings, nullptr);
  // Longer than the half-second guard, so the card's own hint is showing before an editor covers
  // it.
  RunFor(0.6);
  ASSERT_TRUE(Active(settings->m_Continue));
  for (const char* editor : {UIPath::NameDialog, UIPath::HeadSetSelectDialog}) {
    SCOPED_TRACE(editor);
    auto* dialog = Open<meowt::ProfileDialogBase>(editor);
    ASSERT_NE(dialog, nullptr);
    RunFor(0.6);
    EXPECT_TRUE(Active(dialog->m_Continue)) << "the dialog on top shows its hint";
    EXPECT_FALSE(Active(settings->m_Continue)) << "the card below hides its hint";
    EXPECT_TRUE(dialog->m_BtnClose->GetGameObject()->IsActiveSelf());
    // These two checks go together with the ones after the editor closes: the card's button and
    // hint are only hidden while covered, and both must come back.
    EXPECT_FALSE(settings->m_BtnClose->GetGameObject()->IsActiveSelf())
        << "the card below hides its close button too: two would stack at the corner";
    Click(dialog->m_BtnClose);
    RunFor(0.6);  // the close animation
    ASSERT_FALSE(IsOpen(editor));
    EXPECT_TRUE(Active(settings->m_Continue)) << "back on top, the card shows its hint again";
    EXPECT_TRUE(settings->m_BtnClose->GetGameObject()->IsActiveSelf());
  }
  // An editor opened before the card's half second is up: the hint wakes hidden.
  UI().CloseUI(UIPath::SettingDialog);
  RunFor(0.6);
  settings = Open<meowt::SettingDialog>(UIPath::SettingDialog);
  ASSERT_NE(settings, nullptr);
  // No time passes between the two openings, so the card's guard runs out while the editor already
  // covers it. The card is then ready to close, yet its hint must stay hidden: being ready and
  // being on top are separate conditions.
  auto* name = Open<meowt::NameDialog>(UIPath::NameDialog);
  ASSERT_NE(name, nullptr);
  RunFor(0.6);
  EXPECT_TRUE(settings->IsCloseReady());
  EXPECT_FALSE(Active(settings->m_Continue));
}

TEST_F(ProfileDialogsTest, NameFlowMasksABlockedWordThenSavesTheMaskedText) {
  auto* settings = Open<meowt::SettingDialog>(UIPath::SettingDialog);
  auto* dialog = Open<meowt::NameDialog>(UIPath::NameDialog);
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->m_InputName->GetText(), "Player");

  // The same name again: closes without a word.
  Press(dialog->m_BtnSave);
  EXPECT_FALSE(IsOpen(UIPath::NameDialog));
  EXPECT_TRUE(m_Events.empty());
  // "<absent>" is what Stored gives for a record that was never written. The name shown so far is
  // therefore the default, not a saved one.
  EXPECT_EQ(Stored("PlayerData"), "<absent>") << "nothing is written";

  // A blocked word: not saved, the input shows the mask, the hint opens above.
  dialog = Open<meowt::NameDialog>(UIPath::NameDialog);
  ASSERT_NE(dialog, nullptr);
  dialog->m_InputName->SetText("傻逼喵喵");
  Press(dialog->m_BtnSave);
  EXPECT_TRUE(IsOpen(UIPath::NameDialog));
  EXPECT_TRUE(IsOpen(UIPath::NameSaveHintDialog));
  // The mask has one asterisk for each blocked character, so two characters become two asterisks
  // and the rest of the name stays. The player sees the changed text before anything is saved.
  EXPECT_EQ(dialog->m_InputName->GetText(), "**喵喵");
  EXPECT_EQ(PlayerDataModule::Name(), "Player");
  EXPECT_TRUE(m_Events.empty());
  UI().CloseUI(UIPath::NameSaveHintDialog);

  // Saving the masked text passes: the filter no longer changes it.
  Press(dialog->m_BtnSave);
  EXPECT_FALSE(IsOpen(UIPath::NameDialog));
  EXPECT_FALSE(IsOpen(UIPath::NameSaveHintDialog));
  EXPECT_EQ(PlayerDataModule::Name(), "**喵喵");
  EXPECT_NE(Stored("PlayerData").find("**喵喵"), std::string::npos);
  // One event for three presses of the save button: neither the unchanged name nor the blocked one
  // was announced.
  EXPECT_EQ(m_Events, std::vector<std::string>{meowt::MainEvent::ChangeName});
  EXPECT_EQ(settings->m_LabelName->GetText(), "**喵喵") << "the settings card redraws";
}

TEST_F(ProfileDialogsTest, AvatarListBuildsHiddenThenShowsOwnedFirstLockedLockedAndNewDotted) {
  PlayerDataModule::AddHeadId("9005");
  // Owning the avatar and having it marked as new are two separate records. The first unlocks the
  // item, the second puts the red dot on it.
  meowt::RedPointDataModule::AddDecorateId("9005");
  auto* dialog = Open<HeadSetSelectDialog>(UIPath::HeadSetSelectDialog);
  ASSERT_NE(dialog, nullptr);
  Step(3);
  // One item is there at opening and each of the three steps adds another, 1 + 3 = 4. They stay
  // hidden until the whole list is built.
  EXPECT_EQ(dialog->Items().size(), 4u) << "one item at opening, then one a frame";
  for (const auto& item : dialog->Items()) EXPECT_FALSE(item->GetGameObject()->IsActiveSelf());
  BuildList(dialog);
  std::vector<std::string> order;
  for (const auto& item : dialog->Items()) {
    order.push_back(item->GetId());
    EXPECT_TRUE(item->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(Active(item->m_ImgLock), !item->IsUnLock()) << item->GetId();
    EXPECT_EQ(Active(item->m_ImgSelect), item->GetId() == "9001") << item->GetId();
    EXPECT_EQ(Active(item->m_ImgRed), item->GetId() == "9005") << item->GetId();
    EXPECT_NE(item->m_ImgIcon->GetSprite(), nullptr) << item->GetId();
  }
  // The owned avatars 9001 and 9005 come first, then the locked ones. Within each group the ids
  // ascend, so 9005 moves ahead of 9002.
  EXPECT_EQ(order, (std::vector<std::string>{"9001", "9005", "9002", "9003", "9004", "9006", "9007", "9008"}));
  // Nothing has been chosen that differs from the saved avatar, so the save button starts with its
  // disabled look.
  EXPECT_TRUE(Active(dialog->m_ImgOff));
  EXPECT_FALSE(Active(dialog->m_ImgOn));
}

TEST_F(ProfileDialogsTest, ChoosingLockedDoesNothingAndAnOwnedNewOneClearsItsDotUnsaved) {
  PlayerDataModule::AddHeadId("9005");
  meowt::RedPointDataModule::AddDecorateId("9005");
  // Opened before the avatar list, so that its red dot can be seen both lit and, once the new
  // avatar has been looked at, gone.
  auto* settings = Open<meowt::SettingDialog>(UIPath::SettingDialog);
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(Active(settings->m_ImgRed));
  auto* dialog = Open<HeadSetSelectDialog>(UIPath::HeadSetSelectDialog);
  ASSERT_NE(dialog, nullptr);
  BuildList(dialog);
  // The list of messages must be empty at this point, or the count of one below would not prove
  // that the locked tap raised its own message.
  ASSERT_TRUE(UI().GetMessages().empty());
  Press(ItemOf(dialog, "9002")->m_BtnClick);
  EXPECT_EQ(dialog->m_SelectHeadId, "9001");
  EXPECT_FALSE(Active(ItemOf(dialog, "9002")->m_ImgSelect));
  EXPECT_TRUE(Active(dialog->m_ImgOff));
  ASSERT_EQ(UI().GetMessages().size(), 1u) << "a tap on a locked avatar says why nothing happens";
  EXPECT_EQ(UI().GetMessages()[0]->m_LabelTip->GetText(), ItemOf(dialog, "9002")->m_LockedTip);
  EXPECT_FALSE(ItemOf(dialog, "9002")->m_LockedTip.empty());

  // Choosing an owned avatar moves the mark, clears its dot and enables the save button, but the
  // stored id stays as it was until the save.
  Press(ItemOf(dialog, "9005")->m_BtnClick);
  EXPECT_EQ(dialog->m_SelectHeadId, "9005");
  EXPECT_TRUE(Active(ItemOf(dialog, "9005")->m_ImgSelect));
  EXPECT_FALSE(Active(ItemOf(dialog, "9001")->m_ImgSelect));
  EXPECT_FALSE(Active(ItemOf(dialog, "9005")->m_ImgRed));
  EXPECT_FALSE(Active(settings->m_ImgRed)) << "the settings card's dot follows";
  EXPECT_TRUE(Active(dialog->m_ImgOn));
  EXPECT_EQ(PlayerDataModule::HeadId(), "9001") << "looked at, not saved";

  // Back to the saved one: the save button looks disabled and just closes.
  Press(ItemOf(dialog, "9001")->m_BtnClick);
  // The button's look depends on whether the choice differs from the saved avatar, not on whether
  // something was tapped. Going back to 9001 therefore turns it off again.
  EXPECT_TRUE(Active(dialog->m_ImgOff));
  Press(dialog->m_BtnSave);
  EXPECT_FALSE(IsOpen(UIPath::HeadSetSelectDialog));
  EXPECT_TRUE(m_Events.empty());
}

TEST_F(ProfileDialogsTest, LeavingWithAnUnsavedAvatarAsksAndBothAnswersCloseBoth) {
  PlayerDataModule::AddHeadId("9003");
  auto* settings = Open<meowt::SettingDialog>(UIPath::SettingDialog);
  ASSERT_NE(settings, nullptr);
  // The home screen's head widget, listening as on the home screen.
  auto* head = engine::GameObject::Create("Head")->AddComponent<meowt::CommonHead>();
  // The widget is built by hand with just its icon bound, as the icon is all this test looks at.
  // It shows that a listener outside the dialogs redraws too.
  head->m_ImgIcon = engine::GameObject::Create("Icon", head->GetGameObject())->AddComponent<engine::Image>();
  head->Init(nullptr);
  EXPECT_EQ(head->m_ImgIcon->GetSprite(), HeadIcon("9001"));

  struct Case {
    const char* name;
    bool save;
    const char* savedAfter;
  };
  // Quitting has to run first: it must leave 9001 saved, and saving then changes it to 9003. The
  // other way round, choosing 9003 again would be no change and no question would come up.
  for (const Case& c : {Case{"quit", false, "9001"}, Case{"save", true, "9003"}}) {
    SCOPED_TRACE(c.name);
    m_Events.clear();
    auto* dialog = Open<HeadSetSelectDialog>(UIPath::HeadSetSelectDialog);
    ASSERT_NE(dialog, nullptr);
    BuildList(dialog);
    Press(ItemOf(dialog, "9003")->m_BtnClick);
    // Click does not wait by itself, so this and the 0.35 s spent in Press make sure that the
    // close guard has run out.
    RunFor(0.5);
    Click(dialog->m_BtnClose);
    auto* hint = dynamic_cast<meowt::HeadSaveHintDialog*>(UI().GetUI(UIPath::HeadSaveHintDialog));
    ASSERT_NE(hint, nullptr) << "an unsaved choice asks before leaving";
    EXPECT_TRUE(IsOpen(UIPath::HeadSetSelectDialog));
    Press(c.save ? hint->m_BtnSave : hint->m_BtnQuit);
    EXPECT_FALSE(IsOpen(UIPath::HeadSaveHintDialog));
    EXPECT_FALSE(IsOpen(UIPath::HeadSetSelectDialog));
    EXPECT_EQ(PlayerDataModule::HeadId(), c.savedAfter);
    // The list is cleared at the start of each case, so this counts one case alone: quitting
    // announces nothing, saving announces the new avatar once.
    EXPECT_EQ(m_Events.size(), c.save ? 1u : 0u);
    EXPECT_EQ(settings->m_ImgHead->GetSprite(), HeadIcon(c.savedAfter));
    EXPECT_EQ(head->m_ImgIcon->GetSprite(), HeadIcon(c.savedAfter));
    RunFor(0.5);
  }
  EXPECT_NE(Stored("PlayerData").find("\"m_HeadId\":\"9003\""), std::string::npos);
  // Ends what Init began above. This head is no part of a panel, so closing the dialogs does not
  // do it.
  head->Recycle();
}

TEST_F(ProfileDialogsTest, ARecordWithoutAnAvatarStillTakesTheChoice) {
  // With an empty saved id, even the default avatar differs from what is stored. Choosing 9001
  // must therefore enable the save button, while with 9001 already saved the same tap would be no
  // change.
  PlayerDataModule::SetHeadId("");
  auto* dialog = Open<HeadSetSelectDialog>(UIPath::HeadSetSelectDialog);
  ASSERT_NE(dialog, nullptr);
  BuildList(dialog);
  Press(ItemOf(dialog, "9001")->m_BtnClick);
  EXPECT_EQ(dialog->m_SelectHeadId, "9001");
  EXPECT_TRUE(Active(dialog->m_ImgOn));
  Press(dialog->m_BtnSave);
  EXPECT_EQ(PlayerDataModule::HeadId(), "9001");
}

TEST_F(ProfileDialogsTest, SaveHintIgnoresArgumentsThatAreNotActionsAndSignInCloses) {
  // Parameters arrive untyped, and neither a number nor a string can serve as an action. Both
  // callbacks must stay empty, and the save button must then simply close the dialog instead of
  // calling one.
  auto* hint = Open<meowt::HeadSaveHintDialog>(UIPath::HeadSaveHintDialog, {42, std::string("save")});
  ASSERT_NE(hint, nullptr);
  EXPECT_FALSE(hint->m_OnCancelAction);
  EXPECT_FALSE(hint->m_OnSaveAction);
  Press(hint->m_BtnSave);
  EXPECT_FALSE(IsOpen(UIPath::HeadSaveHintDialog));
  auto* signIn = Open<meowt::SignInDialog>(UIPath::SignInDialog);
  ASSERT_NE(signIn, nullptr);
  Press(signIn->m_BtnClose);
  EXPECT_FALSE(IsOpen(UIPath::SignInDialog));
}

// The text face has no emoji: a name with one would draw a box wherever it shows. The input
// refuses it with the rule line's warning, and the save rule never stores such a name.
TEST_F(ProfileDialogsTest, EmojiAreRefusedAtInputWithTheRuleLineAndNeverStored) {
  // What can be drawn is decided by the font, so without it there is nothing to test. The skip
  // comes before any dialog is opened.
  if (engine::FontLibrary::Get(false, 32) == nullptr) GTEST_SKIP() << "Noto Sans CJK is not installed";
  auto* dialog = Open<meowt::NameDialog>(UIPath::NameDialog);
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->m_LabelRule.Get(), nullptr);
  const std::string rule = dialog->m_LabelRule->GetText();
  ASSERT_FALSE(dialog->m_RefusedRule.empty());
  engine::InputField* input = dialog->m_InputName.Get();
  // The field starts with the current name. It is emptied so that the final text consists only of
  // what the input let through.
  input->SetText("");
  input->ActivateInputField();
  input->OnTextInput("喵");
  EXPECT_EQ(dialog->m_LabelRule->GetText(), rule) << "drawable text changes nothing";
  input->OnTextInput("\xF0\x9F\x90\xB1");            // U+1F431 CAT FACE
  input->OnTextInput("\xE2\x9D\xA4\xEF\xB8\x8F猫");  // a red heart and its variation selector, then 猫
  // Refusal works on single characters, not on the whole input: the heart and its selector are
  // dropped, but the character that came with them is kept.
  EXPECT_EQ(input->GetText(), "喵猫");
  EXPECT_EQ(dialog->m_LabelRule->GetText(), dialog->m_RefusedRule);
  input->DeactivateInputField();

  // Whatever reaches the save rule: a name with what cannot be drawn is not stored.
  const meowt::NameEditor::Result result = meowt::NameEditor().Save("喵\xF0\x9F\x90\xB1");
  // Save is called directly, past the input field's own check. The result carries the text without
  // the undrawable character, but not even that remainder is stored, and no event is sent.
  EXPECT_EQ(result.outcome, meowt::NameEditor::Outcome::Undrawable);
  EXPECT_EQ(result.masked, "喵");
  EXPECT_EQ(PlayerDataModule::Name(), "Player");
  EXPECT_EQ(Stored("PlayerData"), "<absent>");
  EXPECT_TRUE(m_Events.empty());
}

// Escape (and the phone's back key, the same key to SDL) presses the top dialog's close
// button: not before its guard lets it, not the one of a dialog below, not while a text field
// edits (there it restores the text), and an avatar editor with an unsaved choice asks first.
TEST_F(ProfileDialogsTest, TheBackKeyClosesTheTopDialogAsItsCloseButtonWould) {
  // The key goes through the real input queue, so it needs a step to be delivered. That single
  // step is the only time a press costs.
  const auto back = [this] {
    engine::InputEvent key;
    key.type = engine::InputEvent::Type::KeyDown;
    key.key = engine::KeyEscape;
    engine::InputQueue::Push(key);
    Step();
  };
  auto* settings = Open<meowt::SettingDialog>(UIPath::SettingDialog);
  ASSERT_NE(settings, nullptr);
  RunFor(0.6);
  auto* name = Open<meowt::NameDialog>(UIPath::NameDialog);
  ASSERT_NE(name, nullptr);
  // The settings card below is past its own guard and could close. The key must still not reach
  // it: it belongs to the top dialog even when that one refuses it.
  back();
  EXPECT_TRUE(IsOpen(UIPath::NameDialog)) << "the close guard holds for half a second";
  RunFor(0.6);
  name->m_InputName->ActivateInputField();
  back();
  EXPECT_TRUE(IsOpen(UIPath::NameDialog)) << "the editing field takes the key";
  // The first press is used up by ending the edit; only the next one reaches the dialog and closes
  // it.
  EXPECT_FALSE(name->m_InputName->IsFocused());
  back();
  EXPECT_FALSE(IsOpen(UIPath::NameDialog));
  EXPECT_TRUE(IsOpen(UIPath::SettingDialog)) << "one press closes one dialog";
  RunFor(0.6);

  auto* avatar = Open<HeadSetSelectDialog>(UIPath::HeadSetSelectDialog);
  ASSERT_NE(avatar, nullptr);
  // The avatar must be owned by the time it is tapped. A locked one would leave the choice
  // unchanged, and the dialog would then close without asking.
  PlayerDataModule::AddHeadId("9005");
  BuildList(avatar);
  Press(ItemOf(avatar, "9005")->m_BtnClick);
  RunFor(0.6);
  back();
  EXPECT_TRUE(IsOpen(UIPath::HeadSetSelectDialog));
  EXPECT_TRUE(IsOpen(UIPath::HeadSaveHintDialog)) << "as its close button: an unsaved choice asks first";
  // With no close button on the question, the key does nothing. It does not fall through to the
  // avatar editor below either, so the test has to close both through the manager.
  back();
  EXPECT_TRUE(IsOpen(UIPath::HeadSaveHintDialog)) << "the save question has no close button to press";
  UI().CloseUI(UIPath::HeadSaveHintDialog);
  UI().CloseUI(UIPath::HeadSetSelectDialog);
  RunFor(0.6);
  back();
  EXPECT_FALSE(IsOpen(UIPath::SettingDialog));
  RunFor(0.6);
  back();  // nothing open: nothing happens
  EXPECT_TRUE(UI().GetOpenPanels().empty());
}

TEST_F(ProfileDialogsTest, TheDesktopShareBridgeNamesThePictureInAToast) {
  // Connects the share service to the game's messages. It has to come before Current() is used,
  // and it needs the UIManager from SetUp for the toast to appear.
  meowt::ConnectGameServices();
  sdk::IShareService::Current().SharePicture("/home/p/Pictures/Cat/Screenshot_20261230_210509.png");
  ASSERT_FALSE(UI().GetMessages().empty());
  // The newest message is the last one in the list. Its text must contain the path unchanged,
  // right after the fixed wording.
  const Framework::MessageToast* toast = UI().GetMessages().back().Get();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->m_LabelTip->GetText(), "截图已保存到 /home/p/Pictures/Cat/Screenshot_20261230_210509.png");
  // The service is shared by the whole process, so the bridge is removed again and does not stay
  // in place for later tests.
  sdk::IShareService::SetCurrent(nullptr);
}

}  // namespace
