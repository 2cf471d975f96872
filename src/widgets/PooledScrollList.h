#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class ScrollRect;
}

namespace meowt {

// A vertical grid list of any length that builds only the entries in view: entries are
// clones of one template, laid out in `columns` columns of equal cells under the scroll
// view's content, and an entry scrolled out of view goes back to a pool and is bound again to
// the next index that comes into view. The owner gives the count and a bind function; the
// list calls unbind before an entry is reused or hidden. Sits beside a ScrollRect (prefab
// fields m_Content, m_Template and the cell layout); the list re-checks what is in view in
// LateUpdate after the scroll view has moved. Main thread.
class PooledScrollList : public engine::Component {
public:
  // Fills `entry` for `index` (the entry is active and placed when called).
  using Bind = std::function<void(engine::GameObject* entry, int index)>;
  // Lets go of what `entry` showed, before it is hidden or bound to another index.
  using Unbind = std::function<void(engine::GameObject* entry)>;

  // Sets both callbacks; entries already built keep what they show until the next SetCount.
  void SetCallbacks(Bind bind, Unbind unbind = {});
  // Sets the number of entries: every built entry is unbound and pooled, the content is sized
  // to the rows, the view goes back to the top, and the entries now in view are built.
  void SetCount(int count);
  // The number of entries.
  int GetCount() const { return m_Count; }
  // The built entry showing `index`, or null when that index is out of view or out of range.
  engine::GameObject* GetEntry(int index) const;
  // The index the built `entry` shows, or -1.
  int IndexOf(const engine::GameObject* entry) const;
  // The entries built now (the ones in view), in index order.
  std::vector<engine::GameObject*> GetBuiltEntries() const;
  // How many entries were ever cloned from the template (built ones plus the pool).
  int GetCreatedCount() const { return static_cast<int>(m_Created); }
  // Rebuilds against the current scroll position now (the owner moved the content).
  void Refresh();
  // Unbinds and pools every entry (the list stays sized; nothing is built until Refresh).
  void Clear();
  // Scrolls so that row `row` is at the top of the view (clamped), then refreshes.
  void ScrollToRow(int row);
  // The object the entries are placed under (the scroll view's content), or null.
  engine::GameObject* GetContent() const { return m_Content.Get(); }
  // The number of columns.
  int GetColumns() const { return m_Columns; }
  // The number of rows in one viewport height (at least 1).
  int RowsPerView() const;
  // Height of the content for `count` entries.
  float ContentHeight(int count) const;

  // Cell layout: size of one cell, gap between cells, columns, padding around the grid.
  void SetLayout(engine::Vec2 cell, engine::Vec2 spacing, int columns, float padding);
  // Sets the template (an inactive object built from a prefab, cloned for each new entry) and the
  // content the entries go under.
  void SetTemplate(engine::GameObject* templ, engine::GameObject* content);
  // Makes new entries with `factory` (given the content) instead of cloning the template (lists
  // built in code); empty goes back to cloning.
  void SetFactory(std::function<engine::GameObject*(engine::GameObject* content)> factory) { m_Factory = std::move(factory); }

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "PooledScrollList"; }

protected:
  void LateUpdate() override;

private:
  struct Built {
    int index;
    engine::Ref<engine::GameObject> entry;
  };
  // The first and one-past-last index in view (with one spare row either side).
  void VisibleRange(int* first, int* last) const;
  engine::GameObject* Take();
  void Give(engine::GameObject* entry);
  void Place(engine::GameObject* entry, int index) const;
  float ViewHeight() const;

  engine::Ref<engine::GameObject> m_Content;
  engine::Ref<engine::GameObject> m_Template;
  engine::Vec2 m_Cell{200, 200};
  engine::Vec2 m_Spacing{20, 20};
  int m_Columns = 1;
  float m_Padding = 0;
  Bind m_Bind;
  Unbind m_Unbind;
  std::function<engine::GameObject*(engine::GameObject*)> m_Factory;
  int m_Count = 0;
  std::vector<Built> m_Built;
  std::vector<engine::Ref<engine::GameObject>> m_Pool;
  std::size_t m_Created = 0;
  float m_LastScroll = -1e9f;
  float m_LastView = -1;
};

}  // namespace meowt
