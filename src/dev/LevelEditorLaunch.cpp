/*
 * Brings up the panel manager if there is none yet, then shows the level editor on it, logging an
 * error and returning false at the first step that yields null.
 */
#include "dev/LevelEditorLaunch.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "framework/ui/UIManager.h"
#include "level_editor/LevelEditorConst.h"

namespace meowt {

bool StartLevelEditor(const std::vector<std::string>& params) {
  if (Framework::UIManager::Instance() == nullptr && engine::Assets::Instantiate("Assets/UI/UIManager.prefab") == nullptr) {
    engine::Log::Error("关卡编辑器: 起始布局 Assets/UI/UIManager.prefab 加载失败");
    return false;
  }
  // Asked again, since a layout can load and still leave no manager registered.
  Framework::UIManager* manager = Framework::UIManager::Instance();
  if (manager == nullptr) {
    engine::Log::Error("关卡编辑器: 起始布局里没有 UIManager");
    return false;
  }
  Framework::UIParams args;
  for (const std::string& p : params) args.emplace_back(p);
  // Wrapped as std::string so the default has the same type as the forwarded values.
  if (args.empty()) args.emplace_back(std::string("1"));
  if (manager->ShowUI(LevelEditorConst::LevelEditorUIPath, args) == nullptr) {
    engine::Log::Error(std::string("关卡编辑器: 打不开 ") + LevelEditorConst::LevelEditorUIPath);
    return false;
  }
  return true;
}

}  // namespace meowt
