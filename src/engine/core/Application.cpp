#include "engine/core/Application.h"

#include <cstdlib>

#include "BuildInfo.h"

namespace engine {
namespace {

struct AppState {
  std::string version = MEOWT_VERSION;
  std::string dataPath = Application::DefaultDataPath();
  std::string contentRoot = MEOWT_SOURCE_DIR;
};

AppState& State() {
  static AppState state;
  return state;
}

}  // namespace

const std::string& Application::SourceRoot() {
  static const std::string root = MEOWT_SOURCE_DIR;
  return root;
}

bool Application::IsTestBuild() { return MEOWT_TEST_BUILD != 0; }

const std::string& Application::Version() { return State().version; }
void Application::SetVersion(std::string version) { State().version = std::move(version); }
const std::string& Application::PersistentDataPath() { return State().dataPath; }
void Application::SetPersistentDataPath(std::string path) { State().dataPath = std::move(path); }
const std::string& Application::ContentRoot() { return State().contentRoot; }
void Application::SetContentRoot(std::string path) { State().contentRoot = std::move(path); }

std::string Application::DefaultDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/meowt";
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/meowt";
  return "./meowt-data";
}

}  // namespace engine
