#pragma once

#include <string>
#include <vector>

namespace engine {

// Process-wide facts about the running app: its version string and its data folder.
// `app/` sets both at start-up; tests may override them.
class Application {
public:
  // The app's version, such as "1.0.1" (the build's project version unless overridden).
  static const std::string& Version();
  // Replaces the version string (start-up and tests).
  static void SetVersion(std::string version);
  // The folder where the app keeps its saved data and log (created on demand).
  static const std::string& PersistentDataPath();
  // Sets the data folder.
  static void SetPersistentDataPath(std::string path);
  // The folder that holds `assets/`, `config/` and the rest of the shipped content.
  static const std::string& ContentRoot();
  // Sets the content folder.
  static void SetContentRoot(std::string path);
  // The content folder this build was made with (the default of ContentRoot()).
  static const std::string& SourceRoot();
  // Whether this is a test build (logging, developer controls, local time built in).
  static bool IsTestBuild();
  // The default data folder: $XDG_DATA_HOME/meowt, else ~/.local/share/meowt.
  static std::string DefaultDataPath();

  // Finds the shipped content (a folder holding assets/ and config/), trying in order: the
  // folder `requested` names (--assets), the folder $MEOWT_ASSETS names, `../share/meowt`
  // next to the running executable (as installed), and the source tree the build came from
  // (a development fallback). Each folder tried is added to `tried`. Empty when none holds
  // the content.
  static std::string LocateContentRoot(const std::string& requested, std::vector<std::string>& tried);
  // Whether `folder` holds the shipped content.
  static bool HoldsContent(const std::string& folder);
};

}  // namespace engine
