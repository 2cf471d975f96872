#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sdk/tap/AutoConfirmLogin.h"
#include "sdk/tap/ITapLoginConfirmer.h"
#include "sdk/tap/ITapPlatform.h"
#include "sdk/tap/ITapPlatformScreens.h"
#include "sdk/tap/LocalPlatformStore.h"

namespace sdk {

// The embedded game platform of the desktop build: every platform module answered from a
// database in a platform folder (see LocalPlatformStore), so that accounts, archives, scores,
// achievement steps and follows outlive the game's own data folder and can be shared by two
// installs. Its login asks an ITapLoginConfirmer (headless: AutoConfirmLogin) and creates an
// account with fresh random ids on first use; its compliance check answers a configured
// code after a short delay. Tasks complete at once; their continuations and every listener
// call run later on the main thread through the engine's dispatcher. While a delayed answer
// is waiting, the platform looks at it once per frame from the dispatcher, so it needs no
// per-frame call of its own. Owned by the app; main thread only.
class LocalGamePlatform final : public ITapPlatform,
                                public ITapCore,
                                public ITapLogin,
                                public ITapCompliance,
                                public ITapCloudSave,
                                public ITapLeaderboard,
                                public ITapAchievement,
                                public ITapRelation,
                                public ITapReview {
public:
  // The largest metadata field, account name or message the platform takes, in bytes.
  static constexpr std::size_t kMaxTextBytes = 64 * 1024;
  // The largest archive file or cover the platform takes, in bytes.
  static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

  // The open ids of the local rivals start with this (no account has such an id).
  static constexpr const char* kRivalOpenIdPrefix = "local-rival-";

  // A board the leaderboard screen has a tab for.
  struct Board {
    std::string id;
    std::string title;
  };
  // The name and text of an achievement on the platform's screens.
  struct AchievementText {
    std::string name;
    std::string description;
  };
  // A named rival of the local platform: fixed scores on some boards, so that a player alone
  // on the folder does not see an empty board. Not an account: it cannot log in, follow or
  // be followed, and it is marked as local on every screen.
  struct LocalRival {
    std::string name;
    std::map<std::string, std::int64_t> scores;
  };

  // How the platform behaves; fixed at construction.
  struct Options {
    // The platform folder (see DefaultFolder).
    std::string folder;
    // Start with nobody logged in, whatever the folder remembers.
    bool startLoggedOut = false;
    // The compliance code every check answers with (500 passes; others for manual trials).
    int complianceCode = 500;
    // Seconds between starting a check and its answer.
    double complianceDelaySeconds = 0.5;
    // Seconds of a clock that every process on the folder shares (the upload limit is kept
    // per account in the database); Unix seconds of the system clock when empty (tests
    // inject their own).
    std::function<double()> clock;
    // Least seconds between two uploads (create or update) of one account, from any process
    // on the folder; 0 allows any.
    double uploadIntervalSeconds = 60;
    // Steps that reach each achievement; other ids are unknown to the platform.
    std::map<std::string, int> achievementSteps = {{"Clearance_3", 3}, {"Clearance_30", 30}};
    // Boards whose submitted scores add up; every other board keeps each player's highest.
    std::set<std::string> summedBoards;
    // The boards of the leaderboard screen's tabs, in order (a board opened that is not
    // among them gets a tab of its own).
    std::vector<Board> boards;
    // Names and texts of the achievements on the platform's screens (the id when absent).
    std::map<std::string, AchievementText> achievementTexts;
    // The rivals of the public boards.
    std::vector<LocalRival> localRivals;
    // Manual trials of the friends button's dot: new followers and unread messages added to
    // the account's own counts (negative: none) until the messages screen is first opened.
    int trialNewFans = -1;
    int trialUnreadMessages = -1;
    // Scores per leaderboard page.
    int pageSize = 20;
    // How long a write waits for another process's lock, in milliseconds.
    int busyTimeoutMs = 5000;
  };

  // The default platform folder of the data folder `dataFolder`: `<data>/platform`.
  static std::string DefaultFolder(const std::string& dataFolder);

  explicit LocalGamePlatform(Options options);
  ~LocalGamePlatform() override;
  LocalGamePlatform(const LocalGamePlatform&) = delete;
  LocalGamePlatform& operator=(const LocalGamePlatform&) = delete;

  // Uses `confirmer` for later logins (not owned; null restores AutoConfirmLogin).
  void SetLoginConfirmer(ITapLoginConfirmer* confirmer);
  // Uses `screens` for the platform's own screens (not owned; null restores
  // LoggedPlatformScreens).
  void SetScreens(ITapPlatformScreens* screens);
  // Hands out the delayed answers that are due now (also done once per frame by itself).
  void Poll();
  // Makes the account `followerOpenId` follow `followeeOpenId` (manual trials); false when
  // either is unknown.
  bool Follow(const std::string& followerOpenId, const std::string& followeeOpenId);
  // Stores a message between two accounts (manual trials); false when either is unknown.
  bool SendMessageTo(const std::string& fromOpenId, const std::string& toOpenId, const std::string& text);
  // How often the review page was opened in this process.
  int GetReviewOpenCount() const { return m_ReviewOpenCount; }
  // The database (diagnostics and tests).
  LocalPlatformStore& GetStore() { return m_Store; }

  ITapCore& GetCore() override { return *this; }
  ITapLogin& GetLogin() override { return *this; }
  ITapCompliance& GetCompliance() override { return *this; }
  ITapCloudSave& GetCloudSave() override { return *this; }
  ITapLeaderboard& GetLeaderboard() override { return *this; }
  ITapAchievement& GetAchievement() override { return *this; }
  ITapRelation& GetRelation() override { return *this; }
  ITapReview& GetReview() override { return *this; }

  void Init(const TapSdkOptions& options, const TapComplianceOptions& compliance, const TapAchievementOptions& achievement) override;
  bool IsInitialized() const override { return m_Initialized; }

  TapTask<std::optional<TapAccount>> GetCurrentAccount() override;
  TapTask<TapAccount> LoginWithScopes(const std::vector<std::string>& scopes) override;
  void Logout() override;

  void SetComplianceCallback(ITapCompliance::Callback callback) override { m_ComplianceCallback = std::move(callback); }
  void StartCompliance(const std::string& userIdentifier) override;

  void SetCloudSaveCallback(ITapCloudSave::Callback callback) override { m_CloudSaveCallback = std::move(callback); }
  TapTask<std::vector<TapArchive>> GetArchiveList() override;
  TapTask<TapArchive> CreateArchive(const TapArchiveMetadata& metadata, const std::string& archiveFilePath,
                                    const std::string& archiveCoverPath) override;
  TapTask<TapArchive> UpdateArchive(const std::string& archiveUuid, const TapArchiveMetadata& metadata, const std::string& archiveFilePath,
                                    const std::string& archiveCoverPath) override;
  TapTask<std::string> DeleteArchive(const std::string& archiveUuid) override;
  TapTask<std::string> GetArchiveData(const std::string& archiveUuid, const std::string& archiveFileId) override;
  TapTask<std::string> GetArchiveCover(const std::string& archiveUuid, const std::string& archiveFileId) override;

  void SetLeaderboardCallback(ITapLeaderboard::Callback callback) override { m_LeaderboardCallback = std::move(callback); }
  void OpenLeaderboard(const std::string& boardId, TapLeaderboardCollection collection) override;
  TapTask<TapDone> SubmitScores(const std::vector<TapScoreItem>& scores) override;
  TapTask<TapScorePage> LoadLeaderboardScores(const std::string& boardId, TapLeaderboardCollection collection,
                                              const std::string& nextPageToken, const std::string& period) override;
  TapTask<std::optional<TapScore>> LoadCurrentPlayerScore(const std::string& boardId, TapLeaderboardCollection collection,
                                                          const std::string& period) override;
  TapTask<std::vector<TapScore>> LoadPlayerCenteredScores(const std::string& boardId, TapLeaderboardCollection collection,
                                                          const std::string& period, int maxCount) override;
  void ShowUserProfile(const std::string& openId, const std::string& unionId) override;

  void SetAchievementListener(ITapAchievementListener* listener) override { m_AchievementListener = listener; }
  void IncrementAchievement(const std::string& achievementId, int steps) override;
  void UnlockAchievement(const std::string& achievementId) override;
  TapTask<std::vector<TapAchievementResult>> GetAchievementList() override;
  void ShowAchievements() override;
  void SetAchievementToastEnable(bool enable) override;

  void SetRelationListener(ITapRelationListener* listener) override { m_RelationListener = listener; }
  void Prepare() override;
  void StartMessenger() override;
  TapTask<std::vector<TapFriend>> GetFriendsList() override;
  void GetNewFansCount(CountCallback callback) override;
  void GetUnreadMessageCount(CountCallback callback) override;
  void InviteGame() override;
  void InviteTeam(const std::string& teamId) override;

  void OpenReview() override;

private:
  struct Delayed {
    double due;
    std::function<void()> fn;
  };

  double Now() const;
  // Runs `fn` on the main thread at the end of the frame, unless the platform is gone.
  void Deliver(std::function<void()> fn);
  // Keeps one dispatcher turn queued per frame while delayed answers wait.
  void SchedulePump();
  // Logs and answers false when Init has not run.
  bool RequireInit(const char* operation) const;
  // The logged-in account's row, if any.
  std::optional<LocalPlatformStore::AccountRow> CurrentRow();
  TapTask<TapArchive> StoreArchive(const std::string* archiveUuid, const TapArchiveMetadata& metadata, const std::string& archiveFilePath,
                                   const std::string& archiveCoverPath);
  void ReportCloudSave(int code);
  // The board's entries in `collection` for the logged-in account `self`, ranked.
  std::vector<TapScore> Ranked(const std::string& boardId, TapLeaderboardCollection collection, std::int64_t self);
  void AchievementFailure(const std::string& achievementId, int code, const std::string& message);
  void SetAchievement(const std::string& achievementId, int addSteps, bool unlock);
  void NotifyRelation();
  // The achievement's row with its texts.
  TapAchievementRow AchievementRowOf(const TapAchievementResult& result) const;
  // The trial counts still standing.
  int TrialFans() const { return m_TrialsSeen ? 0 : std::max(0, m_Options.trialNewFans); }
  int TrialUnread() const { return m_TrialsSeen ? 0 : std::max(0, m_Options.trialUnreadMessages); }
  // The name of trial stand-in `index` (the rivals' names, else numbered).
  std::string TrialName(int index) const;

  Options m_Options;
  LocalPlatformStore m_Store;
  std::shared_ptr<bool> m_Life = std::make_shared<bool>(true);
  AutoConfirmLogin m_AutoConfirm;
  ITapLoginConfirmer* m_Confirmer = &m_AutoConfirm;
  LoggedPlatformScreens m_LoggedScreens;
  ITapPlatformScreens* m_Screens = &m_LoggedScreens;
  bool m_TrialsSeen = false;
  bool m_Initialized = false;
  bool m_ToastEnabled = true;
  bool m_IgnoreRemembered = false;
  bool m_LoginRunning = false;
  bool m_RelationPrepared = false;
  bool m_Pumping = false;
  int m_ReviewOpenCount = 0;
  std::vector<Delayed> m_Delayed;
  ITapCompliance::Callback m_ComplianceCallback;
  ITapCloudSave::Callback m_CloudSaveCallback;
  ITapLeaderboard::Callback m_LeaderboardCallback;
  ITapAchievementListener* m_AchievementListener = nullptr;
  ITapRelationListener* m_RelationListener = nullptr;
};

}  // namespace sdk
