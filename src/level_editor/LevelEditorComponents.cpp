/*
 * Ties the type names that prefabs use to the editor's component classes, so this has to run
 * before a prefab that names one of them is loaded.
 */
#include "level_editor/LevelEditorComponents.h"

#include "engine/assets/Prefab.h"
#include "level_editor/EditorCatItem.h"
#include "level_editor/EditorGridItem.h"
#include "level_editor/EditorOptionSelector.h"
#include "level_editor/LevelEditorUI.h"

namespace meowt {

void RegisterLevelEditorComponents() {
  engine::ComponentRegistry::Register<LevelEditorUI>("LevelEditorUI");
  engine::ComponentRegistry::Register<EditorGridItem>("EditorGridItem");
  engine::ComponentRegistry::Register<EditorCatItem>("EditorCatItem");
  engine::ComponentRegistry::Register<EditorOptionSelector>("EditorOptionSelector");
}

}  // namespace meowt
