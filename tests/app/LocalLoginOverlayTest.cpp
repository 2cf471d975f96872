// The local platform's login card in the start-up flow: opened above the loading panel by the
// login button, answered by real presses on its buttons, with the account name edited.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "framework/ui/UIManager.h"
#include "platform/account/LocalLoginOverlay.h"
#include "platform/account/LocalLoginPanel.h"
#include "sdk/tap/LocalGamePlatform.h"
#include "support/StartFlowFixture.h"
#include "support/TestBuild.h"

namespace meowt_test {
namespace {

using meowt::GameSceneManager;
using meowt::LocalLoginPanel;
using meowt::SceneStateEnum;

// One answer given on the card.
struct OverlayCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters and digits,
  // as googletest requires of such names.
  const char* name;
  bool confirm;
  // Typed into the cleared name field before the press ("" keeps the suggested name).
  const char* typed;
};

class LocalLoginOverlayFlow : public StartFlowTest, public ::testing::WithParamInterface<OverlayCase> {
protected:
  // Looks the card up afresh on each call. The result stays null while no card is open, which is
  // how the test sees it appear and close.
  LocalLoginPanel* Panel() const {
    LocalLoginPanel* panel = nullptr;
    Framework::UIManager::Instance()->GetUI(LocalLoginPanel::Address, &panel);
    return panel;
  }
  // The platform is handed this object's address, so it is kept in the fixture to last through the
  // test body and TearDown.
  meowt::LocalLoginOverlay m_Overlay;
};

// Runs one answer through the whole start-up. Confirming must reach the game with the name stored
// in the account; cancelling must return to the login button with no account stored.
TEST_P(LocalLoginOverlayFlow, ButtonsAnswerTheLogin) {
  MEOWT_REQUIRE_TEST_BUILD();
  const OverlayCase& c = GetParam();
  sdk::LocalGamePlatform::Options options;
  options.folder = (m_Dir.path / "platform").string();
  options.complianceDelaySeconds = 0.1;
  // Platform time comes from the fixture's clock, so the 0.1 second compliance delay is measured
  // in the same time as the rest of the flow.
  options.clock = [this] { return 1.0e9 + m_Clock.Now(); };
  m_Local = std::make_unique<sdk::LocalGamePlatform>(options);
  // Set before the launch, so the card is already in place when the login asks its question.
  m_Local->SetLoginConfirmer(&m_Overlay);
  Launch({}, m_Local.get());
  RunFor(1.2);
  ASSERT_NE(Loading(), nullptr);
  ASSERT_TRUE(Loading()->IsLoginButtonShown());
  ASSERT_TRUE(engine::ScriptedInput::TapOn(Loading()->m_BtnGame->GetGameObject()));
  // The null test comes first because the card is not there until the tap has been handled.
  ASSERT_TRUE(Until([this] { return Panel() != nullptr && Panel()->IsShown(); }, 120));
  // Good only until the answer. After the press the card closes, so the checks call Panel() again
  // and do not use this pointer.
  LocalLoginPanel* panel = Panel();

  // Above everything: on the top layer, after the loading panel.
  engine::GameObject* top = Framework::UIManager::Instance()->GetLayerRoot(Framework::UIType::Loading);
  ASSERT_EQ(panel->GetGameObject()->GetParent(), top);
  EXPECT_EQ(top->GetChildren().back().get(), panel->GetGameObject());
  // Read before any editing, as the confirmed account must carry this name when nothing is typed.
  const std::string suggested = panel->m_InputName->GetText();
  EXPECT_FALSE(suggested.empty()) << "prefilled with the suggested name";
  EXPECT_EQ(GameSceneManager::GetSceneState(), SceneStateEnum::Loading) << "nothing goes on while the card asks";

  if (*c.typed != '\0') {
    // Cleared first, so the typed text replaces the suggestion and is not added to it. The step
    // after the tap lets the field take focus, without which it would not receive the text.
    panel->m_InputName->SetText("");
    ASSERT_TRUE(engine::ScriptedInput::TapOn(panel->m_InputName->GetGameObject()));
    Step();
    ASSERT_TRUE(panel->m_InputName->IsFocused());
    engine::ScriptedInput::TypeText(c.typed);
    Step();
    ASSERT_EQ(panel->m_InputName->GetText(), c.typed);
  }
  ASSERT_TRUE(engine::ScriptedInput::TapOn((c.confirm ? panel->m_BtnConfirm : panel->m_BtnCancel)->GetGameObject()));
  Step(30);
  EXPECT_EQ(Panel(), nullptr) << "the card closes on either answer";

  if (c.confirm) {
    ASSERT_TRUE(Until([] { return GameSceneManager::GetSceneState() == SceneStateEnum::Game; }, 1200));
    // The session names the account and the row holds its details, so the name and open id are
    // compared with what was really stored.
    const auto session = m_Local->GetStore().SessionAccount();
    ASSERT_TRUE(session.has_value());
    const auto row = m_Local->GetStore().FindAccount(*session);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->account.name, *c.typed != '\0' ? std::string(c.typed) : suggested);
    EXPECT_EQ(meowt::GameSDKManager::Instance().GetOpenId(), row->account.openId);
  } else {
    RunFor(0.5);
    EXPECT_TRUE(Logged("用户取消登录"));
    ASSERT_NE(Loading(), nullptr);
    EXPECT_TRUE(Loading()->IsLoginButtonShown()) << "cancelled: the login button again";
    // In the cancelled case a name was typed, so an empty store shows that typing alone creates no
    // account.
    EXPECT_TRUE(m_Local->GetStore().Accounts().empty());
    EXPECT_EQ(GameSceneManager::GetSceneState(), SceneStateEnum::Loading);
  }
}

// The two confirming cases cover the suggested and the edited name; the cancelling one edits
// first, to prove the edit is dropped.
INSTANTIATE_TEST_SUITE_P(Answers, LocalLoginOverlayFlow,
                         ::testing::Values(OverlayCase{"ConfirmSuggested", true, ""}, OverlayCase{"ConfirmEditedName", true, "小橘猫"},
                                           OverlayCase{"CancelAfterEditing", false, "小橘猫"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a panel manager the question is cancelled rather than left hanging.
TEST_F(StartFlowTest, LoginOverlayWithoutPanelsCancels) {
  // Removes the panel manager along with the rest of the world, so the card has nowhere to open.
  engine::World::Get().Reset();
  meowt::LocalLoginOverlay overlay;
  int answers = 0;
  // Starts true, so the false expected below can come only from the answer.
  bool confirmed = true;
  overlay.AskLogin({"玩家", {}, {}}, [&](const sdk::TapLoginAnswer& a) {
    ++answers;
    confirmed = a.confirmed;
  });
  // No frame is stepped before this check: the answer must arrive once, within AskLogin itself.
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(confirmed);
  EXPECT_TRUE(Logged("本机账号登录面板无法打开"));
}

}  // namespace
}  // namespace meowt_test
