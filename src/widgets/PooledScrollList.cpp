/*
 * Turns a scroll offset into a range of indices and keeps just those entries built. SetCount sizes
 * the content and starts from an empty set; after that LateUpdate spots a changed offset or view
 * height and calls Refresh, which pools entries outside the range and takes, places and binds the
 * missing ones. An entry is held either in m_Built or in m_Pool, and Take and Give move it between
 * them. The template or factory, the layout and the callbacks should be set before SetCount, since
 * entries already built are not placed or bound again.
 */
#include "widgets/PooledScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldBinder.h"
#include "engine/assets/Prefab.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace meowt {

void PooledScrollList::BindFields(engine::FieldBinder& b) {
  Component::BindFields(b);
  b.Field("m_Content", m_Content);
  b.Field("m_Template", m_Template);
  b.Field("m_Cell", m_Cell);
  b.Field("m_Spacing", m_Spacing);
  b.Field("m_Columns", m_Columns);
  b.Field("m_Padding", m_Padding);
  // The column count divides indices into rows, so a zero from the prefab would be a division by
  // zero.
  if (m_Columns < 1) m_Columns = 1;
}

void PooledScrollList::SetCallbacks(Bind bind, Unbind unbind) {
  m_Bind = std::move(bind);
  m_Unbind = std::move(unbind);
}

// Built entries keep their old size and place, and the content its old height, until the next
// SetCount.
void PooledScrollList::SetLayout(engine::Vec2 cell, engine::Vec2 spacing, int columns, float padding) {
  m_Cell = cell;
  m_Spacing = spacing;
  m_Columns = std::max(1, columns);
  m_Padding = padding;
}

void PooledScrollList::SetTemplate(engine::GameObject* templ, engine::GameObject* content) {
  m_Template = templ;
  m_Content = content;
}

// Rounds up to whole rows and puts gaps only between them: 7 entries in 3 columns make 3 rows,
// which with 200-high cells, gaps of 20 and no padding is 640.
float PooledScrollList::ContentHeight(int count) const {
  const int rows = (std::max(0, count) + m_Columns - 1) / m_Columns;
  if (rows == 0) return 2 * m_Padding;
  return 2 * m_Padding + rows * m_Cell.y + (rows - 1) * m_Spacing.y;
}

float PooledScrollList::ViewHeight() const {
  engine::GameObject* content = m_Content.Get();
  engine::GameObject* view = content != nullptr ? content->GetParent() : nullptr;
  return view != nullptr ? view->GetRect().GetRect().height : 0.0f;
}

int PooledScrollList::RowsPerView() const {
  const float pitch = m_Cell.y + m_Spacing.y;
  return std::max(1, static_cast<int>(std::ceil(ViewHeight() / std::max(1.0f, pitch))));
}

// With one column, a pitch of 220, no padding, a 600-high view and a scroll of 450, rows 2 to 4
// show; top becomes 1 and bottom 5, so the range is 1 up to but not including 6.
void PooledScrollList::VisibleRange(int* first, int* last) const {
  *first = *last = 0;
  engine::GameObject* content = m_Content.Get();
  if (content == nullptr || m_Count <= 0) return;
  const float pitch = std::max(1.0f, m_Cell.y + m_Spacing.y);
  const float scroll = content->GetRect().GetAnchoredPosition().y;  // 0 at the top, grows downwards
  const int rows = (m_Count + m_Columns - 1) / m_Columns;
  int top = static_cast<int>(std::floor((scroll - m_Padding) / pitch)) - 1;
  int bottom = static_cast<int>(std::floor((scroll + ViewHeight() - m_Padding) / pitch)) + 1;
  top = std::clamp(top, 0, rows);
  // The extra 1 makes bottom exclusive, and clamping from top keeps the range from turning
  // negative when scrolled past an end.
  bottom = std::clamp(bottom + 1, top, rows);
  *first = top * m_Columns;
  *last = std::min(m_Count, bottom * m_Columns);
}

// Positions the cell's centre from the content's top left corner, with y negative going down. With
// 3 columns, 200 by 200 cells, gaps of 20 and no padding, index 4 is row 1, column 1, at (320,
// -320).
void PooledScrollList::Place(engine::GameObject* entry, int index) const {
  engine::RectTransform& rect = entry->GetRect();
  rect.SetAnchors({0, 1}, {0, 1});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta(m_Cell);
  const int row = index / m_Columns;
  const int column = index % m_Columns;
  rect.SetAnchoredPosition(
      {m_Padding + column * (m_Cell.x + m_Spacing.x) + m_Cell.x / 2, -(m_Padding + row * (m_Cell.y + m_Spacing.y) + m_Cell.y / 2)});
}

engine::GameObject* PooledScrollList::Take() {
  while (!m_Pool.empty()) {
    engine::GameObject* entry = m_Pool.back().Get();
    m_Pool.pop_back();
    // A pooled object may have been destroyed meanwhile; its reference then reads null and is
    // dropped.
    if (entry != nullptr) return entry;
  }
  engine::GameObject* templ = m_Template.Get();
  engine::GameObject* content = m_Content.Get();
  if (content == nullptr) return nullptr;
  engine::GameObject* entry = nullptr;
  if (m_Factory)
    entry = m_Factory(content);
  else if (templ != nullptr)
    entry = engine::Prefab::Clone(templ, content);
  if (entry != nullptr) ++m_Created;
  return entry;
}

// Unbinds while the entry is still active, then hides it and keeps it for Take.
void PooledScrollList::Give(engine::GameObject* entry) {
  if (entry == nullptr) return;
  if (m_Unbind) m_Unbind(entry);
  entry->SetActive(false);
  m_Pool.emplace_back(entry);
}

// The remembered scroll and view height stay as they are, so LateUpdate rebuilds nothing until one
// of them changes.
void PooledScrollList::Clear() {
  for (Built& built : m_Built) Give(built.entry.Get());
  m_Built.clear();
}

void PooledScrollList::SetCount(int count) {
  // Pooling everything first makes Refresh bind each visible index anew, even when the count is
  // unchanged but the data behind it is not.
  Clear();
  m_Count = std::max(0, count);
  if (engine::GameObject* content = m_Content.Get()) {
    engine::RectTransform& rect = content->GetRect();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, ContentHeight(m_Count)});
    rect.SetAnchoredPosition({0, 0});
  }
  // Leftover scrolling speed would carry the list away from the top again.
  if (engine::ScrollRect* scroll = GetGameObject()->GetComponent<engine::ScrollRect>()) scroll->StopMovement();
  Refresh();
}

void PooledScrollList::ScrollToRow(int row) {
  engine::GameObject* content = m_Content.Get();
  if (content == nullptr) return;
  const float most = std::max(0.0f, ContentHeight(m_Count) - ViewHeight());
  // The offset is capped at content height minus view height, so a late row may end up lower than
  // the top of the view.
  const float y = std::clamp(m_Padding + row * (m_Cell.y + m_Spacing.y) - m_Padding, 0.0f, most);
  content->GetRect().SetAnchoredPosition({content->GetRect().GetAnchoredPosition().x, y});
  Refresh();
}

void PooledScrollList::Refresh() {
  engine::GameObject* content = m_Content.Get();
  if (content == nullptr) return;
  // Recorded before building, so that LateUpdate doesn't refresh again for the same position.
  m_LastScroll = content->GetRect().GetAnchoredPosition().y;
  m_LastView = ViewHeight();
  int first = 0;
  int last = 0;
  VisibleRange(&first, &last);
  // Entries that left the view go back to the pool first, so that the new ones reuse them.
  std::vector<Built> kept;
  kept.reserve(m_Built.size());
  for (Built& built : m_Built) {
    if (built.entry.Get() == nullptr) continue;
    if (built.index >= first && built.index < last)
      kept.push_back(built);
    else
      Give(built.entry.Get());
  }
  m_Built = std::move(kept);
  for (int index = first; index < last; ++index) {
    const bool present = std::any_of(m_Built.begin(), m_Built.end(), [index](const Built& b) { return b.index == index; });
    if (present) continue;
    engine::GameObject* entry = Take();
    if (entry == nullptr) break;
    Place(entry, index);
    entry->SetActive(true);
    // Recorded before the bind call, so the callback can already find the entry through GetEntry
    // or IndexOf.
    m_Built.push_back({index, engine::Ref<engine::GameObject>(entry)});
    if (m_Bind) m_Bind(entry, index);
  }
  std::sort(m_Built.begin(), m_Built.end(), [](const Built& a, const Built& b) { return a.index < b.index; });
}

void PooledScrollList::LateUpdate() {
  engine::GameObject* content = m_Content.Get();
  if (content == nullptr) return;
  // Only a moved content or a resized view changes what is in view.
  if (content->GetRect().GetAnchoredPosition().y != m_LastScroll || ViewHeight() != m_LastView) Refresh();
}

engine::GameObject* PooledScrollList::GetEntry(int index) const {
  for (const Built& built : m_Built)
    if (built.index == index) return built.entry.Get();
  return nullptr;
}

int PooledScrollList::IndexOf(const engine::GameObject* entry) const {
  for (const Built& built : m_Built)
    if (built.entry.Get() == entry) return built.index;
  return -1;
}

std::vector<engine::GameObject*> PooledScrollList::GetBuiltEntries() const {
  std::vector<engine::GameObject*> out;
  for (const Built& built : m_Built)
    if (engine::GameObject* entry = built.entry.Get()) out.push_back(entry);
  return out;
}

}  // namespace meowt
