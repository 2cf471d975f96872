/*
 * Shared helpers that fill, colour, show, clone and clear the widgets of the overlay panels. The
 * setters find their target through At and do nothing when the object or component is missing, so
 * a panel can call them without checks. AddRow and ClearRows work as a pair on a vector the caller
 * owns: the first records each clone, the second hides and destroys them. No state is kept here
 * between calls.
 */
#include "platform/overlay/LocalPlatformRows.h"

#include <cstdint>

#include "engine/assets/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

namespace meowt::LocalPlatformRows {

namespace {

// An empty path means the root itself, which lets callers pass a bound widget directly with "".
engine::GameObject* At(engine::GameObject* root, std::string_view path) {
  if (root == nullptr) return nullptr;
  return path.empty() ? root : root->Find(path);
}

}  // namespace

void SetText(engine::GameObject* root, std::string_view path, std::string_view text) {
  if (engine::GameObject* go = At(root, path))
    if (auto* label = go->GetComponent<engine::Label>()) label->SetText(text);
}

void SetColor(engine::GameObject* root, std::string_view path, engine::Color color) {
  if (engine::GameObject* go = At(root, path))
    if (auto* graphic = go->GetComponent<engine::Graphic>()) graphic->SetColor(color);
}

void SetShown(engine::GameObject* root, std::string_view path, bool shown) {
  if (engine::GameObject* go = At(root, path)) go->SetActive(shown);
}

// Takes the first UTF-8 character, not the first byte: "玩家" starts with 0xE7, so three bytes are
// returned, "玩". A name cut off inside that character, or with a wrong byte in it, gives "?".
std::string Initial(const std::string& name) {
  if (name.empty()) return "?";
  const auto lead = static_cast<unsigned char>(name[0]);
  // A continuation byte or a lead byte no character starts with.
  if ((lead >= 0x80 && lead < 0xC0) || lead >= 0xF8) return "?";
  std::size_t length = 1;
  if (lead >= 0xF0)
    length = 4;
  else if (lead >= 0xE0)
    length = 3;
  else if (lead >= 0xC0)
    length = 2;
  if (length > name.size()) return "?";
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) return "?";
  return name.substr(0, length);
}

engine::Color AvatarColor(const std::string& name) {
  static constexpr std::uint32_t kColors[] = {0x1677FF, 0x00B42A, 0xFF7D00, 0x722ED1, 0xF53F3F, 0x14C9C9, 0xEB2F96, 0x3491FA};
  std::uint32_t hash = 2166136261u;
  // FNV-1a over the bytes, with unsigned wrap-around intended, so a name keeps its colour on every
  // run. "A" leaves remainder 4 of 8 and gets 0xF53F3F. Reordering or resizing the table recolours
  // existing names.
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return engine::Color::FromHex(kColors[hash % (sizeof(kColors) / sizeof(kColors[0]))]);
}

void SetAvatar(engine::GameObject* root, std::string_view path, const std::string& name) {
  engine::GameObject* avatar = At(root, path);
  if (avatar == nullptr) return;
  SetColor(avatar, "", AvatarColor(name));
  SetText(avatar, "Initial", Initial(name));
}

engine::GameObject* AddRow(engine::GameObject* rowTemplate, engine::GameObject* parent,
                           std::vector<engine::Ref<engine::GameObject>>& rows) {
  if (rowTemplate == nullptr || parent == nullptr) return nullptr;
  engine::GameObject* row = engine::Prefab::Clone(rowTemplate, parent);
  if (row == nullptr) return nullptr;
  // The clone is switched on explicitly, so the template itself may stay hidden in the prefab.
  row->SetActive(true);
  rows.emplace_back(row);
  return row;
}

void SetTabs(engine::GameObject* tabs, const std::vector<std::string>& titles, std::size_t selected,
             const std::function<void(std::size_t)>& onPress) {
  if (tabs == nullptr) return;
  // Tabs must be named Tab0, Tab1 and so on without a gap, as the first missing name ends the
  // loop. With two titles and four tabs, Tab2 and Tab3 are hidden; titles beyond the last tab are
  // not shown.
  for (std::size_t i = 0;; ++i) {
    engine::GameObject* tab = tabs->Find("Tab" + std::to_string(i));
    if (tab == nullptr) break;
    const bool used = i < titles.size();
    tab->SetActive(used);
    if (!used) continue;
    SetText(tab, "Label", titles[i]);
    if (engine::GameObject* label = tab->Find("Label"))
      if (auto* text = label->GetComponent<engine::Label>()) text->SetBold(i == selected);
    SetColor(tab, "Label", i == selected ? engine::Color::FromHex(0x1677FF) : engine::Color::FromHex(0x646A73));
    SetShown(tab, "Underline", i == selected);
    if (auto* button = tab->GetComponent<engine::Button>()) {
      // This runs again on each redraw, so the old listener goes first or one press would fire
      // several times. The new one copies onPress, because the reference is good only during this
      // call.
      button->GetOnClick().RemoveAllListeners();
      button->GetOnClick().AddListener([onPress, i] { onPress(i); });
    }
  }
}

void ClearRows(std::vector<engine::Ref<engine::GameObject>>& rows) {
  for (const engine::Ref<engine::GameObject>& row : rows)
    if (engine::GameObject* go = row.Get()) {
      // Hidden at once: the layout column skips it before the end-of-frame destroy.
      go->SetActive(false);
      engine::GameObject::Destroy(go);
    }
  // Emptied so that callers can count on size() and empty() for the next set of rows.
  rows.clear();
}

}  // namespace meowt::LocalPlatformRows
