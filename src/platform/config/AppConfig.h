#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace meowt {

// The app's configuration: every service address and platform identifier the game needs,
// read from JSON files instead of being compiled in. Layers, each overriding the one before
// for the keys it names:
//   1. the committed defaults, `config/meowt.json` under the content root;
//   2. the player's override, `meowt.json` in the data folder (LoadDefault), or the file
//      given on the command line with --config (Load);
//   3. the environment, for the two secrets: MEOWT_CLIENT_TOKEN and MEOWT_AD_APP_KEY.
// Secrets are never written to any log, and the committed file leaves them empty. A broken
// file or a key of the wrong type gets a log line naming the file and key, and the earlier
// value stays. Loading also hands the HTTP settings to the engine's client.
// Main thread; the app loads once at start-up, before the managers start.
class AppConfig {
public:
  // The time sources: HTTPS pages whose "Date" header gives the current time, tried in order.
  std::vector<std::string> timeSources;
  // Seconds each time-source request may take.
  int timeRequestTimeOutSeconds = 3;
  // Seconds each JSON or picture download may take.
  int downloadTimeOutSeconds = 8;
  // PEM file of the CAs HTTPS trusts; empty uses the system's bundle.
  std::string caBundle;

  // The game's client id on the game platform (18 lower-case letters and digits).
  std::string clientId;
  // The platform's client token that goes with the client id (secret).
  std::string clientToken;
  // The leaderboard of levels (18 lower-case letters and digits, issued by the platform).
  std::string levelLeaderBoardId;
  // The leaderboard of decorations (same form).
  std::string decorateLeaderBoardId;
  // The two step-counted achievements that each won level advances.
  std::string clearance3AchievementId = "Clearance_3";
  std::string clearance30AchievementId = "Clearance_30";
  // The code the local game platform's compliance check answers with: 500 lets the player
  // in; 1000, 1001, 9002, 1100, 1200, 1030 or 1050 try the other paths by hand.
  int localComplianceCode = 500;

  // The local game platform's own setup (the desktop stand-in; a real platform keeps these
  // on its side): its achievements with their targets and texts, its boards with their
  // titles and whether scores add up, named local rivals with fixed scores, and trial counts
  // of new followers and unread messages for manual trials of the friends button (negative:
  // none).
  struct LocalAchievement {
    std::string id;
    int steps = 1;
    std::string name;
    std::string description;
  };
  struct LocalBoard {
    std::string id;
    std::string title;
    bool summed = false;
  };
  struct LocalRival {
    std::string name;
    std::vector<std::pair<std::string, long long>> scores;
  };
  std::vector<LocalAchievement> localAchievements;
  std::vector<LocalBoard> localBoards;
  std::vector<LocalRival> localRivals;
  int localTrialNewFans = -1;
  int localTrialUnreadMessages = -1;

  // The application id on the ad-mediation service.
  std::string adAppId;
  // The application key on the ad-mediation service (secret).
  std::string adAppKey;
  // The rewarded-video placement id.
  std::string adPlacementId;

  // The gift-code service's base address (https://host); the request path is the
  // gift-code manager's own.
  std::string giftCodeServiceUrl;
  // Seconds a gift-code request may take before it counts as failed.
  int giftCodeTimeOutSeconds = 15;

  // The reservation campaign: the home button's picture, the dialog's picture, the remote
  // configuration document and the template of the page that opens an app ({0} = app id).
  std::string reserveIconUrl;
  std::string reserveResUrl;
  std::string reserveConfigUrl;
  std::string reserveJumpUrl;

  // The publisher's web site (agreement pages live under it), the feedback mail address and
  // the players' group number.
  std::string publisherSite;
  std::string feedbackEmail;
  std::string playerGroupNumber;

  // The configuration in use.
  static const AppConfig& Get();
  // Replaces the configuration in use (tests, or an app that builds one itself); applies the
  // HTTP settings at once.
  static void Set(AppConfig config);

  // Loads the committed defaults, then the override in the data folder, then the
  // environment. Returns false when the committed file is missing or broken (the values
  // that did load stay).
  static bool LoadDefault();
  // Loads the committed defaults, then `path` (the --config file), then the environment.
  // Returns false when either file is missing or broken.
  static bool Load(const std::string& path);

  // Lays the keys of the JSON text over `config`; `origin` names the text in log lines and
  // relative paths are taken from its folder. Returns false for text that is not a JSON
  // object.
  static bool Overlay(AppConfig& config, std::string_view jsonText, const std::string& origin);
  // Lays the secrets found in the environment over `config`.
  static void OverlayEnvironment(AppConfig& config);

  // The committed defaults file: <content root>/config/meowt.json.
  static std::string DefaultFilePath();
  // The player's override file: <data folder>/meowt.json.
  static std::string UserFilePath();
};

}  // namespace meowt
