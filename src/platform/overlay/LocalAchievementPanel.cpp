/*
 * Draws a list of achievements from one snapshot handed over when the panel is shown. OnShow does
 * the whole job: it copies the rows, wires the close button, drops the clones of the previous
 * showing, then clones the row template for each achievement through the shared row helpers.
 * BindFields links the widgets that OnShow reads.
 */
#include "platform/overlay/LocalAchievementPanel.h"

#include <algorithm>
#include <any>

#include "engine/assets/FieldBinder.h"
#include "platform/overlay/LocalPlatformRows.h"

namespace meowt {

using namespace LocalPlatformRows;

void LocalAchievementPanel::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_BtnClose", m_BtnClose);
  b.Field("m_LabelTitle", m_LabelTitle);
  b.Field("m_List", m_List);
  b.Field("m_RowTemplate", m_RowTemplate);
  b.Field("m_LabelSummary", m_LabelSummary);
  b.Field("m_LabelEmpty", m_LabelEmpty);
}

void LocalAchievementPanel::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  m_Data.clear();
  // The pointer form of any_cast gives null for another type, so a missing or mismatched argument
  // leaves the list empty instead of throwing.
  if (!param.empty())
    if (const auto* rows = std::any_cast<std::vector<sdk::TapAchievementRow>>(&param[0])) m_Data = *rows;
  engine::Ref<LocalAchievementPanel> self(this);
  if (engine::Button* close = m_BtnClose.Get()) {
    close->GetOnClick().RemoveAllListeners();
    close->GetOnClick().AddListener([self] {
      if (LocalAchievementPanel* panel = self.Get()) panel->CloseSelfUI();
    });
  }
  ClearRows(m_Rows);
  int reached = 0;
  for (const sdk::TapAchievementRow& data : m_Data) {
    const sdk::TapAchievementResult& r = data.result;
    // Counted before the row is cloned, so the summary stays right even when AddRow gives nothing.
    reached += r.unlocked ? 1 : 0;
    engine::GameObject* row = AddRow(m_RowTemplate.Get(), m_List.Get(), m_Rows);
    if (row == nullptr) continue;
    SetText(row, "Name", data.name.empty() ? r.achievementId : data.name);
    SetText(row, "Description", data.description);
    // A target of 0 or less becomes 1, which keeps the bar's division defined. Steps are then held
    // to 0..total, so 12 of 10 reads "10/10".
    const int total = std::max(1, r.totalSteps);
    const int steps = std::clamp(r.currentSteps, 0, total);
    SetText(row, "Steps", std::to_string(steps) + "/" + std::to_string(total));
    SetText(row, "State", r.unlocked ? "已达成" : "未达成");
    SetColor(row, "State", r.unlocked ? engine::Color::FromHex(0x1677FF) : engine::Color::FromHex(0x8F959E));
    SetColor(row, "Icon", r.unlocked ? engine::Color::FromHex(0x1677FF) : engine::Color::FromHex(0xC9CDD4));
    // The bar's fill covers the share of steps done, across the track's width.
    if (engine::GameObject* track = row->Find("Track"))
      if (engine::GameObject* fill = track->Find("Fill")) {
        const float width = track->GetRect().GetSizeDelta().x;
        const float height = fill->GetRect().GetSizeDelta().y;
        fill->SetActive(steps > 0);
        // The fill is never narrower than it is high. On a track 400 wide with a fill 12 high,
        // 3/10 gives 120, while 1/100 would give 4 and is drawn as 12.
        fill->GetRect().SetSizeDelta({std::max(height, width * static_cast<float>(steps) / static_cast<float>(total)), height});
      }
  }
  if (engine::Label* summary = m_LabelSummary.Get())
    summary->SetText("已达成 " + std::to_string(reached) + "/" + std::to_string(m_Data.size()));
  SetShown(m_LabelEmpty.Get(), "", m_Data.empty());
}

}  // namespace meowt
