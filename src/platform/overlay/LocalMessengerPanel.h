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

// The local game platform's messages screen, in the platform's look: a "消息" tab with the
// conversations (latest text, an unread badge) and a "粉丝" tab with the followers (new ones
// badged "新"); the trial stand-ins are tagged "本机". It opens on the messages when any are
// unread, else on the followers when any are new. Opened by LocalPlatformScreens on the top
// layer with the TapMessengerScreen to show.
class LocalMessengerPanel : public Framework::UIBase {
public:
  // The back key presses the close button.
  engine::Button* GetBackButton() const override { return m_BtnClose.Get(); }
  // The panel's address.
  static constexpr const char* Address = "Assets/UI/Platform/LocalMessengerPanel.prefab";
  // The two tabs.
  static constexpr std::size_t kMessagesTab = 0;
  static constexpr std::size_t kFansTab = 1;

  // Argument 0: the TapMessengerScreen.
  void OnShow(const Framework::UIParams& param) override;
  // Shows tab `index` (kMessagesTab or kFansTab).
  void SelectTab(std::size_t index);
  // The tab on show and the rows drawn for it (tests).
  std::size_t GetSelected() const { return m_Selected; }
  std::size_t GetRowCount() const { return m_Rows.size(); }
  const sdk::TapMessengerScreen& GetScreen() const { return m_Screen; }

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "LocalMessengerPanel"; }

  engine::Ref<engine::Button> m_BtnClose;
  engine::Ref<engine::Label> m_LabelTitle;
  engine::Ref<engine::GameObject> m_Tabs;
  engine::Ref<engine::GameObject> m_List;
  engine::Ref<engine::GameObject> m_RowTemplate;
  engine::Ref<engine::GameObject> m_LabelEmpty;

private:
  sdk::TapMessengerScreen m_Screen;
  std::size_t m_Selected = kMessagesTab;
  std::vector<engine::Ref<engine::GameObject>> m_Rows;
};

}  // namespace meowt
