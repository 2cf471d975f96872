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

// The local game platform's achievement list, in the platform's look: each achievement with
// its name, text, a progress bar with "steps/target" and whether it is reached, and a summary
// "已达成 n/m". Opened by LocalPlatformScreens on the top layer with the rows to show.
class LocalAchievementPanel : public Framework::UIBase {
public:
  // The back key presses the close button.
  engine::Button* GetBackButton() const override { return m_BtnClose.Get(); }
  // The panel's address.
  static constexpr const char* Address = "Assets/UI/Platform/LocalAchievementPanel.prefab";

  // Argument 0: the std::vector<sdk::TapAchievementRow> to list.
  void OnShow(const Framework::UIParams& param) override;
  // The rows on show (tests).
  const std::vector<sdk::TapAchievementRow>& GetRows() const { return m_Data; }

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "LocalAchievementPanel"; }

  engine::Ref<engine::Button> m_BtnClose;
  engine::Ref<engine::Label> m_LabelTitle;
  engine::Ref<engine::GameObject> m_List;
  engine::Ref<engine::GameObject> m_RowTemplate;
  engine::Ref<engine::Label> m_LabelSummary;
  engine::Ref<engine::GameObject> m_LabelEmpty;

private:
  std::vector<sdk::TapAchievementRow> m_Data;
  std::vector<engine::Ref<engine::GameObject>> m_Rows;
};

}  // namespace meowt
