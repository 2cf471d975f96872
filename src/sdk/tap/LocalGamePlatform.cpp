#include "sdk/tap/LocalGamePlatform.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/MainThreadDispatcher.h"
#include "sdk/SdkLog.h"

namespace sdk {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNotLoggedInText = "用户未登录";

// Reads the whole file at `path` into `bytes`; false with `error` set when it cannot.
bool ReadFile(const std::string& path, std::size_t limit, std::string& bytes, std::string& error) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) {
    error = "cannot read " + path + ": " + ec.message();
    return false;
  }
  if (size > limit) {
    error = path + " is " + std::to_string(size) + " bytes, more than the platform takes (" + std::to_string(limit) + ")";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  if (!in && !in.eof()) {
    error = "cannot read " + path;
    return false;
  }
  bytes = out.str();
  return true;
}

std::string TooLong(const char* field) {
  return std::string(field) + " is longer than " + std::to_string(LocalGamePlatform::kMaxTextBytes) + " bytes";
}

}  // namespace

std::string LocalGamePlatform::DefaultFolder(const std::string& dataFolder) { return (fs::path(dataFolder) / "platform").string(); }

LocalGamePlatform::LocalGamePlatform(Options options) : m_Options(std::move(options)), m_Store(m_Options.folder, m_Options.busyTimeoutMs) {
  m_IgnoreRemembered = m_Options.startLoggedOut;
  if (!m_Options.clock) {
    m_Options.clock = [] { return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count(); };
  }
}

LocalGamePlatform::~LocalGamePlatform() { *m_Life = false; }

double LocalGamePlatform::Now() const { return m_Options.clock(); }

void LocalGamePlatform::Deliver(std::function<void()> fn) {
  engine::MainThreadDispatcher::Post([life = std::weak_ptr<bool>(m_Life), fn = std::move(fn)] {
    const std::shared_ptr<bool> alive = life.lock();
    if (alive && *alive) fn();
  });
}

void LocalGamePlatform::Poll() {
  const double now = Now();
  std::vector<Delayed> due;
  for (auto it = m_Delayed.begin(); it != m_Delayed.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = m_Delayed.erase(it);
    } else {
      ++it;
    }
  }
  for (Delayed& d : due) Deliver(std::move(d.fn));
}

void LocalGamePlatform::SchedulePump() {
  if (m_Pumping) return;
  m_Pumping = true;
  // A turn posted while the dispatcher drains runs at the next frame's drain.
  engine::MainThreadDispatcher::Post([this, life = std::weak_ptr<bool>(m_Life)] {
    const std::shared_ptr<bool> alive = life.lock();
    if (!alive || !*alive) return;
    m_Pumping = false;
    Poll();
    if (!m_Delayed.empty()) SchedulePump();
  });
}

bool LocalGamePlatform::RequireInit(const char* operation) const {
  if (m_Initialized) return true;
  SdkLog::Error(std::string("本地游戏平台尚未初始化，忽略调用: ") + operation);
  return false;
}

void LocalGamePlatform::SetScreens(ITapPlatformScreens* screens) { m_Screens = screens != nullptr ? screens : &m_LoggedScreens; }

void LocalGamePlatform::SetLoginConfirmer(ITapLoginConfirmer* confirmer) {
  m_Confirmer = confirmer != nullptr ? confirmer : &m_AutoConfirm;
}

void LocalGamePlatform::Init(const TapSdkOptions& options, const TapComplianceOptions&, const TapAchievementOptions& achievement) {
  // The client id and token identify the game to a real platform; the local one needs
  // neither, and neither ever reaches a log line.
  m_Initialized = true;
  m_ToastEnabled = achievement.enableToast;
  SdkLog::Info("本地游戏平台已启动: " + m_Store.Path() + (m_Store.IsPersistent() ? "" : " (内存)") +
               (options.clientId.empty() ? "，未配置 client id" : "，已配置 client id"));
}

std::optional<LocalPlatformStore::AccountRow> LocalGamePlatform::CurrentRow() {
  if (m_IgnoreRemembered) return std::nullopt;
  const std::optional<std::int64_t> id = m_Store.SessionAccount();
  if (!id) return std::nullopt;
  return m_Store.FindAccount(*id);
}

TapTask<std::optional<TapAccount>> LocalGamePlatform::GetCurrentAccount() {
  if (!RequireInit("GetCurrentAccount")) return TapTask<std::optional<TapAccount>>::FromError(TapError::Other("SDK not initialised"));
  const std::optional<LocalPlatformStore::AccountRow> row = CurrentRow();
  return TapTask<std::optional<TapAccount>>::FromResult(row ? std::optional<TapAccount>(row->account) : std::nullopt);
}

TapTask<TapAccount> LocalGamePlatform::LoginWithScopes(const std::vector<std::string>& scopes) {
  if (!RequireInit("LoginWithScopes")) return TapTask<TapAccount>::FromError(TapError::Other("SDK not initialised"));
  if (m_LoginRunning) return TapTask<TapAccount>::FromError(TapError::Other("a login is already running"));

  TapLoginRequest request;
  request.scopes = scopes;
  const std::vector<LocalPlatformStore::AccountRow> accounts = m_Store.Accounts();
  for (const auto& row : accounts) request.knownNames.push_back(row.account.name);
  if (const std::optional<std::int64_t> remembered = m_Store.SessionAccount()) {
    if (const auto row = m_Store.FindAccount(*remembered)) request.suggestedName = row->account.name;
  }
  if (request.suggestedName.empty() && !accounts.empty()) request.suggestedName = accounts.back().account.name;
  if (request.suggestedName.empty()) {
    const std::string hex = LocalPlatformStore::RandomHex(2);
    request.suggestedName = "玩家" + (hex.empty() ? std::string("0000") : hex);
  }

  TapPromise<TapAccount> promise;
  m_LoginRunning = true;
  const std::string suggested = request.suggestedName;
  m_Confirmer->AskLogin(request, [this, life = std::weak_ptr<bool>(m_Life), promise, suggested](const TapLoginAnswer& answer) {
    const std::shared_ptr<bool> alive = life.lock();
    if (!alive || !*alive) {
      promise.Fail(TapError::Other("the platform has shut down"));
      return;
    }
    if (!m_LoginRunning) return;  // answered twice
    m_LoginRunning = false;
    if (!answer.confirmed) {
      promise.Fail(TapError::Cancelled("用户取消登录"));
      return;
    }
    const std::string name = answer.name.empty() ? suggested : answer.name;
    if (name.size() > kMaxTextBytes) {
      promise.Fail(TapError::Other(TooLong("the account name")));
      return;
    }
    const std::optional<LocalPlatformStore::AccountRow> row = m_Store.FindOrCreateAccount(name);
    if (!row || !m_Store.SetSessionAccount(row->id)) {
      promise.Fail(TapError::Other("本地游戏平台无法保存账号"));
      return;
    }
    m_IgnoreRemembered = false;
    promise.Resolve(row->account);
  });
  return promise.GetTask();
}

void LocalGamePlatform::Logout() {
  if (!RequireInit("Logout")) return;
  m_IgnoreRemembered = false;
  m_Store.SetSessionAccount(std::nullopt);
}

void LocalGamePlatform::StartCompliance(const std::string& userIdentifier) {
  if (!RequireInit("StartCompliance")) return;
  int code = m_Options.complianceCode;
  std::string message;
  if (userIdentifier.empty() || !m_Store.FindAccountByUnionId(userIdentifier)) {
    code = TapComplianceCode::kInvalidClientOrNetworkError;
    message = "unknown user";
  }
  m_Delayed.push_back({Now() + m_Options.complianceDelaySeconds, [this, code, message] {
                         if (m_ComplianceCallback) m_ComplianceCallback(code, message);
                       }});
  SchedulePump();
}

void LocalGamePlatform::ReportCloudSave(int code) {
  Deliver([this, code] {
    if (m_CloudSaveCallback) m_CloudSaveCallback(code);
  });
}

TapTask<std::vector<TapArchive>> LocalGamePlatform::GetArchiveList() {
  using Task = TapTask<std::vector<TapArchive>>;
  if (!RequireInit("GetArchiveList")) return Task::FromError(TapError::Other("SDK not initialised"));
  const auto account = CurrentRow();
  if (!account) return Task::FromError(TapError::Platform(TapCloudSaveCode::kNotLoggedIn, kNotLoggedInText));
  std::vector<TapArchive> archives;
  for (auto& row : m_Store.Archives(account->id)) archives.push_back(std::move(row.archive));
  return Task::FromResult(std::move(archives));
}

TapTask<TapArchive> LocalGamePlatform::CreateArchive(const TapArchiveMetadata& metadata, const std::string& archiveFilePath,
                                                     const std::string& archiveCoverPath) {
  return StoreArchive(nullptr, metadata, archiveFilePath, archiveCoverPath);
}

TapTask<TapArchive> LocalGamePlatform::UpdateArchive(const std::string& archiveUuid, const TapArchiveMetadata& metadata,
                                                     const std::string& archiveFilePath, const std::string& archiveCoverPath) {
  return StoreArchive(&archiveUuid, metadata, archiveFilePath, archiveCoverPath);
}

TapTask<TapArchive> LocalGamePlatform::StoreArchive(const std::string* archiveUuid, const TapArchiveMetadata& metadata,
                                                    const std::string& archiveFilePath, const std::string& archiveCoverPath) {
  using Task = TapTask<TapArchive>;
  if (!RequireInit(archiveUuid != nullptr ? "UpdateArchive" : "CreateArchive"))
    return Task::FromError(TapError::Other("SDK not initialised"));
  const auto fail = [this](int code, std::string message) {
    ReportCloudSave(code);
    return Task::FromError(TapError::Platform(code, std::move(message)));
  };
  const auto account = CurrentRow();
  if (!account) return fail(TapCloudSaveCode::kNotLoggedIn, kNotLoggedInText);
  for (const auto& [field, text] : {std::pair{"name", &metadata.name}, {"summary", &metadata.summary}, {"extra", &metadata.extra}}) {
    if (text->size() > kMaxTextBytes) return fail(TapCloudSaveCode::kInvalidArgument, TooLong(field));
  }
  std::string data, cover, error;
  if (!ReadFile(archiveFilePath, kMaxFileBytes, data, error)) return fail(TapCloudSaveCode::kInvalidArgument, error);
  if (!archiveCoverPath.empty() && !ReadFile(archiveCoverPath, kMaxFileBytes, cover, error)) {
    return fail(TapCloudSaveCode::kInvalidArgument, error);
  }
  if (archiveUuid != nullptr && !m_Store.FindArchive(account->id, *archiveUuid))
    return fail(TapCloudSaveCode::kArchiveNotFound, "存档不存在");
  // One upload a minute per account, counted across every process on the platform folder.
  if (m_Options.uploadIntervalSeconds > 0 && !m_Store.TakeUploadSlot(account->id, Now(), m_Options.uploadIntervalSeconds)) {
    return fail(TapCloudSaveCode::kUploadRateExceeded, "上传频率超限");
  }
  std::optional<LocalPlatformStore::ArchiveRow> row;
  if (archiveUuid == nullptr) {
    row = m_Store.InsertArchive(account->id, metadata, data, cover);
    if (!row) return Task::FromError(TapError::Other("本地游戏平台无法保存存档"));
  } else {
    row = m_Store.UpdateArchive(account->id, *archiveUuid, metadata, data, cover);
    if (!row) return Task::FromError(TapError::Other("本地游戏平台无法保存存档"));
  }
  ReportCloudSave(TapCloudSaveCode::kSuccess);
  return Task::FromResult(row->archive);
}

TapTask<std::string> LocalGamePlatform::DeleteArchive(const std::string& archiveUuid) {
  using Task = TapTask<std::string>;
  if (!RequireInit("DeleteArchive")) return Task::FromError(TapError::Other("SDK not initialised"));
  const auto account = CurrentRow();
  if (!account) return Task::FromError(TapError::Platform(TapCloudSaveCode::kNotLoggedIn, kNotLoggedInText));
  if (!m_Store.DeleteArchive(account->id, archiveUuid)) {
    return Task::FromError(TapError::Platform(TapCloudSaveCode::kArchiveNotFound, "存档不存在"));
  }
  return Task::FromResult(archiveUuid);
}

TapTask<std::string> LocalGamePlatform::GetArchiveData(const std::string& archiveUuid, const std::string& archiveFileId) {
  using Task = TapTask<std::string>;
  if (!RequireInit("GetArchiveData")) return Task::FromError(TapError::Other("SDK not initialised"));
  const auto account = CurrentRow();
  if (!account) return Task::FromError(TapError::Platform(TapCloudSaveCode::kNotLoggedIn, kNotLoggedInText));
  std::optional<std::string> bytes = m_Store.ReadArchiveBytes(account->id, archiveUuid, archiveFileId, false);
  if (!bytes) return Task::FromError(TapError::Platform(TapCloudSaveCode::kArchiveNotFound, "存档不存在"));
  return Task::FromResult(std::move(*bytes));
}

TapTask<std::string> LocalGamePlatform::GetArchiveCover(const std::string& archiveUuid, const std::string& archiveFileId) {
  using Task = TapTask<std::string>;
  if (!RequireInit("GetArchiveCover")) return Task::FromError(TapError::Other("SDK not initialised"));
  const auto account = CurrentRow();
  if (!account) return Task::FromError(TapError::Platform(TapCloudSaveCode::kNotLoggedIn, kNotLoggedInText));
  std::optional<std::string> bytes = m_Store.ReadArchiveBytes(account->id, archiveUuid, archiveFileId, true);
  if (!bytes) return Task::FromError(TapError::Platform(TapCloudSaveCode::kArchiveNotFound, "存档不存在"));
  return Task::FromResult(std::move(*bytes));
}

void LocalGamePlatform::OpenLeaderboard(const std::string& boardId, TapLeaderboardCollection collection) {
  if (!RequireInit("OpenLeaderboard")) return;
  int code = TapLeaderboardCode::kSuccess;
  std::string message;
  const auto account = CurrentRow();
  if (!account) {
    code = TapLeaderboardCode::kNotLoggedIn;
    message = kNotLoggedInText;
  } else if (boardId.empty()) {
    code = TapLeaderboardCode::kInvalidParameter;
    message = "empty board id";
  } else {
    TapLeaderboardScreen screen;
    screen.collection = collection;
    screen.playerName = account->account.name;
    std::vector<Board> boards = m_Options.boards;
    auto opened = std::find_if(boards.begin(), boards.end(), [&](const Board& b) { return b.id == boardId; });
    if (opened == boards.end()) {
      boards.push_back({boardId, "排行榜"});
      opened = boards.end() - 1;
    }
    screen.selected = static_cast<std::size_t>(opened - boards.begin());
    for (const Board& board : boards) {
      TapBoardView view;
      view.boardId = board.id;
      view.title = board.title;
      for (TapScore& score : Ranked(board.id, collection, account->id)) {
        TapBoardRow row;
        row.isSelf = score.user.openId == account->account.openId;
        row.isLocal = score.user.openId.rfind(kRivalOpenIdPrefix, 0) == 0;
        row.score = std::move(score);
        if (row.isSelf) view.self = row;
        view.rows.push_back(std::move(row));
      }
      screen.boards.push_back(std::move(view));
    }
    m_Screens->ShowLeaderboard(screen);
  }
  Deliver([this, code, message] {
    if (m_LeaderboardCallback) m_LeaderboardCallback(code, message);
  });
}

TapTask<TapDone> LocalGamePlatform::SubmitScores(const std::vector<TapScoreItem>& scores) {
  using Task = TapTask<TapDone>;
  if (!RequireInit("SubmitScores")) return Task::FromError(TapError::Other("SDK not initialised"));
  const auto account = CurrentRow();
  if (!account) return Task::FromError(TapError::Platform(TapLeaderboardCode::kNotLoggedIn, kNotLoggedInText));
  for (const TapScoreItem& item : scores) {
    if (item.boardId.empty() || item.boardId.size() > kMaxTextBytes) {
      return Task::FromError(TapError::Platform(TapLeaderboardCode::kInvalidParameter, "invalid board id"));
    }
  }
  for (const TapScoreItem& item : scores) {
    const auto mode =
        m_Options.summedBoards.count(item.boardId) != 0 ? LocalPlatformStore::ScoreMode::Sum : LocalPlatformStore::ScoreMode::Highest;
    if (!m_Store.SubmitScore(item.boardId, account->id, item.score, mode)) {
      return Task::FromError(TapError::Platform(TapLeaderboardCode::kUnknown, "本地游戏平台无法保存分数"));
    }
  }
  return Task::FromResult({});
}

std::vector<TapScore> LocalGamePlatform::Ranked(const std::string& boardId, TapLeaderboardCollection collection, std::int64_t self) {
  std::set<std::int64_t> allowed;
  if (collection == TapLeaderboardCollection::Friends) {
    const std::vector<std::int64_t> friends = m_Store.Friends(self);
    allowed.insert(friends.begin(), friends.end());
    allowed.insert(self);
  }
  std::vector<TapScore> ranked;
  for (const LocalPlatformStore::ScoreRow& row : m_Store.Scores(boardId)) {
    if (collection == TapLeaderboardCollection::Friends && allowed.count(row.accountId) == 0) continue;
    TapScore score;
    score.score = row.score;
    if (const auto account = m_Store.FindAccount(row.accountId)) {
      score.user = {account->account.openId, account->account.unionId, account->account.name, account->account.avatar};
    }
    ranked.push_back(std::move(score));
  }
  // The rivals are nobody's friends; on the public boards they rank behind an equal score.
  if (collection == TapLeaderboardCollection::Public) {
    for (std::size_t i = 0; i < m_Options.localRivals.size(); ++i) {
      const LocalRival& rival = m_Options.localRivals[i];
      const auto it = rival.scores.find(boardId);
      if (it == rival.scores.end()) continue;
      TapScore score;
      score.score = it->second;
      score.user.openId = kRivalOpenIdPrefix + std::to_string(i + 1);
      score.user.name = rival.name;
      const auto at = std::find_if(ranked.begin(), ranked.end(), [&](const TapScore& s) { return s.score < score.score; });
      ranked.insert(at, std::move(score));
    }
  }
  for (std::size_t i = 0; i < ranked.size(); ++i) ranked[i].rank = static_cast<std::int64_t>(i) + 1;
  return ranked;
}

TapTask<TapScorePage> LocalGamePlatform::LoadLeaderboardScores(const std::string& boardId, TapLeaderboardCollection collection,
                                                               const std::string& nextPageToken, const std::string&) {
  using Task = TapTask<TapScorePage>;
  if (!RequireInit("LoadLeaderboardScores")) return Task::FromError(TapError::Other("SDK not initialised"));
  const auto account = CurrentRow();
  if (!account) return Task::FromError(TapError::Platform(TapLeaderboardCode::kNotLoggedIn, kNotLoggedInText));
  if (boardId.empty()) return Task::FromError(TapError::Platform(TapLeaderboardCode::kInvalidParameter, "empty board id"));
  // The token is the offset of the page; the local boards keep no periods.
  std::size_t offset = 0;
  if (!nextPageToken.empty()) {
    const bool digits =
        nextPageToken.size() <= 9 && std::all_of(nextPageToken.begin(), nextPageToken.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) return Task::FromError(TapError::Platform(TapLeaderboardCode::kInvalidParameter, "invalid page token"));
    offset = static_cast<std::size_t>(std::stoul(nextPageToken));
  }
  const std::vector<TapScore> ranked = Ranked(boardId, collection, account->id);
  const std::size_t pageSize = static_cast<std::size_t>(std::max(1, m_Options.pageSize));
  TapScorePage page;
  for (std::size_t i = offset; i < ranked.size() && i < offset + pageSize; ++i) page.scores.push_back(ranked[i]);
  if (offset + pageSize < ranked.size()) page.nextPageToken = std::to_string(offset + pageSize);
  return Task::FromResult(std::move(page));
}

TapTask<std::optional<TapScore>> LocalGamePlatform::LoadCurrentPlayerScore(const std::string& boardId, TapLeaderboardCollection collection,
                                                                           const std::string&) {
  using Task = TapTask<std::optional<TapScore>>;
  if (!RequireInit("LoadCurrentPlayerScore")) return Task::FromError(TapError::Other("SDK not initialised"));
  const auto account = CurrentRow();
  if (!account) return Task::FromError(TapError::Platform(TapLeaderboardCode::kNotLoggedIn, kNotLoggedInText));
  if (boardId.empty()) return Task::FromError(TapError::Platform(TapLeaderboardCode::kInvalidParameter, "empty board id"));
  for (const TapScore& score : Ranked(boardId, collection, account->id)) {
    if (score.user.openId == account->account.openId) return Task::FromResult(score);
  }
  return Task::FromResult(std::nullopt);
}

TapTask<std::vector<TapScore>> LocalGamePlatform::LoadPlayerCenteredScores(const std::string& boardId, TapLeaderboardCollection collection,
                                                                           const std::string&, int maxCount) {
  using Task = TapTask<std::vector<TapScore>>;
  if (!RequireInit("LoadPlayerCenteredScores")) return Task::FromError(TapError::Other("SDK not initialised"));
  const auto account = CurrentRow();
  if (!account) return Task::FromError(TapError::Platform(TapLeaderboardCode::kNotLoggedIn, kNotLoggedInText));
  if (boardId.empty() || maxCount < 1)
    return Task::FromError(TapError::Platform(TapLeaderboardCode::kInvalidParameter, "invalid parameters"));
  const std::vector<TapScore> ranked = Ranked(boardId, collection, account->id);
  const auto self = std::find_if(ranked.begin(), ranked.end(), [&](const TapScore& s) { return s.user.openId == account->account.openId; });
  if (self == ranked.end()) return Task::FromResult({});
  // A window of maxCount entries around the player, moved inwards at either end.
  const std::size_t count = std::min(static_cast<std::size_t>(maxCount), ranked.size());
  const std::size_t at = static_cast<std::size_t>(self - ranked.begin());
  std::size_t first = at >= count / 2 ? at - count / 2 : 0;
  first = std::min(first, ranked.size() - count);
  return Task::FromResult(std::vector<TapScore>(ranked.begin() + static_cast<std::ptrdiff_t>(first),
                                                ranked.begin() + static_cast<std::ptrdiff_t>(first + count)));
}

void LocalGamePlatform::ShowUserProfile(const std::string& openId, const std::string& unionId) {
  if (!RequireInit("ShowUserProfile")) return;
  const bool known =
      (!openId.empty() && m_Store.FindAccountByOpenId(openId)) || (!unionId.empty() && m_Store.FindAccountByUnionId(unionId));
  SdkLog::Info(std::string("本地游戏平台没有用户主页界面 (") + (known ? "已知用户" : "未知用户") + ")");
}

void LocalGamePlatform::AchievementFailure(const std::string& achievementId, int code, const std::string& message) {
  Deliver([this, achievementId, code, message] {
    if (m_AchievementListener != nullptr) m_AchievementListener->OnAchievementFailure(achievementId, code, message);
  });
}

void LocalGamePlatform::SetAchievement(const std::string& achievementId, int addSteps, bool unlock) {
  const auto account = CurrentRow();
  if (!account) return AchievementFailure(achievementId, TapAchievementCode::kNotLoggedIn, kNotLoggedInText);
  const auto target = m_Options.achievementSteps.find(achievementId);
  if (target == m_Options.achievementSteps.end()) return AchievementFailure(achievementId, TapAchievementCode::kNotFound, "成就不存在");
  if (!unlock && addSteps < 1) return AchievementFailure(achievementId, TapAchievementCode::kInvalidSteps, "步数必须大于0");
  const auto [steps, wasUnlocked] = m_Store.AchievementSteps(account->id, achievementId);
  const int total = std::max(1, target->second);
  TapAchievementResult result;
  result.achievementId = achievementId;
  result.totalSteps = total;
  result.currentSteps = unlock ? total : static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{steps} + addSteps, total));
  result.unlocked = wasUnlocked || result.currentSteps >= total;
  if (!m_Store.SetAchievementSteps(account->id, achievementId, result.currentSteps, result.unlocked)) {
    return AchievementFailure(achievementId, TapAchievementCode::kNotFound, "本地游戏平台无法保存成就");
  }
  const int code = result.unlocked && !wasUnlocked ? TapAchievementCode::kUnlocked : TapAchievementCode::kStepsAdded;
  if (code == TapAchievementCode::kUnlocked && m_ToastEnabled) m_Screens->ShowAchievementToast(AchievementRowOf(result));
  Deliver([this, code, result] {
    if (m_AchievementListener != nullptr) m_AchievementListener->OnAchievementSuccess(code, result);
  });
}

void LocalGamePlatform::IncrementAchievement(const std::string& achievementId, int steps) {
  if (RequireInit("IncrementAchievement")) SetAchievement(achievementId, steps, false);
}

void LocalGamePlatform::UnlockAchievement(const std::string& achievementId) {
  if (RequireInit("UnlockAchievement")) SetAchievement(achievementId, 0, true);
}

TapTask<std::vector<TapAchievementResult>> LocalGamePlatform::GetAchievementList() {
  using Task = TapTask<std::vector<TapAchievementResult>>;
  if (!RequireInit("GetAchievementList")) return Task::FromError(TapError::Other("SDK not initialised"));
  const auto account = CurrentRow();
  if (!account) return Task::FromError(TapError::Platform(TapAchievementCode::kNotLoggedIn, kNotLoggedInText));
  std::vector<TapAchievementResult> list;
  for (const auto& [id, total] : m_Options.achievementSteps) {
    const auto [steps, unlocked] = m_Store.AchievementSteps(account->id, id);
    list.push_back({id, steps, std::max(1, total), unlocked});
  }
  return Task::FromResult(std::move(list));
}

TapAchievementRow LocalGamePlatform::AchievementRowOf(const TapAchievementResult& result) const {
  TapAchievementRow row;
  row.result = result;
  const auto text = m_Options.achievementTexts.find(result.achievementId);
  row.name = text != m_Options.achievementTexts.end() && !text->second.name.empty() ? text->second.name : result.achievementId;
  if (text != m_Options.achievementTexts.end()) row.description = text->second.description;
  return row;
}

void LocalGamePlatform::ShowAchievements() {
  if (!RequireInit("ShowAchievements")) return;
  const auto account = CurrentRow();
  std::vector<TapAchievementRow> rows;
  for (const auto& [id, total] : m_Options.achievementSteps) {
    const auto [steps, unlocked] = account ? m_Store.AchievementSteps(account->id, id) : std::pair<std::int32_t, bool>{0, false};
    rows.push_back(AchievementRowOf({id, steps, std::max(1, total), unlocked}));
  }
  // The shortest first: the order a player reaches them in.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const TapAchievementRow& a, const TapAchievementRow& b) { return a.result.totalSteps < b.result.totalSteps; });
  m_Screens->ShowAchievements(rows);
}

void LocalGamePlatform::SetAchievementToastEnable(bool enable) {
  if (RequireInit("SetAchievementToastEnable")) m_ToastEnabled = enable;
}

void LocalGamePlatform::NotifyRelation() {
  int code = TapRelationCode::kSuccess;
  int fans = 0;
  int unread = 0;
  if (const auto account = CurrentRow()) {
    fans = m_Store.NewFansCount(account->id) + TrialFans();
    unread = m_Store.UnreadMessageCount(account->id) + TrialUnread();
  } else {
    code = TapRelationCode::kNotLoggedIn;
  }
  Deliver([this, code, fans, unread] {
    if (m_RelationListener == nullptr) return;
    m_RelationListener->OnMessengerCodeResult(code);
    m_RelationListener->OnNewFansCountChanged(code, fans);
    m_RelationListener->OnUnreadMessageCountChanged(code, unread);
  });
}

void LocalGamePlatform::Prepare() {
  if (!RequireInit("Prepare")) return;
  m_RelationPrepared = true;
  NotifyRelation();
}

std::string LocalGamePlatform::TrialName(int index) const {
  if (!m_Options.localRivals.empty()) return m_Options.localRivals[static_cast<std::size_t>(index) % m_Options.localRivals.size()].name;
  return "本机好友" + std::to_string(index + 1);
}

void LocalGamePlatform::StartMessenger() {
  if (!RequireInit("StartMessenger")) return;
  const auto account = CurrentRow();
  if (!account) {
    SdkLog::Warning("本地游戏平台消息界面需要登录");
    NotifyRelation();
    return;
  }
  TapMessengerScreen screen;
  screen.newFans = m_Store.NewFansCount(account->id) + TrialFans();
  screen.unread = m_Store.UnreadMessageCount(account->id) + TrialUnread();
  // The trial stand-ins first, so that a manual trial sees them at the top.
  for (int i = 0; i < TrialFans(); ++i) screen.followers.push_back({TrialName(i), {}, true, true});
  for (const LocalPlatformStore::FollowerRow& row : m_Store.Followers(account->id)) {
    if (const auto follower = m_Store.FindAccount(row.accountId))
      screen.followers.push_back({follower->account.name, follower->account.avatar, !row.seen, false});
  }
  // Trial messages: one conversation per stand-in, the unread count spread over up to three.
  const int trialUnread = TrialUnread();
  const int talkers = std::min(trialUnread, 3);
  for (int i = 0; i < talkers; ++i) {
    const int count = trialUnread / talkers + (i < trialUnread % talkers ? 1 : 0);
    screen.conversations.push_back({TrialName(i), {}, "一起来救猫咪吧！", count, true});
  }
  for (const LocalPlatformStore::ConversationRow& row : m_Store.Conversations(account->id)) {
    if (const auto sender = m_Store.FindAccount(row.senderId))
      screen.conversations.push_back({sender->account.name, sender->account.avatar, row.lastText, row.unread, false});
  }
  m_Screens->ShowMessenger(screen);
  // Opening the screen shows the new followers and messages: the next report has them read.
  m_Store.MarkFansSeen(account->id);
  m_Store.MarkMessagesRead(account->id);
  m_TrialsSeen = true;
  if (m_RelationPrepared) NotifyRelation();
}

TapTask<std::vector<TapFriend>> LocalGamePlatform::GetFriendsList() {
  using Task = TapTask<std::vector<TapFriend>>;
  if (!RequireInit("GetFriendsList")) return Task::FromError(TapError::Other("SDK not initialised"));
  const auto account = CurrentRow();
  if (!account) return Task::FromError(TapError::Platform(TapRelationCode::kNotLoggedIn, kNotLoggedInText));
  std::vector<TapFriend> friends;
  for (std::int64_t id : m_Store.Friends(account->id)) {
    if (const auto row = m_Store.FindAccount(id))
      friends.push_back({row->account.openId, row->account.unionId, row->account.name, row->account.avatar});
  }
  return Task::FromResult(std::move(friends));
}

void LocalGamePlatform::GetNewFansCount(CountCallback callback) {
  if (!RequireInit("GetNewFansCount") || !callback) return;
  const auto account = CurrentRow();
  const int count = account ? m_Store.NewFansCount(account->id) : 0;
  Deliver([callback = std::move(callback), count] { callback(count); });
}

void LocalGamePlatform::GetUnreadMessageCount(CountCallback callback) {
  if (!RequireInit("GetUnreadMessageCount") || !callback) return;
  const auto account = CurrentRow();
  const int count = account ? m_Store.UnreadMessageCount(account->id) : 0;
  Deliver([callback = std::move(callback), count] { callback(count); });
}

void LocalGamePlatform::InviteGame() {
  if (RequireInit("InviteGame")) SdkLog::Info("本地游戏平台没有邀请界面");
}

void LocalGamePlatform::InviteTeam(const std::string&) {
  if (RequireInit("InviteTeam")) SdkLog::Info("本地游戏平台没有组队邀请界面");
}

bool LocalGamePlatform::Follow(const std::string& followerOpenId, const std::string& followeeOpenId) {
  const auto follower = m_Store.FindAccountByOpenId(followerOpenId);
  const auto followee = m_Store.FindAccountByOpenId(followeeOpenId);
  if (!follower || !followee || follower->id == followee->id || !m_Store.Follow(follower->id, followee->id)) return false;
  if (m_RelationPrepared) NotifyRelation();
  return true;
}

bool LocalGamePlatform::SendMessageTo(const std::string& fromOpenId, const std::string& toOpenId, const std::string& text) {
  const auto from = m_Store.FindAccountByOpenId(fromOpenId);
  const auto to = m_Store.FindAccountByOpenId(toOpenId);
  if (!from || !to || text.size() > kMaxTextBytes || !m_Store.PostMessage(from->id, to->id, text)) return false;
  if (m_RelationPrepared) NotifyRelation();
  return true;
}

void LocalGamePlatform::OpenReview() {
  if (!RequireInit("OpenReview")) return;
  ++m_ReviewOpenCount;
  SdkLog::Info("本地游戏平台没有评价页面；已记下一次打开");
}

}  // namespace sdk
