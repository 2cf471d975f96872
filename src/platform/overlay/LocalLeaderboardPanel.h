#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/ui/UIBase.h"
#include "sdk/tap/ITapPlatformScreens.h"

namespace meowt {

// The local game platform's leaderboard screen, in the platform's look: a tab per board,
// the ranked list (medals for the first three, generic avatars, the local rivals tagged
// "本机对手"), the player's own row pinned below it, and a close button. Opened by
// LocalPlatformScreens on the top layer with the TapLeaderboardScreen to show; a tab press
// redraws the list from the data it was opened with.
class LocalLeaderboardPanel : public Framework::UIBase {
public:
  // The back key presses the close button.
  engine::Button* GetBackButton() const override { return m_BtnClose.Get(); }
  // The panel's address.
  static constexpr const char* Address = "Assets/UI/Platform/LocalLeaderboardPanel.prefab";

  // Argument 0: the TapLeaderboardScreen.
  void OnShow(const Framework::UIParams& param) override;
  // Shows board `index` of the screen (ignored when out of range).
  void SelectBoard(std::size_t index);
  // The board on show and the rows drawn for it (tests).
  std::size_t GetSelected() const { return m_Selected; }
  const sdk::TapLeaderboardScreen& GetScreen() const { return m_Screen; }
  std::size_t GetRowCount() const { return m_Rows.size(); }

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "LocalLeaderboardPanel"; }

  engine::Ref<engine::Button> m_BtnClose;
  engine::Ref<engine::Label> m_LabelTitle;
  engine::Ref<engine::GameObject> m_Tabs;
  engine::Ref<engine::GameObject> m_List;
  engine::Ref<engine::GameObject> m_RowTemplate;
  engine::Ref<engine::GameObject> m_SelfRow;
  engine::Ref<engine::GameObject> m_LabelNoSelf;
  engine::Ref<engine::GameObject> m_LabelEmpty;
  engine::Ref<engine::Label> m_LabelNote;

private:
  void FillRow(engine::GameObject* row, const sdk::TapBoardRow& data) const;

  sdk::TapLeaderboardScreen m_Screen;
  std::size_t m_Selected = 0;
  std::vector<engine::Ref<engine::GameObject>> m_Rows;
  engine::Ref<engine::GameObject> m_SelfClone;
};

}  // namespace meowt
