/*
 * Shows conversations or followers from a snapshot that OnShow copies into m_Screen. OnShow
 * chooses the first tab and calls SelectTab, which the tab buttons call too; each call rewrites
 * the tab titles, clears the old clones and builds rows for the chosen tab. Both tabs share one
 * row template, so each branch sets the same parts of it. Nothing here changes the unread or new
 * counts, so the badges stay as they were on opening.
 */
#include "platform/overlay/LocalMessengerPanel.h"

#include <any>

#include "engine/assets/FieldBinder.h"
#include "platform/overlay/LocalPlatformRows.h"

namespace meowt {

using namespace LocalPlatformRows;

void LocalMessengerPanel::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_BtnClose", m_BtnClose);
  b.Field("m_LabelTitle", m_LabelTitle);
  b.Field("m_Tabs", m_Tabs);
  b.Field("m_List", m_List);
  b.Field("m_RowTemplate", m_RowTemplate);
  b.Field("m_LabelEmpty", m_LabelEmpty);
}

void LocalMessengerPanel::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  m_Screen = {};
  if (!param.empty())
    if (const auto* screen = std::any_cast<sdk::TapMessengerScreen>(&param[0])) m_Screen = *screen;
  // The listeners hold a Ref and test it when pressed, instead of keeping a bare pointer to the
  // panel.
  engine::Ref<LocalMessengerPanel> self(this);
  if (engine::Button* close = m_BtnClose.Get()) {
    close->GetOnClick().RemoveAllListeners();
    close->GetOnClick().AddListener([self] {
      if (LocalMessengerPanel* panel = self.Get()) panel->CloseSelfUI();
    });
  }
  // With nothing unread and nobody new, the messages tab wins.
  SelectTab(m_Screen.unread <= 0 && m_Screen.newFans > 0 ? kFansTab : kMessagesTab);
}

void LocalMessengerPanel::SelectTab(std::size_t index) {
  if (index != kMessagesTab && index != kFansTab) return;
  m_Selected = index;
  // A title carries its count only above zero, and uncapped: 120 unread reads "消息 120" here, while
  // a row's badge stops at "99+".
  const std::string messages = m_Screen.unread > 0 ? "消息 " + std::to_string(m_Screen.unread) : std::string("消息");
  const std::string fans = m_Screen.newFans > 0 ? "粉丝 " + std::to_string(m_Screen.newFans) : std::string("粉丝");
  engine::Ref<LocalMessengerPanel> self(this);
  SetTabs(m_Tabs.Get(), {messages, fans}, index, [self](std::size_t i) {
    if (LocalMessengerPanel* panel = self.Get()) panel->SelectTab(i);
  });
  ClearRows(m_Rows);
  if (index == kMessagesTab) {
    for (const sdk::TapConversationRow& data : m_Screen.conversations) {
      engine::GameObject* row = AddRow(m_RowTemplate.Get(), m_List.Get(), m_Rows);
      if (row == nullptr) continue;
      SetAvatar(row, "Avatar", data.name);
      SetText(row, "Name", data.name);
      SetText(row, "Sub", data.lastText);
      SetShown(row, "Tag", data.isLocal);
      SetShown(row, "Badge", data.unread > 0);
      // 99 is still written out; 100 is the first count shown as "99+". At 0 the text is set too,
      // but the badge is hidden.
      SetText(row, "Badge/Count", data.unread > 99 ? std::string("99+") : std::to_string(data.unread));
    }
  } else {
    for (const sdk::TapFollowerRow& data : m_Screen.followers) {
      engine::GameObject* row = AddRow(m_RowTemplate.Get(), m_List.Get(), m_Rows);
      if (row == nullptr) continue;
      SetAvatar(row, "Avatar", data.name);
      SetText(row, "Name", data.name);
      SetText(row, "Sub", data.isNew ? "新关注了你" : "关注了你");
      SetShown(row, "Tag", data.isLocal);
      SetShown(row, "Badge", data.isNew);
      SetText(row, "Badge/Count", "新");
    }
  }
  // Judged by the rows really drawn, so it must come after both loops. The text follows the tab
  // because the two share this one label.
  SetShown(m_LabelEmpty.Get(), "", m_Rows.empty());
  SetText(m_LabelEmpty.Get(), "", index == kMessagesTab ? "还没有消息" : "还没有粉丝");
}

}  // namespace meowt
