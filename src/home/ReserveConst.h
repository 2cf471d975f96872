#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "home/ReserveConfig.h"

namespace meowt {

// The reservation campaign's run-wide state (static): the configured addresses (from
// AppConfig), the pictures and the configuration fetched in this run. Main thread.
class ReserveConst {
public:
  // The home button's picture, the dialog's picture, the configuration and the app-page
  // template ("{0}" stands for the app id); read from AppConfig at each call.
  static std::string IconPath();
  static std::string ResPath();
  static std::string ConfigPath();
  static std::string JumpUrl();
  // The app page of `appId`: JumpUrl with every "{0}" replaced.
  static std::string JumpUrlFor(const std::string& appId);

  // Whether a downloaded configuration can be offered: an app id and a reward that is a
  // decoration of the table; a reason is logged when not.
  static bool IsUsable(const meowt::ReserveConfig& config);
  // Whether the campaign is to be offered now: usable, open, and its reward not yet taken.
  static bool IsOffered(const meowt::ReserveConfig& config);
  // Downloads the configuration (once per run: a fetched one is handed over at once) and calls
  // `done` with it, or with nothing when the download failed or the document is not usable (a
  // log line says which). The caller hides its button on nothing. The download's routine is
  // returned (an empty handle when answered from memory); stopping it drops `done`.
  static engine::RoutineHandle FetchConfig(std::function<void(std::optional<meowt::ReserveConfig>)> done);

  // The picture at `url`: from the run's cache at once (an empty handle is returned), else
  // downloaded, cached and handed over; a failed download hands over null. Stopping the returned
  // routine drops `done`.
  static engine::RoutineHandle FetchPicture(const std::string& url, std::function<void(std::shared_ptr<engine::Sprite>)> done);

  // Pictures already downloaded in this run, by address.
  static inline std::map<std::string, std::shared_ptr<engine::Sprite>> m_ReserveResDict;
  // The configuration fetched in this run.
  static inline std::optional<meowt::ReserveConfig> ReserveConfig;

  // Forgets the run's configuration and pictures (tests).
  static void ResetForTests();
};

}  // namespace meowt
