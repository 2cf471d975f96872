#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace meowt {

// Small helpers the local platform's screens fill their rows with: texts, colours and
// visibility by child path, the generic avatar (a tinted disc with the name's first
// character), and rows cloned from a template. A path that the row does not have is skipped.
namespace LocalPlatformRows {

// Sets the label at `path` under `root` ("" is the root itself).
void SetText(engine::GameObject* root, std::string_view path, std::string_view text);
// Sets the colour of the image or label at `path`.
void SetColor(engine::GameObject* root, std::string_view path, engine::Color color);
// Shows or hides the object at `path`.
void SetShown(engine::GameObject* root, std::string_view path, bool shown);
// The first character of `name` (one UTF-8 sequence), "?" for an empty name.
std::string Initial(const std::string& name);
// The avatar colour of `name`: one of a few fixed colours, the same for the same name.
engine::Color AvatarColor(const std::string& name);
// Fills the avatar disc at `path`: its colour from the name, its "Initial" label.
void SetAvatar(engine::GameObject* root, std::string_view path, const std::string& name);
// An active clone of `rowTemplate` under `parent`, kept in `rows`; null when either is missing.
engine::GameObject* AddRow(engine::GameObject* rowTemplate, engine::GameObject* parent, std::vector<engine::Ref<engine::GameObject>>& rows);
// Sets up the tab strip `tabs` (children "Tab0", "Tab1", ... with a "Label" and an
// "Underline"): one tab per title, the rest hidden, `selected` in the accent colour with its
// underline; a press calls `onPress` with the tab's index.
void SetTabs(engine::GameObject* tabs, const std::vector<std::string>& titles, std::size_t selected,
             const std::function<void(std::size_t)>& onPress);
// Destroys every row in `rows` and clears it.
void ClearRows(std::vector<engine::Ref<engine::GameObject>>& rows);

}  // namespace LocalPlatformRows

}  // namespace meowt
