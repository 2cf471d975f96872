#include "sdk/tap/FakeTapPlatform.h"

#include <algorithm>

#include "engine/core/MainThreadDispatcher.h"

namespace sdk {
namespace {

std::string Collection(TapLeaderboardCollection collection) {
  return collection == TapLeaderboardCollection::Friends ? "friends" : "public";
}

std::vector<std::string> MetadataArgs(const TapArchiveMetadata& m, const std::string& file, const std::string& cover) {
  return {m.name, m.summary, m.extra, std::to_string(m.playtime), file, cover};
}

}  // namespace

void FakeTapPlatform::Post(std::function<void()> fn) {
  engine::MainThreadDispatcher::Post([life = std::weak_ptr<bool>(m_Life), fn = std::move(fn)] {
    if (life.lock()) fn();
  });
}

void FakeTapPlatform::Record(std::string name, std::vector<std::string> args) { m_Calls.push_back({std::move(name), std::move(args)}); }

std::size_t FakeTapPlatform::CountCalls(const std::string& name) const {
  return static_cast<std::size_t>(std::count_if(m_Calls.begin(), m_Calls.end(), [&](const Call& c) { return c.name == name; }));
}

void FakeTapPlatform::Advance(double seconds) {
  m_Now += seconds;
  currentAccount.Advance(m_Now);
  login.Advance(m_Now);
  archiveList.Advance(m_Now);
  createArchive.Advance(m_Now);
  updateArchive.Advance(m_Now);
  deleteArchive.Advance(m_Now);
  archiveData.Advance(m_Now);
  archiveCover.Advance(m_Now);
  submitScores.Advance(m_Now);
  leaderboardScores.Advance(m_Now);
  currentPlayerScore.Advance(m_Now);
  playerCenteredScores.Advance(m_Now);
  achievementList.Advance(m_Now);
  friendsList.Advance(m_Now);
  std::stable_sort(m_DueCompliance.begin(), m_DueCompliance.end(),
                   [](const DueCompliance& a, const DueCompliance& b) { return a.due < b.due; });
  while (!m_DueCompliance.empty() && m_DueCompliance.front().due <= m_Now) {
    const DueCompliance due = m_DueCompliance.front();
    m_DueCompliance.erase(m_DueCompliance.begin());
    EmitCompliance(due.code, due.message);
  }
}

void FakeTapPlatform::WillAnswerCompliance(int code, const std::string& message, double delay) {
  m_ComplianceAnswers.push_back({code, message, delay});
}

void FakeTapPlatform::EmitCompliance(int code, const std::string& message) {
  Post([this, code, message] {
    if (m_ComplianceCallback) m_ComplianceCallback(code, message);
  });
}

void FakeTapPlatform::EmitCloudSaveResult(int code) {
  Post([this, code] {
    if (m_CloudSaveCallback) m_CloudSaveCallback(code);
  });
}

void FakeTapPlatform::EmitLeaderboardResult(int code, const std::string& message) {
  Post([this, code, message] {
    if (m_LeaderboardCallback) m_LeaderboardCallback(code, message);
  });
}

void FakeTapPlatform::EmitAchievementSuccess(int code, const TapAchievementResult& result) {
  Post([this, code, result] {
    if (m_AchievementListener != nullptr) m_AchievementListener->OnAchievementSuccess(code, result);
  });
}

void FakeTapPlatform::EmitAchievementFailure(const std::string& achievementId, int code, const std::string& message) {
  Post([this, achievementId, code, message] {
    if (m_AchievementListener != nullptr) m_AchievementListener->OnAchievementFailure(achievementId, code, message);
  });
}

void FakeTapPlatform::EmitRelation(int code, int newFansCount, int unreadMsgCount) {
  Post([this, code, newFansCount, unreadMsgCount] {
    if (m_RelationListener == nullptr) return;
    m_RelationListener->OnMessengerCodeResult(code);
    m_RelationListener->OnNewFansCountChanged(code, newFansCount);
    m_RelationListener->OnUnreadMessageCountChanged(code, unreadMsgCount);
  });
}

bool FakeTapPlatform::AnswerNewFansCount(std::size_t index, int count) {
  if (index >= m_FansCountCalls.size() || !m_FansCountCalls[index]) return false;
  CountCallback callback = std::move(m_FansCountCalls[index]);
  m_FansCountCalls[index] = nullptr;
  engine::MainThreadDispatcher::Post([callback = std::move(callback), count] { callback(count); });
  return true;
}

bool FakeTapPlatform::AnswerUnreadMessageCount(std::size_t index, int count) {
  if (index >= m_UnreadCountCalls.size() || !m_UnreadCountCalls[index]) return false;
  CountCallback callback = std::move(m_UnreadCountCalls[index]);
  m_UnreadCountCalls[index] = nullptr;
  engine::MainThreadDispatcher::Post([callback = std::move(callback), count] { callback(count); });
  return true;
}

void FakeTapPlatform::Init(const TapSdkOptions& options, const TapComplianceOptions& compliance, const TapAchievementOptions& achievement) {
  sdkOptions = options;
  complianceOptions = compliance;
  achievementOptions = achievement;
  ++initCount;
}

TapTask<std::optional<TapAccount>> FakeTapPlatform::GetCurrentAccount() { return currentAccount.Invoke({}, m_Now); }

TapTask<TapAccount> FakeTapPlatform::LoginWithScopes(const std::vector<std::string>& scopes) { return login.Invoke(scopes, m_Now); }

void FakeTapPlatform::Logout() { Record("Logout"); }

void FakeTapPlatform::StartCompliance(const std::string& userIdentifier) {
  Record("StartCompliance", {userIdentifier});
  if (m_ComplianceAnswers.empty()) return;
  const ComplianceAnswer answer = m_ComplianceAnswers.front();
  m_ComplianceAnswers.erase(m_ComplianceAnswers.begin());
  if (answer.delay <= 0)
    EmitCompliance(answer.code, answer.message);
  else
    m_DueCompliance.push_back({m_Now + answer.delay, answer.code, answer.message});
}

TapTask<std::vector<TapArchive>> FakeTapPlatform::GetArchiveList() { return archiveList.Invoke({}, m_Now); }

TapTask<TapArchive> FakeTapPlatform::CreateArchive(const TapArchiveMetadata& metadata, const std::string& archiveFilePath,
                                                   const std::string& archiveCoverPath) {
  return createArchive.Invoke(MetadataArgs(metadata, archiveFilePath, archiveCoverPath), m_Now);
}

TapTask<TapArchive> FakeTapPlatform::UpdateArchive(const std::string& archiveUuid, const TapArchiveMetadata& metadata,
                                                   const std::string& archiveFilePath, const std::string& archiveCoverPath) {
  std::vector<std::string> args = MetadataArgs(metadata, archiveFilePath, archiveCoverPath);
  args.insert(args.begin(), archiveUuid);
  return updateArchive.Invoke(std::move(args), m_Now);
}

TapTask<std::string> FakeTapPlatform::DeleteArchive(const std::string& archiveUuid) { return deleteArchive.Invoke({archiveUuid}, m_Now); }

TapTask<std::string> FakeTapPlatform::GetArchiveData(const std::string& archiveUuid, const std::string& archiveFileId) {
  return archiveData.Invoke({archiveUuid, archiveFileId}, m_Now);
}

TapTask<std::string> FakeTapPlatform::GetArchiveCover(const std::string& archiveUuid, const std::string& archiveFileId) {
  return archiveCover.Invoke({archiveUuid, archiveFileId}, m_Now);
}

void FakeTapPlatform::OpenLeaderboard(const std::string& boardId, TapLeaderboardCollection collection) {
  Record("OpenLeaderboard", {boardId, Collection(collection)});
}

TapTask<TapDone> FakeTapPlatform::SubmitScores(const std::vector<TapScoreItem>& scores) {
  std::vector<std::string> args;
  for (const TapScoreItem& item : scores) args.push_back(item.boardId + "=" + std::to_string(item.score));
  return submitScores.Invoke(std::move(args), m_Now);
}

TapTask<TapScorePage> FakeTapPlatform::LoadLeaderboardScores(const std::string& boardId, TapLeaderboardCollection collection,
                                                             const std::string& nextPageToken, const std::string& period) {
  return leaderboardScores.Invoke({boardId, Collection(collection), nextPageToken, period}, m_Now);
}

TapTask<std::optional<TapScore>> FakeTapPlatform::LoadCurrentPlayerScore(const std::string& boardId, TapLeaderboardCollection collection,
                                                                         const std::string& period) {
  return currentPlayerScore.Invoke({boardId, Collection(collection), period}, m_Now);
}

TapTask<std::vector<TapScore>> FakeTapPlatform::LoadPlayerCenteredScores(const std::string& boardId, TapLeaderboardCollection collection,
                                                                         const std::string& period, int maxCount) {
  return playerCenteredScores.Invoke({boardId, Collection(collection), period, std::to_string(maxCount)}, m_Now);
}

void FakeTapPlatform::ShowUserProfile(const std::string& openId, const std::string& unionId) {
  Record("ShowUserProfile", {openId, unionId});
}

void FakeTapPlatform::IncrementAchievement(const std::string& achievementId, int steps) {
  Record("IncrementAchievement", {achievementId, std::to_string(steps)});
}

void FakeTapPlatform::UnlockAchievement(const std::string& achievementId) { Record("UnlockAchievement", {achievementId}); }

TapTask<std::vector<TapAchievementResult>> FakeTapPlatform::GetAchievementList() { return achievementList.Invoke({}, m_Now); }

void FakeTapPlatform::ShowAchievements() { Record("ShowAchievements"); }

void FakeTapPlatform::SetAchievementToastEnable(bool enable) { Record("SetAchievementToastEnable", {enable ? "true" : "false"}); }

void FakeTapPlatform::Prepare() { Record("Prepare"); }

void FakeTapPlatform::StartMessenger() { Record("StartMessenger"); }

TapTask<std::vector<TapFriend>> FakeTapPlatform::GetFriendsList() { return friendsList.Invoke({}, m_Now); }

void FakeTapPlatform::GetNewFansCount(CountCallback callback) {
  Record("GetNewFansCount");
  m_FansCountCalls.push_back(std::move(callback));
}

void FakeTapPlatform::GetUnreadMessageCount(CountCallback callback) {
  Record("GetUnreadMessageCount");
  m_UnreadCountCalls.push_back(std::move(callback));
}

void FakeTapPlatform::InviteGame() { Record("InviteGame"); }

void FakeTapPlatform::InviteTeam(const std::string& teamId) { Record("InviteTeam", {teamId}); }

void FakeTapPlatform::OpenReview() { Record("OpenReview"); }

}  // namespace sdk
