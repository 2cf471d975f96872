/*
 * Passes the game's leaderboard requests to the platform's module and writes their outcomes to the
 * log. Configure must supply the module first, and Init then registers the listener for results of
 * the platform's own screens. Score requests return without an outcome; a continuation given to
 * Then reads the task's error or result. Platform errors from submitting and from loading a page
 * also go through the code table of TapTapLeaderboardCallBack, which may start a login. Between
 * loads only nextPageToken is kept.
 */
#include "platform/leaderboard/TapTapLeaderboardManager.h"

#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "framework/log/LogManager.h"

namespace meowt {

namespace {

sdk::TapLeaderboardCollection CollectionOf(bool friendsOnly) {
  return friendsOnly ? sdk::TapLeaderboardCollection::Friends : sdk::TapLeaderboardCollection::Public;
}

// The platform's error of a failed task, when it is one.
std::optional<sdk::TapError> PlatformError(const std::optional<sdk::TapError>& error) {
  // An error of another kind becomes nullopt, just like no error at all, so callers must still
  // check whether the task has a result.
  if (error && error->kind == sdk::TapErrorKind::Platform) return error;
  return std::nullopt;
}

}  // namespace

// Only stores its arguments. The module is held by plain pointer and not owned, so it must stay
// alive until it is replaced or reset, and Init must come after this call to have something to
// register with.
void TapTapLeaderboardManager::Configure(sdk::ITapLeaderboard* leaderboard, std::string levelBoardId, std::string decorateBoardId) {
  m_Leaderboard = leaderboard;
  LevelLeaderBoardId = std::move(levelBoardId);
  DecorateLeaderBoardId = std::move(decorateBoardId);
}

// Returns the configured module or null. The warning is already logged here with the operation's
// name, so a caller only has to stop on null.
sdk::ITapLeaderboard* TapTapLeaderboardManager::Module(const char* operation) const {
  // Level play started without the start-up flow (--level, the bot, a replay) has no platform.
  if (m_Leaderboard == nullptr) Framework::LogManager::LogWarning(std::string("排行榜未配置，忽略调用: ") + operation);
  return m_Leaderboard;
}

void TapTapLeaderboardManager::Init() {
  sdk::ITapLeaderboard* board = Module("Init");
  if (board == nullptr) return;
  // The object exists before the listener is registered, so a report that arrives at once finds
  // it.
  m_LeaderboardCallBack = std::make_unique<TapTapLeaderboardCallBack>();
  // The lambda captures nothing and looks the object up at each report. It therefore holds no
  // pointer that a second Init, which replaces the object, or ResetForTests could leave dangling.
  board->SetLeaderboardCallback([](int code, const std::string& message) {
    if (TapTapLeaderboardCallBack* callback = TapTapLeaderboardManager::Instance().GetCallBack())
      callback->OnLeaderboardResult(code, message);
  });
  isInitialized = true;
  Framework::LogManager::Log("Leaderboard initialized successfully");
}

void TapTapLeaderboardManager::OpenLeaderboard(const std::string& boardId, bool friendsOnly) {
  if (sdk::ITapLeaderboard* board = Module("OpenLeaderboard")) board->OpenLeaderboard(boardId, CollectionOf(friendsOnly));
}

void TapTapLeaderboardManager::SubmitScore(const std::string& boardId, std::int64_t score) {
  // The id is tested before the module, so an empty id is logged as an error even when no platform
  // is configured.
  if (boardId.empty()) {
    Framework::LogManager::LogError("Leaderboard ID is not set for boardId: " + boardId);
    return;
  }
  sdk::ITapLeaderboard* board = Module("SubmitScore");
  if (board == nullptr) return;
  // The id and score are captured by value, because the caller's string may be gone when the
  // continuation runs.
  board->SubmitScores({{boardId, score}}).Then([boardId, score](const sdk::TapTask<sdk::TapDone>& task) {
    // The whole error is looked at before PlatformError narrows it; the other way round, a fault
    // of another kind would be logged as a successful submission.
    const std::optional<sdk::TapError> error = task.Error();
    if (!error) {
      Framework::LogManager::Log("Score submitted successfully: " + std::to_string(score) + " for boardId: " + boardId);
      return;
    }
    if (const auto platform = PlatformError(error)) {
      Framework::LogManager::LogError("Submit score failed: " + std::to_string(platform->code) + " - " + platform->message +
                                      " for boardId: " + boardId);
      // A temporary object does the handling, so this works even when Init has not created the
      // member one.
      TapTapLeaderboardCallBack().HandleLeaderboardError(platform->code, platform->message);
    }
    // Any other fault only ends the operation.
  });
}

void TapTapLeaderboardManager::LoadLeaderboardScores(const std::string& boardId, bool friendsOnly, bool loadMore) {
  sdk::ITapLeaderboard* board = Module("LoadLeaderboardScores");
  if (board == nullptr) return;
  // With loadMore the token left by the last non-empty page is sent, otherwise an empty one. There
  // is a single token for all boards and both collections, so loadMore is meant to follow a load
  // with the same board and the same friendsOnly.
  board->LoadLeaderboardScores(boardId, CollectionOf(friendsOnly), loadMore ? nextPageToken : std::string(), {})
      .Then([boardId](const sdk::TapTask<sdk::TapScorePage>& task) {
        TapTapLeaderboardManager& self = TapTapLeaderboardManager::Instance();
        if (const auto error = PlatformError(task.Error())) {
          Framework::LogManager::LogError("Load leaderboard failed: " + std::to_string(error->code) + " - " + error->message +
                                          " for boardId: " + boardId);
          TapTapLeaderboardCallBack().HandleLeaderboardError(error->code, error->message);
          return;
        }
        const std::optional<sdk::TapScorePage> page = task.Result();
        // No page at this point means a fault that is not a platform error, and it ends silently.
        // A page without scores is logged and leaves nextPageToken as it was.
        if (!page || page->scores.empty()) {
          if (page) Framework::LogManager::Log("No scores available for boardId: " + boardId);
          return;
        }
        self.nextPageToken = page->nextPageToken;
        Framework::LogManager::Log("Loaded " + std::to_string(page->scores.size()) + " scores for boardId: " + boardId);
        self.ProcessLeaderboardScores(page->scores);
      });
}

void TapTapLeaderboardManager::LoadCurrentPlayerScore(const std::string& boardId, bool friendsOnly) {
  sdk::ITapLeaderboard* board = Module("LoadCurrentPlayerScore");
  if (board == nullptr) return;
  board->LoadCurrentPlayerScore(boardId, CollectionOf(friendsOnly), {})
      .Then([boardId](const sdk::TapTask<std::optional<sdk::TapScore>>& task) {
        // Here a platform error is only logged and not passed to the code table, so a missing
        // login does not start one. LoadPlayerCenteredScores does the same.
        if (const auto error = PlatformError(task.Error())) {
          Framework::LogManager::LogError("Load current player score failed, code: " + std::to_string(error->code) +
                                          ", message: " + error->message);
          return;
        }
        // The two layers mean different things: the outer is empty when the task has no result,
        // the inner when the player has no score on this board.
        const std::optional<std::optional<sdk::TapScore>> result = task.Result();
        if (!result) return;
        if (*result) {
          Framework::LogManager::Log("Current player score: " + std::to_string((*result)->score) +
                                     ", rank: " + std::to_string((*result)->rank));
        } else {
          Framework::LogManager::Log("User has no score on this leaderboard: " + boardId);
        }
      });
}

void TapTapLeaderboardManager::LoadPlayerCenteredScores(const std::string& boardId, bool friendsOnly) {
  sdk::ITapLeaderboard* board = Module("LoadPlayerCenteredScores");
  if (board == nullptr) return;
  board->LoadPlayerCenteredScores(boardId, CollectionOf(friendsOnly), "weekly", 10)
      .Then([](const sdk::TapTask<std::vector<sdk::TapScore>>& task) {
        if (const auto error = PlatformError(task.Error())) {
          Framework::LogManager::LogError("Load player centered scores failed, code: " + std::to_string(error->code) +
                                          ", message: " + error->message);
          return;
        }
        const std::optional<std::vector<sdk::TapScore>> scores = task.Result();
        // Without a result or a platform error the operation ends silently. An empty list is a
        // result and is logged as 0 scores.
        if (!scores) return;
        Framework::LogManager::Log("Loaded " + std::to_string(scores->size()) + " player centered scores");
        for (const sdk::TapScore& s : *scores)
          Framework::LogManager::Log("Player: " + s.user.name + ", Score: " + std::to_string(s.score) +
                                     ", Rank: " + std::to_string(s.rank));
      });
}

// Receives just the page that was loaded, not the pages before it, and keeps nothing of it.
void TapTapLeaderboardManager::ProcessLeaderboardScores(const std::vector<sdk::TapScore>& scores) {
  for (const sdk::TapScore& s : scores)
    Framework::LogManager::Log("Rank: " + std::to_string(s.rank) + ", Player: " + s.user.name + ", Score: " + std::to_string(s.score));
}

void TapTapLeaderboardManager::OpenUserInfoByUnionId(const std::string& unionId) {
  // ShowUserProfile takes the open id first and the union id second; the one that is not known is
  // passed empty.
  if (sdk::ITapLeaderboard* board = Module("OpenUserInfoByUnionId")) board->ShowUserProfile({}, unionId);
}

void TapTapLeaderboardManager::OpenUserInfoByOpenId(const std::string& openId) {
  if (sdk::ITapLeaderboard* board = Module("OpenUserInfoByOpenId")) board->ShowUserProfile(openId, {});
}

void TapTapLeaderboardManager::OnShareSuccessAction(const std::string& localPath) {
  Framework::LogManager::Log("Share success: " + localPath);
  ShareImageToSystem(localPath);
}

void TapTapLeaderboardManager::ShareImageToSystem(const std::string& imagePath) { engine::Log::Info("Sharing image: " + imagePath); }

void TapTapLeaderboardManager::OnShareFailedAction(const std::string& error) { Framework::LogManager::LogError("Share failed: " + error); }

// Removes the listener but keeps the module, the board ids and the callback object, so Init can
// follow without another Configure. A call without a preceding Init, or a second one in a row,
// does nothing.
void TapTapLeaderboardManager::Recycle() {
  if (!isInitialized) return;
  if (m_Leaderboard != nullptr) m_Leaderboard->SetLeaderboardCallback(nullptr);
  isInitialized = false;
}

void TapTapLeaderboardManager::ResetForTests() {
  // Recycle has to run first, since it needs m_Leaderboard to remove the listener; with the
  // pointer cleared before, the module would keep it.
  Recycle();
  m_Leaderboard = nullptr;
  m_LeaderboardCallBack.reset();
  LevelLeaderBoardId.clear();
  DecorateLeaderBoardId.clear();
  nextPageToken.clear();
}

}  // namespace meowt
