/*
 * Keeps the version, data folder and content folder in one process-wide state, with defaults taken
 * from build macros and the environment. LocateContentRoot only searches and reports; making its
 * result the content root takes a separate call to SetContentRoot.
 */
#include "engine/core/Application.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "BuildInfo.h"

namespace engine {
namespace {

// The data path default reads the environment once, when State() is first called; later changes to
// the variables don't alter it.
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
  // A relative XDG_DATA_HOME is passed over, as the XDG convention treats such paths as invalid.
  // With neither variable usable, the folder is relative to the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/meowt";
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/meowt";
  return "./meowt-data";
}

bool Application::HoldsContent(const std::string& folder) {
  std::error_code ec;
  // The error_code overloads make a missing or unreadable folder count as false instead of
  // throwing.
  return !folder.empty() && std::filesystem::is_directory(std::filesystem::path(folder) / "assets" / "Resources", ec) &&
         std::filesystem::is_regular_file(std::filesystem::path(folder) / "config" / "meowt.json", ec);
}

std::string Application::LocateContentRoot(const std::string& requested, std::vector<std::string>& tried) {
  std::vector<std::string> candidates;
  if (!requested.empty()) {
    // An explicit folder is the only one tried: a wrong --assets must not silently fall back.
    candidates.push_back(requested);
  } else {
    if (const char* env = std::getenv("MEOWT_ASSETS"); env != nullptr && env[0] != '\0') candidates.push_back(env);
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Two steps up from the executable: /opt/x/bin/app gives /opt/x/share/meowt. If the link can't
    // be read, this candidate is left out.
    if (!ec && exe.has_parent_path()) candidates.push_back((exe.parent_path().parent_path() / "share" / "meowt").string());
    candidates.push_back(MEOWT_SOURCE_DIR);
  }
  for (const std::string& folder : candidates) {
    // Recorded before the test, so the list includes the folder that succeeds, and on failure
    // names every one checked.
    tried.push_back(folder);
    if (HoldsContent(folder)) return folder;
  }
  return {};
}

}  // namespace engine
