#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/tap/FakeTapOp.h"
#include "sdk/tap/ITapPlatform.h"

namespace sdk {

// A scriptable platform SDK for tests. Every task-returning operation is a FakeTapOp the
// test scripts (result, fault, delay) or completes by hand in any order; every other call
// is recorded in GetCalls(); listener calls (compliance, cloud save, leaderboard,
// achievement, relation, counts) happen only when the test emits them, and reach the
// listeners on the main thread through the engine's dispatcher, like the real SDK's.
// Delays run on the fake's own clock, moved by Advance(). Owned by the test.
class FakeTapPlatform final : public ITapPlatform,
                              public ITapCore,
                              public ITapLogin,
                              public ITapCompliance,
                              public ITapCloudSave,
                              public ITapLeaderboard,
                              public ITapAchievement,
                              public ITapRelation,
                              public ITapReview {
public:
  // One recorded call of an operation that returns no task.
  struct Call {
    std::string name;
    std::vector<std::string> args;
  };

  FakeTapOp<std::optional<TapAccount>> currentAccount;
  FakeTapOp<TapAccount> login;
  FakeTapOp<std::vector<TapArchive>> archiveList;
  FakeTapOp<TapArchive> createArchive;
  FakeTapOp<TapArchive> updateArchive;
  FakeTapOp<std::string> deleteArchive;
  FakeTapOp<std::string> archiveData;
  FakeTapOp<std::string> archiveCover;
  FakeTapOp<TapDone> submitScores;
  FakeTapOp<TapScorePage> leaderboardScores;
  FakeTapOp<std::optional<TapScore>> currentPlayerScore;
  FakeTapOp<std::vector<TapScore>> playerCenteredScores;
  FakeTapOp<std::vector<TapAchievementResult>> achievementList;
  FakeTapOp<std::vector<TapFriend>> friendsList;

  // The options of the last Init.
  TapSdkOptions sdkOptions;
  TapComplianceOptions complianceOptions;
  TapAchievementOptions achievementOptions;
  int initCount = 0;

  // Moves the fake clock on by `seconds` and completes what has become due.
  void Advance(double seconds);
  // The fake clock.
  double Now() const { return m_Now; }
  // Every recorded call of the operations that return no task, oldest first.
  const std::vector<Call>& GetCalls() const { return m_Calls; }
  // How many recorded calls are named `name`.
  std::size_t CountCalls(const std::string& name) const;
  // Answers every later StartCompliance with `code` after `delay` fake seconds (queued,
  // first in first out; with nothing queued a check gets no answer until EmitCompliance).
  void WillAnswerCompliance(int code, const std::string& message = {}, double delay = 0);

  // Sends a compliance result to the registered callback.
  void EmitCompliance(int code, const std::string& message = {});
  // Sends a cloud-save result code to the registered callback.
  void EmitCloudSaveResult(int code);
  // Sends a leaderboard result to the registered callback.
  void EmitLeaderboardResult(int code, const std::string& message = {});
  // Sends an achievement success to the registered listener.
  void EmitAchievementSuccess(int code, const TapAchievementResult& result);
  // Sends an achievement failure to the registered listener.
  void EmitAchievementFailure(const std::string& achievementId, int code, const std::string& message);
  // Sends one relation notification to all three methods of the registered listener.
  void EmitRelation(int code, int newFansCount, int unreadMsgCount);
  // Answers the pending GetNewFansCount call `index` with `count`; false when there is none.
  bool AnswerNewFansCount(std::size_t index, int count);
  // Answers the pending GetUnreadMessageCount call `index` with `count`; false when none.
  bool AnswerUnreadMessageCount(std::size_t index, int count);

  // Whether each listener is registered now.
  bool HasComplianceCallback() const { return static_cast<bool>(m_ComplianceCallback); }
  bool HasCloudSaveCallback() const { return static_cast<bool>(m_CloudSaveCallback); }
  bool HasLeaderboardCallback() const { return static_cast<bool>(m_LeaderboardCallback); }
  ITapAchievementListener* GetAchievementListener() const { return m_AchievementListener; }
  ITapRelationListener* GetRelationListener() const { return m_RelationListener; }

  ITapCore& GetCore() override { return *this; }
  ITapLogin& GetLogin() override { return *this; }
  ITapCompliance& GetCompliance() override { return *this; }
  ITapCloudSave& GetCloudSave() override { return *this; }
  ITapLeaderboard& GetLeaderboard() override { return *this; }
  ITapAchievement& GetAchievement() override { return *this; }
  ITapRelation& GetRelation() override { return *this; }
  ITapReview& GetReview() override { return *this; }

  void Init(const TapSdkOptions& options, const TapComplianceOptions& compliance, const TapAchievementOptions& achievement) override;
  bool IsInitialized() const override { return initCount > 0; }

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
  struct ComplianceAnswer {
    int code;
    std::string message;
    double delay;
  };
  struct DueCompliance {
    double due;
    int code;
    std::string message;
  };

  void Record(std::string name, std::vector<std::string> args = {});
  // Posts `fn` to the main thread; dropped when the fake is gone by then.
  void Post(std::function<void()> fn);

  std::shared_ptr<bool> m_Life = std::make_shared<bool>(true);
  double m_Now = 0;
  std::vector<Call> m_Calls;
  std::vector<ComplianceAnswer> m_ComplianceAnswers;
  std::vector<DueCompliance> m_DueCompliance;
  std::vector<CountCallback> m_FansCountCalls;
  std::vector<CountCallback> m_UnreadCountCalls;
  ITapCompliance::Callback m_ComplianceCallback;
  ITapCloudSave::Callback m_CloudSaveCallback;
  ITapLeaderboard::Callback m_LeaderboardCallback;
  ITapAchievementListener* m_AchievementListener = nullptr;
  ITapRelationListener* m_RelationListener = nullptr;
};

}  // namespace sdk
