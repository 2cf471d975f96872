/*
 * Draws one board at a time out of a screen snapshot that OnShow copies into m_Screen. OnShow
 * picks the starting board and hands over to SelectBoard, which the tab buttons call as well, so
 * each switch rebuilds the tabs, the list and the player's own row from that same copy. FillRow
 * dresses both kinds of row. List clones are tracked in m_Rows and the own row in m_SelfClone, and
 * both must be cleared before a redraw.
 */
#include "platform/overlay/LocalLeaderboardPanel.h"

#include <any>

#include "engine/assets/FieldBinder.h"
#include "engine/assets/Prefab.h"
#include "platform/overlay/LocalPlatformRows.h"

namespace meowt {

namespace {

using namespace LocalPlatformRows;

// Gold, silver and bronze for the first three ranks.
engine::Color MedalColor(std::int64_t rank) {
  // FillRow asks for a colour at every rank; one outside 1 to 3 gets the last colour, unseen
  // because its medal is hidden.
  if (rank == 1) return engine::Color::FromHex(0xF7B500);
  if (rank == 2) return engine::Color::FromHex(0xA8B1C2);
  return engine::Color::FromHex(0xD9925B);
}

}  // namespace

void LocalLeaderboardPanel::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_BtnClose", m_BtnClose);
  b.Field("m_LabelTitle", m_LabelTitle);
  b.Field("m_Tabs", m_Tabs);
  b.Field("m_List", m_List);
  b.Field("m_RowTemplate", m_RowTemplate);
  b.Field("m_SelfRow", m_SelfRow);
  b.Field("m_LabelNoSelf", m_LabelNoSelf);
  b.Field("m_LabelEmpty", m_LabelEmpty);
  b.Field("m_LabelNote", m_LabelNote);
}

void LocalLeaderboardPanel::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  m_Screen = {};
  if (!param.empty())
    if (const auto* screen = std::any_cast<sdk::TapLeaderboardScreen>(&param[0])) m_Screen = *screen;
  engine::Ref<LocalLeaderboardPanel> self(this);
  if (engine::Button* close = m_BtnClose.Get()) {
    close->GetOnClick().RemoveAllListeners();
    close->GetOnClick().AddListener([self] {
      if (LocalLeaderboardPanel* panel = self.Get()) panel->CloseSelfUI();
    });
  }
  if (engine::Label* title = m_LabelTitle.Get())
    title->SetText(m_Screen.collection == sdk::TapLeaderboardCollection::Friends ? "好友排行榜" : "排行榜");
  // An out-of-range choice falls back to board 0, since SelectBoard would ignore it and leave the
  // earlier rows standing.
  SelectBoard(m_Screen.selected < m_Screen.boards.size() ? m_Screen.selected : 0);
}

void LocalLeaderboardPanel::FillRow(engine::GameObject* row, const sdk::TapBoardRow& data) const {
  const std::int64_t rank = data.score.rank;
  const bool medal = rank >= 1 && rank <= 3;
  SetShown(row, "Medal", medal);
  SetShown(row, "Rank", !medal);
  SetText(row, "Rank", rank > 0 ? std::to_string(rank) : "-");
  SetText(row, "Medal/Number", std::to_string(rank));
  SetColor(row, "Medal", MedalColor(rank));
  // The fallback name is settled before the avatar is set, so a nameless user gets a real initial.
  // The self mark is added to the label only, which keeps the avatar's colour the same as without
  // it.
  const std::string name = data.score.user.name.empty() ? std::string("玩家") : data.score.user.name;
  SetAvatar(row, "Avatar", name);
  SetText(row, "Name", data.isSelf ? name + "（我）" : name);
  SetShown(row, "Tag", data.isLocal);
  SetText(row, "Score", std::to_string(data.score.score));
}

void LocalLeaderboardPanel::SelectBoard(std::size_t index) {
  std::vector<std::string> titles;
  for (const sdk::TapBoardView& board : m_Screen.boards) titles.push_back(board.title);
  // With no boards at all the call goes on, so that old rows are cleared and the empty labels
  // appear.
  if (index >= m_Screen.boards.size() && !m_Screen.boards.empty()) return;
  m_Selected = index;
  engine::Ref<LocalLeaderboardPanel> self(this);
  SetTabs(m_Tabs.Get(), titles, index, [self](std::size_t i) {
    if (LocalLeaderboardPanel* panel = self.Get()) panel->SelectBoard(i);
  });
  ClearRows(m_Rows);
  std::vector<engine::Ref<engine::GameObject>> selfRows;
  if (engine::GameObject* old = m_SelfClone.Get()) {
    // Hidden first because the destroy takes effect later; otherwise the old and new rows could
    // share the slot for a frame.
    old->SetActive(false);
    engine::GameObject::Destroy(old);
  }
  m_SelfClone.Reset();
  const sdk::TapBoardView* board = index < m_Screen.boards.size() ? &m_Screen.boards[index] : nullptr;
  if (board != nullptr) {
    for (const sdk::TapBoardRow& data : board->rows)
      if (engine::GameObject* row = AddRow(m_RowTemplate.Get(), m_List.Get(), m_Rows)) FillRow(row, data);
  }
  const bool empty = board == nullptr || board->rows.empty();
  SetShown(m_LabelEmpty.Get(), "", empty);
  const bool hasSelf = board != nullptr && board->self.has_value();
  SetShown(m_LabelNoSelf.Get(), "", !hasSelf);
  if (hasSelf) {
    // The clone goes into a throwaway vector, so m_Rows and GetRowCount cover the ranked list
    // only. m_SelfClone is what lets the next call remove it.
    if (engine::GameObject* row = AddRow(m_RowTemplate.Get(), m_SelfRow.Get(), selfRows)) {
      FillRow(row, *board->self);
      SetShown(row, "Divider", false);
      m_SelfClone = row;
    }
  }
}

}  // namespace meowt
