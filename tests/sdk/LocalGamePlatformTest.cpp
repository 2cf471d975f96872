/*
 * Runs LocalGamePlatform, which keeps accounts, archives, scores and achievements in an SQLite
 * database inside a folder. Open starts a platform on the fixture's folder and clock, LogIn
 * scripts one confirmer answer, and Upload stores an archive. Platforms on the same folder share
 * the database, so two open at once act as two devices and a reopened one acts as a restart. Tests
 * move time through m_Now, and callbacks arrive when engine::MainThreadDispatcher is drained. The
 * two-process test works on LocalPlatformStore directly.
 */
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sdk/SdkLog.h"
#include "sdk/TapTestSupport.h"
#include "sdk/tap/LocalGamePlatform.h"

namespace meowt::test {
namespace {

using sdk::LocalGamePlatform;
using sdk::TapAccount;
using sdk::TapArchive;
using sdk::TapArchiveMetadata;
using sdk::TapErrorKind;
using sdk::TapLeaderboardCollection;

// Answers each login with the next scripted answer, or holds it for the test to answer.
class ScriptedConfirmer final : public sdk::ITapLoginConfirmer {
public:
  // With an answer queued, the login is settled inside this call. Otherwise the callback moves to
  // held and the login stays open until the test calls it. A second unanswered request would
  // overwrite held, so one can wait at a time.
  void AskLogin(const sdk::TapLoginRequest& request, Answer answer) override {
    requests.push_back(request);
    if (answers.empty()) {
      held = std::move(answer);
      return;
    }
    // Copied before the erase, which destroys the element a reference would still point to.
    const sdk::TapLoginAnswer next = answers.front();
    answers.erase(answers.begin());
    answer(next);
  }
  std::vector<sdk::TapLoginAnswer> answers;
  // Kept for answered and held logins alike, so the index counts the requests that reached the
  // confirmer.
  std::vector<sdk::TapLoginRequest> requests;
  Answer held;
};

class LocalGamePlatformTest : public TapTest {
protected:
  // A started platform on the test's platform folder (or `folder`).
  std::unique_ptr<LocalGamePlatform> Open(LocalGamePlatform::Options options = {}) {
    // A folder given by the caller stays; the default is the same for each call within a test,
    // which is what lets several platforms share data.
    if (options.folder.empty()) options.folder = m_Dir / "platform";
    // The clock reads m_Now at the moment of use, so a change reaches platforms that are already
    // open. It captures the fixture, so a platform must not outlive it.
    options.clock = [this] { return m_Now; };
    auto platform = std::make_unique<LocalGamePlatform>(std::move(options));
    // Calls made before Init fail, so tests of that state build the platform themselves instead of
    // using this helper.
    platform->Init({}, {}, {});
    return platform;
  }
  // Logs `platform` in under `name` (empty: the suggested account).
  TapAccount LogIn(LocalGamePlatform& platform, const std::string& name = {}) {
    ScriptedConfirmer confirmer;
    // Queued before the login starts, because the confirmer is asked during the call and Value
    // needs a finished task.
    confirmer.answers.push_back({true, name});
    platform.SetLoginConfirmer(&confirmer);
    const TapAccount account = Value(platform.LoginWithScopes({sdk::kTapScopePublicProfile, sdk::kTapScopeUserFriends}));
    // The confirmer is a local object and the platform holds just a pointer to it, so it has to be
    // taken out before this function returns.
    platform.SetLoginConfirmer(nullptr);
    return account;
  }
  // Uploads `bytes` as a new archive of the logged-in account.
  TapArchive Upload(LocalGamePlatform& platform, const std::string& bytes, const TapArchiveMetadata& metadata = {"存档", "", "", 1}) {
    const std::string file = m_Dir / "upload.bin";
    WriteBytes(file, bytes);
    // The last argument is the path of a cover image; empty means the archive has none.
    return Value(platform.CreateArchive(metadata, file, ""));
  }

  // gtest builds a new fixture for each test, so no test sees another one's database or clock.
  TapTempDir m_Dir;
  // In seconds: moving it by 60 gets past the one-a-minute upload limit.
  double m_Now = 0;
};

TEST_F(LocalGamePlatformTest, TwoInstallsOnOnePlatformFolderShareTheAccountAndItsArchives) {
  // Both platforms are open before anyone logs in, so the second must find the account in the
  // shared database and not in something it read at its start.
  auto first = Open();
  auto second = Open();
  EXPECT_FALSE(Value(second->GetCurrentAccount()).has_value());

  const TapAccount account = LogIn(*first, "小橘");
  const std::optional<TapAccount> seen = Value(second->GetCurrentAccount());
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->openId, account.openId);
  EXPECT_EQ(seen->unionId, account.unionId);
  EXPECT_EQ(seen->name, "小橘");

  // The explicit length keeps the NUL byte: 10 characters of JSON, the NUL and 4 more make 15.
  // Without it the string would end at the NUL.
  const TapArchive created = Upload(*first, std::string("{\"save\":1}\0tail", 15));
  const std::vector<TapArchive> listed = Value(second->GetArchiveList());
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].uuid, created.uuid);
  EXPECT_EQ(listed[0].fileSize, 15);
  EXPECT_EQ(Value(second->GetArchiveData(listed[0].uuid, listed[0].fileId)), std::string("{\"save\":1}\0tail", 15));

  // The one-a-minute limit is the account's, whichever device uploads.
  WriteBytes(m_Dir / "second.bin", "v2");
  EXPECT_EQ(Fault(second->UpdateArchive(created.uuid, {"存档", "", "", 0}, m_Dir / "second.bin", "")).code,
            sdk::TapCloudSaveCode::kUploadRateExceeded);
  // Exactly 60 seconds after the upload is already allowed.
  m_Now += 60;
  // The second device updates; the first lists the new file id and reads the new bytes.
  const TapArchive updated = Value(second->UpdateArchive(created.uuid, {"存档", "游戏主存档", "x", 9}, m_Dir / "second.bin", ""));
  EXPECT_EQ(updated.uuid, created.uuid);
  // An update keeps the archive's uuid but gives the content a new file id. Data is looked up by
  // both, so the old pair is no longer found on either device.
  EXPECT_NE(updated.fileId, created.fileId);
  EXPECT_EQ(Fault(first->GetArchiveData(created.uuid, created.fileId)).code, sdk::TapCloudSaveCode::kArchiveNotFound);
  EXPECT_EQ(Value(first->GetArchiveData(updated.uuid, updated.fileId)), "v2");
  EXPECT_EQ(Value(first->GetArchiveList()).at(0).playtime, 9);

  // The session belongs to the folder, so a logout on one device logs out the other as well.
  second->Logout();
  EXPECT_FALSE(Value(first->GetCurrentAccount()).has_value());
  EXPECT_EQ(Fault(first->GetArchiveList()).code, sdk::TapCloudSaveCode::kNotLoggedIn);
}

TEST_F(LocalGamePlatformTest, OpenIdsAreMadeOnceStableAcrossRestartsAndUniqueAcrossAccounts) {
  const std::vector<std::string> names = {"甲", "乙", "丙", "丁"};
  std::vector<TapAccount> made;
  {
    // The scope closes the platform, so the ids compared later have to come from disk.
    auto platform = Open();
    for (const std::string& name : names) made.push_back(LogIn(*platform, name));
  }
  std::set<std::string> ids;
  for (const TapAccount& a : made) {
    EXPECT_EQ(a.openId.size(), 32u);
    // No character outside the hex digits may occur.
    EXPECT_EQ(a.unionId.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Both ids go into one set: four accounts must give eight different values, so an open id may
    // not equal a union id either.
    ids.insert(a.openId);
    ids.insert(a.unionId);
  }
  EXPECT_EQ(ids.size(), 2 * names.size());

  auto restarted = Open();
  // The last name in the list logged in last, so its account is the one restored.
  EXPECT_EQ(Value(restarted->GetCurrentAccount())->openId, made.back().openId) << "the last login is remembered";
  for (std::size_t i = 0; i < names.size(); ++i) {
    const TapAccount again = LogIn(*restarted, names[i]);
    EXPECT_EQ(again.openId, made[i].openId) << names[i];
    EXPECT_EQ(again.unionId, made[i].unionId) << names[i];
  }
  // Logging in again under a known name finds the account instead of adding a row.
  EXPECT_EQ(restarted->GetStore().Accounts().size(), names.size());
}

TEST_F(LocalGamePlatformTest, LoginAsksTheConfirmerAndReportsCancellation) {
  auto platform = Open();
  ScriptedConfirmer confirmer;
  platform->SetLoginConfirmer(&confirmer);

  // No answer is queued yet, so the confirmer holds this login open.
  const sdk::TapTask<TapAccount> cancelled = platform->LoginWithScopes({sdk::kTapScopePublicProfile, sdk::kTapScopeUserFriends});
  ASSERT_EQ(confirmer.requests.size(), 1u);
  EXPECT_EQ(confirmer.requests[0].scopes, (std::vector<std::string>{"public_profile", "user_friends"}));
  EXPECT_TRUE(confirmer.requests[0].knownNames.empty());
  // rfind with position 0 can match at the start only, so this checks the prefix.
  EXPECT_EQ(confirmer.requests[0].suggestedName.rfind("玩家", 0), 0u);
  EXPECT_FALSE(cancelled.IsCompleted()) << "the login waits for the player";
  // The refused login does not reach the confirmer, which is why the next accepted one is
  // requests[1] below.
  EXPECT_EQ(Fault(platform->LoginWithScopes({})).kind, TapErrorKind::Other) << "one login at a time";
  // The first field refuses the login; the waiting task then ends as cancelled, and no account is
  // remembered.
  confirmer.held({false, ""});
  EXPECT_EQ(Fault(cancelled).kind, TapErrorKind::Cancelled);
  EXPECT_FALSE(Value(platform->GetCurrentAccount()).has_value());

  confirmer.answers.push_back({true, ""});
  const TapAccount account = Value(platform->LoginWithScopes({}));
  EXPECT_EQ(account.name, confirmer.requests[1].suggestedName) << "an empty name takes the suggestion";
  confirmer.answers.push_back({true, ""});
  Value(platform->LoginWithScopes({}));
  // The account just used replaces the generated name as the suggestion.
  EXPECT_EQ(confirmer.requests[2].suggestedName, account.name) << "the remembered account is offered next";
  EXPECT_EQ(confirmer.requests[2].knownNames, std::vector<std::string>{account.name});
}

TEST_F(LocalGamePlatformTest, StartingLoggedOutIgnoresTheRememberedAccountUntilALogin) {
  // The temporary platform lives until the end of this statement, so the account is on disk and
  // the platform is closed before the next one opens.
  const TapAccount account = LogIn(*Open(), "记住我");
  LocalGamePlatform::Options options;
  options.startLoggedOut = true;
  auto platform = Open(options);
  EXPECT_FALSE(Value(platform->GetCurrentAccount()).has_value());
  EXPECT_EQ(Fault(platform->GetArchiveList()).code, sdk::TapCloudSaveCode::kNotLoggedIn);
  // An empty name accepts the suggestion. Getting the same open id back shows that the remembered
  // account was merely set aside, not erased.
  EXPECT_EQ(LogIn(*platform).openId, account.openId);
  EXPECT_EQ(Value(platform->GetCurrentAccount())->openId, account.openId);
}

TEST_F(LocalGamePlatformTest, ComplianceAnswersTheConfiguredCodeAfterTheDelay) {
  // All the codes run on one folder and one advancing clock, and each round logs in to the same
  // account.
  for (const int code : {500, 1000, 1001, 9002, 1100, 1200, 1050}) {
    LocalGamePlatform::Options options;
    options.complianceCode = code;
    options.complianceDelaySeconds = 0.5;
    auto platform = Open(options);
    const TapAccount account = LogIn(*platform, "合规");
    std::vector<int> codes;
    platform->SetComplianceCallback([&](int c, const std::string&) { codes.push_back(c); });
    platform->StartCompliance(account.unionId);
    // The clock stands still here, so however often the queue is drained the answer may not come.
    for (int frame = 0; frame < 3; ++frame) engine::MainThreadDispatcher::Drain();
    EXPECT_TRUE(codes.empty()) << code << ": answered before the delay";
    m_Now += 0.5;
    // Frames drain the dispatcher: one to find the answer due, the next to deliver it.
    engine::MainThreadDispatcher::Drain();
    EXPECT_TRUE(codes.empty()) << code << ": answered outside the main-thread queue";
    engine::MainThreadDispatcher::Drain();
    EXPECT_EQ(codes, std::vector<int>{code});
    // A check left waiting in the queue would run on through the following rounds.
    EXPECT_EQ(engine::MainThreadDispatcher::Pending(), 0u) << code << ": nothing left queued once answered";
  }
}

TEST_F(LocalGamePlatformTest, ComplianceForAnUnknownUserReportsAnInvalidClient) {
  auto platform = Open();
  std::vector<int> codes;
  platform->SetComplianceCallback([&](int c, const std::string&) { codes.push_back(c); });
  // An empty id and an id that no account has are answered alike, with 1200.
  platform->StartCompliance("");
  platform->StartCompliance("not-an-account");
  m_Now += 1;
  // Polling by hand finds the due answers and queues them, so a single Drain is enough here.
  platform->Poll();
  engine::MainThreadDispatcher::Drain();
  EXPECT_EQ(codes, (std::vector<int>{1200, 1200}));
}

TEST_F(LocalGamePlatformTest, CallsBeforeInitFailWithALogLineAndTheSecretsAreNeverLogged) {
  // The capture starts before the platform exists, so lines from its construction and from Init
  // are searched too.
  engine::LogCapture log;
  LocalGamePlatform::Options options;
  options.folder = m_Dir / "platform";
  // Built without Open, which would already have called Init.
  LocalGamePlatform platform(options);
  EXPECT_EQ(Fault(platform.GetCurrentAccount()).kind, TapErrorKind::Other);
  EXPECT_TRUE(log.Contains("GetCurrentAccount"));

  sdk::TapSdkOptions core;
  core.clientId = "abcdefghij01234567";
  core.clientToken = "SeKnJrPlTbD1721559644XqTbSrObVwU57361734";
  platform.Init(core, {}, {});
  // A login adds the lines of normal use to the log before it is searched.
  LogIn(platform, "x");
  for (const auto& entry : log.Entries()) {
    EXPECT_EQ(entry.text.find(core.clientToken), std::string::npos) << entry.text;
    EXPECT_EQ(entry.text.find(core.clientId), std::string::npos) << entry.text;
  }
}

// The platform writes through the one SDK hook that app/ points at the game's log, so its lines
// land in the game's log like those of the other SDKs.
TEST_F(LocalGamePlatformTest, ItsLogLinesGoThroughTheOneSdkHook) {
  std::vector<std::string> lines;
  // Installed before the platform is made, so that no early line is missed.
  sdk::SdkLog::SetSink([&](sdk::SdkLogLevel, std::string_view text) { lines.emplace_back(text); });
  LocalGamePlatform::Options options;
  options.folder = m_Dir / "platform";
  LocalGamePlatform platform(options);
  // The result is ignored on purpose; the failed call is there for the line it logs.
  platform.GetCurrentAccount();
  platform.Init({}, {}, {});
  // The sink writes into a local list, so it has to go before the list does.
  sdk::SdkLog::SetSink(nullptr);
  // Exactly two lines: one for the refused call and one for the start.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("GetCurrentAccount"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("本地游戏平台已启动"), std::string::npos) << lines[1];
}

TEST_F(LocalGamePlatformTest, ADamagedPlatformDatabaseIsMovedAsideAndAFreshOneStarted) {
  const std::string folder = m_Dir / "platform";
  std::filesystem::create_directories(folder);
  const std::string db = folder + "/" + sdk::LocalPlatformStore::kFileName;
  // These bytes lack the header that an SQLite file begins with, so the file cannot be opened as a
  // database.
  const std::string garbage(4096, '\x5a');
  WriteBytes(db, garbage);

  engine::LogCapture log;
  auto platform = Open();
  EXPECT_TRUE(log.Contains("已损坏"));
  // Starting afresh means a new file on disk, not the fallback to memory.
  EXPECT_TRUE(platform->GetStore().IsPersistent());
  bool keptAside = false;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // The content is compared as well as the name, since an empty file set aside would still have
    // lost the data.
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) keptAside = ReadBytes(entry.path().string()) == garbage;
  }
  EXPECT_TRUE(keptAside) << "the damaged bytes are kept, not deleted";
  const TapAccount account = LogIn(*platform, "重来");
  // A second platform on the same folder reads the account, which proves that the new database was
  // written.
  EXPECT_EQ(Value(Open()->GetCurrentAccount())->openId, account.openId);
}

TEST_F(LocalGamePlatformTest, AForeignDatabaseIsLeftUntouchedAndThePlatformRunsInMemory) {
  const std::string folder = m_Dir / "platform";
  std::filesystem::create_directories(folder);
  const std::string db = folder + "/" + sdk::LocalPlatformStore::kFileName;
  struct Case {
    const char* name;
    const char* sql;
  };
  // Three ways of not being this platform's database: no meta table, a meta table with another
  // schema name, and the right name with a version that is too high.
  const Case cases[] = {
      {"another program's tables", "CREATE TABLE accounts (who TEXT); INSERT INTO accounts VALUES ('theirs');"},
      {"another schema name",
       "CREATE TABLE platform_meta (slot INTEGER PRIMARY KEY, schema BLOB, version INTEGER);"
       "INSERT INTO platform_meta VALUES (1, 'someone-else', 1);"},
      {"a newer version",
       "CREATE TABLE platform_meta (slot INTEGER PRIMARY KEY, schema BLOB, version INTEGER);"
       "INSERT INTO platform_meta VALUES (1, CAST('meowt-local-platform' AS BLOB), 99);"},
  };
  for (const Case& c : cases) {
    // Removes the file of the previous case; otherwise CREATE TABLE could meet existing tables.
    std::filesystem::remove(db);
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(handle, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << c.name;
    // Closed before the bytes are read, so the snapshot is the finished file.
    sqlite3_close(handle);
    const std::string before = ReadBytes(db);

    engine::LogCapture log;
    auto platform = Open();
    EXPECT_TRUE(log.Contains("无法使用")) << c.name;
    EXPECT_FALSE(platform->GetStore().IsPersistent()) << c.name;
    // Without a usable file the platform still works, with its data held in memory.
    EXPECT_FALSE(LogIn(*platform, "内存").openId.empty()) << c.name;
    // Closed before the comparison, so that a write during shutdown would be noticed too.
    platform.reset();
    EXPECT_EQ(ReadBytes(db), before) << c.name << ": the file was changed";
  }
}

TEST_F(LocalGamePlatformTest, APlatformFolderThatCannotBeMadeFallsBackToMemory) {
  // A regular file takes the folder's path, so no directory can be created there.
  WriteBytes(m_Dir / "occupied", "a file where the folder should be");
  LocalGamePlatform::Options options;
  options.folder = m_Dir / "occupied";
  engine::LogCapture log;
  auto platform = Open(options);
  EXPECT_TRUE(log.Contains("无法使用"));
  EXPECT_FALSE(platform->GetStore().IsPersistent());
  // The session works within this one instance, although nothing reaches the disk.
  const TapAccount account = LogIn(*platform, "临时");
  EXPECT_EQ(Value(platform->GetCurrentAccount())->openId, account.openId);
  // The fallback must not delete or overwrite what blocks the path.
  EXPECT_EQ(ReadBytes(m_Dir / "occupied"), "a file where the folder should be");
}

TEST_F(LocalGamePlatformTest, HostileAndHugeStringsAreStoredExactlyOrRefused) {
  auto platform = Open();
  struct Case {
    const char* name;
    std::string text;
  };
  // The NUL case gives its length explicitly, or the string would stop after the first letter. The
  // largest case is exactly kMaxTextBytes long, and the refused one further down is a single byte
  // longer.
  const Case cases[] = {
      {"quotes and SQL", "'); DROP TABLE accounts; -- \" ` \\"},
      {"NUL bytes", std::string("a\0b\0", 4)},
      {"invalid UTF-8", "\xff\xfe\xc3\x28\xed\xa0\x80"},
      {"emoji and CJK", "喵🐱\u200d\u202e"},
      {"format placeholders", "{0} %s %n {{}}"},
      {"empty", ""},
      {"the largest field", std::string(LocalGamePlatform::kMaxTextBytes, 'x')},
  };
  for (const Case& c : cases) {
    // An empty login name would take the suggested name, so this case needs a name of its own to
    // check.
    const TapAccount account = LogIn(*platform, c.text.empty() ? "empty-name-case" : c.text);
    EXPECT_EQ(Value(platform->GetCurrentAccount())->name, c.text.empty() ? "empty-name-case" : c.text) << c.name;
    // The same text serves as content, name, summary and extra, so each of these has to keep the
    // bytes exactly.
    const TapArchive archive = Upload(*platform, c.text, {c.text, c.text, c.text, 3});
    // Each case logs in as a new account, so its list holds this one archive.
    const TapArchive listed = Value(platform->GetArchiveList()).at(0);
    EXPECT_EQ(listed.name, c.text) << c.name;
    EXPECT_EQ(listed.summary, c.text) << c.name;
    EXPECT_EQ(listed.extra, c.text) << c.name;
    EXPECT_EQ(Value(platform->GetArchiveData(archive.uuid, archive.fileId)), c.text) << c.name;
    // A leaderboard without an id is refused, so the empty text is skipped here.
    if (!c.text.empty()) {
      Value(platform->SubmitScores({{c.text, 5}}));
      EXPECT_EQ(Value(platform->LoadCurrentPlayerScore(c.text, TapLeaderboardCollection::Public, ""))->score, 5) << c.name;
    }
    m_Now += 61;  // past the upload interval
  }
  // One account per case: no text was cut or altered in a way that made two names equal.
  EXPECT_EQ(platform->GetStore().Accounts().size(), std::size(cases));

  const std::string tooLong(LocalGamePlatform::kMaxTextBytes + 1, 'y');
  // The clock was moved on at the end of the loop, so the refusals below come from the arguments
  // and not from the upload limit.
  const std::size_t archives = Value(platform->GetArchiveList()).size();
  WriteBytes(m_Dir / "f.bin", "x");
  EXPECT_EQ(Fault(platform->CreateArchive({"n", "s", tooLong, 0}, m_Dir / "f.bin", "")).code, sdk::TapCloudSaveCode::kInvalidArgument);
  EXPECT_EQ(Fault(platform->CreateArchive({"n", "s", "e", 0}, m_Dir / "missing.bin", "")).code, sdk::TapCloudSaveCode::kInvalidArgument);
  // A refused archive must leave no row behind.
  EXPECT_EQ(Value(platform->GetArchiveList()).size(), archives);
  ScriptedConfirmer confirmer;
  confirmer.answers.push_back({true, tooLong});
  platform->SetLoginConfirmer(&confirmer);
  // The length is checked after the confirmer has answered, because the name comes from there; no
  // account is created for it.
  EXPECT_TRUE(Fault(platform->LoginWithScopes({})).message.find("longer") != std::string::npos);
  EXPECT_EQ(platform->GetStore().Accounts().size(), std::size(cases));
}

TEST_F(LocalGamePlatformTest, UploadsFasterThanTheIntervalAreRefusedWithTheRateCode) {
  LocalGamePlatform::Options options;
  options.uploadIntervalSeconds = 60;
  auto platform = Open(options);
  LogIn(*platform, "上传");
  std::vector<int> codes;
  platform->SetCloudSaveCallback([&](int code) { codes.push_back(code); });
  const TapArchive archive = Upload(*platform, "one");
  WriteBytes(m_Dir / "two.bin", "two");
  // One second short of the interval.
  m_Now += 59;
  const sdk::TapError refused = Fault(platform->UpdateArchive(archive.uuid, {"n", "", "", 0}, m_Dir / "two.bin", ""));
  EXPECT_EQ(refused.kind, TapErrorKind::Platform);
  EXPECT_EQ(refused.code, sdk::TapCloudSaveCode::kUploadRateExceeded);
  // 60 seconds after the accepted upload. The refused attempt at 59 did not restart the interval.
  m_Now += 1;
  Value(platform->UpdateArchive(archive.uuid, {"n", "", "", 0}, m_Dir / "two.bin", ""));
  // The callback hears about uploads as well as the task does: success, the refusal, then success.
  EXPECT_EQ(codes, (std::vector<int>{0, 400001, 0}));
  EXPECT_EQ(Value(platform->GetArchiveData(archive.uuid, Value(platform->GetArchiveList()).at(0).fileId)), "two");
}

TEST_F(LocalGamePlatformTest, TheUploadLimitIsPerAccountAndOutlivesTheProcess) {
  LocalGamePlatform::Options options;
  options.uploadIntervalSeconds = 60;
  auto platform = Open(options);
  LogIn(*platform, "甲");
  // Uploaded at time 0; the clock stands still until the second account and the restart have been
  // checked.
  const TapArchive first = Upload(*platform, "a1");
  // Another account on the same platform is not held back by the first one's upload.
  LogIn(*platform, "乙");
  Upload(*platform, "b1");
  // A new process of the first account, within the minute, is refused.
  platform.reset();
  // The new instance has no memory of the upload, so the refusal must rest on a time stored in the
  // database.
  platform = Open(options);
  LogIn(*platform, "甲");
  WriteBytes(m_Dir / "a2.bin", "a2");
  EXPECT_EQ(Fault(platform->UpdateArchive(first.uuid, {"n", "", "", 0}, m_Dir / "a2.bin", "")).code,
            sdk::TapCloudSaveCode::kUploadRateExceeded);
  // The interval still counts from the upload before the restart.
  m_Now += 60;
  Value(platform->UpdateArchive(first.uuid, {"n", "", "", 0}, m_Dir / "a2.bin", ""));
}

TEST_F(LocalGamePlatformTest, ArchivesBelongToTheirAccountAndKeepTheirCover) {
  LocalGamePlatform::Options options;
  // No waiting between uploads, so the refusals below are about ownership and not about the rate.
  options.uploadIntervalSeconds = 0;
  auto platform = Open(options);
  LogIn(*platform, "有封面");
  WriteBytes(m_Dir / "data.bin", "data");
  WriteBytes(m_Dir / "cover.png", "\x89PNG");
  const TapArchive archive = Value(platform->CreateArchive({"n", "s", "e", 1}, m_Dir / "data.bin", m_Dir / "cover.png"));
  // The byte 0x89 plus the three letters.
  EXPECT_EQ(archive.coverSize, 4);
  EXPECT_EQ(Value(platform->GetArchiveCover(archive.uuid, archive.fileId)), "\x89PNG");

  LogIn(*platform, "别人");
  EXPECT_TRUE(Value(platform->GetArchiveList()).empty());
  // Someone else's archive is reported as not found, the same code an outdated file id gives, for
  // reading, deleting and updating.
  EXPECT_EQ(Fault(platform->GetArchiveData(archive.uuid, archive.fileId)).code, sdk::TapCloudSaveCode::kArchiveNotFound);
  EXPECT_EQ(Fault(platform->DeleteArchive(archive.uuid)).code, sdk::TapCloudSaveCode::kArchiveNotFound);
  EXPECT_EQ(Fault(platform->UpdateArchive(archive.uuid, {}, m_Dir / "data.bin", "")).code, sdk::TapCloudSaveCode::kArchiveNotFound);

  LogIn(*platform, "有封面");
  // The owner can still delete it, so the attempts of the other account changed nothing.
  EXPECT_EQ(Value(platform->DeleteArchive(archive.uuid)), archive.uuid);
  EXPECT_TRUE(Value(platform->GetArchiveList()).empty());
}

TEST_F(LocalGamePlatformTest, LeaderboardsRankPageAndFilterByFriends) {
  LocalGamePlatform::Options options;
  // Five players at two a page give pages of 2, 2 and 1.
  options.pageSize = 2;
  // On a summed board the scores add up, so two posts of 1 give 2. The level board keeps the
  // highest: for "a", 30 stays when 25 follows.
  options.summedBoards = {"decorate"};
  auto platform = Open(options);
  const std::vector<std::pair<std::string, std::int64_t>> players = {{"a", 30}, {"b", 50}, {"c", 10}, {"d", 40}, {"e", 20}};
  std::map<std::string, TapAccount> accounts;
  for (const auto& [name, score] : players) {
    accounts[name] = LogIn(*platform, name);
    Value(platform->SubmitScores({{"level", score}, {"decorate", 1}}));
    Value(platform->SubmitScores({{"level", score - 5}, {"decorate", 1}}));  // lower: the best one stays
  }
  EXPECT_EQ(Fault(platform->SubmitScores({{"", 1}})).code, sdk::TapLeaderboardCode::kInvalidParameter);

  // Logged in as "e" (score 20, rank 4 of 5).
  std::vector<std::string> order;
  std::string token;
  // An empty token asks for the first page, and an empty next token marks the last one. Ranks run
  // on across the pages.
  do {
    const sdk::TapScorePage page = Value(platform->LoadLeaderboardScores("level", TapLeaderboardCollection::Public, token, ""));
    for (const auto& s : page.scores) order.push_back(s.user.name + ":" + std::to_string(s.rank) + ":" + std::to_string(s.score));
    EXPECT_LE(page.scores.size(), 2u);
    token = page.nextPageToken;
  } while (!token.empty());
  EXPECT_EQ(order, (std::vector<std::string>{"b:1:50", "d:2:40", "a:3:30", "e:4:20", "c:5:10"}));
  // A token the platform did not issue is refused instead of being read as the first page.
  EXPECT_EQ(Fault(platform->LoadLeaderboardScores("level", TapLeaderboardCollection::Public, "x'--", "")).code,
            sdk::TapLeaderboardCode::kInvalidParameter);

  const auto own = Value(platform->LoadCurrentPlayerScore("level", TapLeaderboardCollection::Public, ""));
  ASSERT_TRUE(own.has_value());
  EXPECT_EQ(own->rank, 4);
  EXPECT_EQ(Value(platform->LoadCurrentPlayerScore("decorate", TapLeaderboardCollection::Public, ""))->score, 2);
  // A board without a score of the player gives an empty optional, not an error.
  EXPECT_FALSE(Value(platform->LoadCurrentPlayerScore("nobody-posted", TapLeaderboardCollection::Public, "")).has_value());

  std::vector<std::string> centred;
  for (const auto& s : Value(platform->LoadPlayerCenteredScores("level", TapLeaderboardCollection::Public, "weekly", 3)))
    centred.push_back(s.user.name);
  // Three rows around rank 4 are ranks 3 to 5.
  EXPECT_EQ(centred, (std::vector<std::string>{"a", "e", "c"}));

  // Friends are mutual follows; the friends board holds them and the player.
  EXPECT_TRUE(platform->Follow(accounts["e"].openId, accounts["a"].openId));
  EXPECT_TRUE(platform->Follow(accounts["a"].openId, accounts["e"].openId));
  EXPECT_TRUE(platform->Follow(accounts["e"].openId, accounts["b"].openId));  // one way only
  std::vector<std::string> friends;
  for (const auto& s : Value(platform->LoadLeaderboardScores("level", TapLeaderboardCollection::Friends, "", "")).scores)
    friends.push_back(s.user.name + ":" + std::to_string(s.rank));
  // Ranks are counted again within the friends board: 3 and 4 on the public board become 1 and 2.
  // "b" has the highest score but does not follow back, so it is left out.
  EXPECT_EQ(friends, (std::vector<std::string>{"a:1", "e:2"}));

  platform->Logout();
  EXPECT_EQ(Fault(platform->SubmitScores({{"level", 1}})).code, sdk::TapLeaderboardCode::kNotLoggedIn);
  std::vector<int> codes;
  platform->SetLeaderboardCallback([&](int code, const std::string&) { codes.push_back(code); });
  // This call returns no task, so the missing login is reported through the callback.
  platform->OpenLeaderboard("level", TapLeaderboardCollection::Public);
  engine::MainThreadDispatcher::Drain();
  EXPECT_EQ(codes, std::vector<int>{sdk::TapLeaderboardCode::kNotLoggedIn});
}

// Writes successes and failures into one list, which lets a test compare their order across both
// callbacks. An entry reads as code, id and current steps out of the total.
class RecordingAchievements final : public sdk::ITapAchievementListener {
public:
  void OnAchievementSuccess(int code, const sdk::TapAchievementResult& result) override {
    events.push_back(std::to_string(code) + " " + result.achievementId + " " + std::to_string(result.currentSteps) + "/" +
                     std::to_string(result.totalSteps));
  }
  void OnAchievementFailure(const std::string& id, int code, const std::string&) override {
    events.push_back("fail " + std::to_string(code) + " " + id);
  }
  std::vector<std::string> events;
};

TEST_F(LocalGamePlatformTest, AchievementStepsAddUpToTheTargetAndSurviveARestart) {
  // Declared outside the inner scope because both platforms report to it.
  RecordingAchievements listener;
  {
    auto platform = Open();
    platform->SetAchievementListener(&listener);
    // Nobody is logged in yet, so this step fails and does not count: the next one reports 1/3.
    platform->IncrementAchievement("Clearance_3", 1);
    LogIn(*platform, "成就");
    platform->IncrementAchievement("Clearance_3", 1);
    platform->IncrementAchievement("Clearance_3", 1);
    platform->IncrementAchievement("Clearance_30", 1);
    platform->IncrementAchievement("unknown", 1);
    // Zero steps fail with a code of their own, different from that of an unknown id.
    platform->IncrementAchievement("Clearance_30", 0);
    // Delivers the first six events while the first platform is still open.
    engine::MainThreadDispatcher::Drain();
  }
  auto platform = Open();
  platform->SetAchievementListener(&listener);
  // No login is needed after the restart, as the session is remembered. The stored 2 steps plus 5
  // are capped at the target of 3, which unlocks the achievement.
  platform->IncrementAchievement("Clearance_3", 5);
  platform->IncrementAchievement("Clearance_3", 1);
  // Unlocking jumps from 1/30 straight to 30/30.
  platform->UnlockAchievement("Clearance_30");
  engine::MainThreadDispatcher::Drain();
  // 70001 comes with the step that unlocks and 70002 with other accepted steps, including one made
  // after the unlock.
  EXPECT_EQ(listener.events, (std::vector<std::string>{"fail 80020 Clearance_3", "70002 Clearance_3 1/3", "70002 Clearance_3 2/3",
                                                       "70002 Clearance_30 1/30", "fail 80010 unknown", "fail 80030 Clearance_30",
                                                       "70001 Clearance_3 3/3", "70002 Clearance_3 3/3", "70001 Clearance_30 30/30"}));
  const auto list = Value(platform->GetAchievementList());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(list[0].unlocked && list[1].unlocked);
}

// Puts the three kinds of report into one list, each with its code, so both order and content can
// be checked.
class RecordingRelation final : public sdk::ITapRelationListener {
public:
  void OnMessengerCodeResult(int code) override { events.push_back("code " + std::to_string(code)); }
  void OnNewFansCountChanged(int code, int count) override {
    events.push_back("fans " + std::to_string(code) + " " + std::to_string(count));
  }
  void OnUnreadMessageCountChanged(int code, int count) override {
    events.push_back("unread " + std::to_string(code) + " " + std::to_string(count));
  }
  std::vector<std::string> events;
};

TEST_F(LocalGamePlatformTest, RelationReportsFollowersAndMessagesUntilTheMessengerOpens) {
  auto platform = Open();
  RecordingRelation listener;
  platform->SetRelationListener(&listener);
  platform->Prepare();
  engine::MainThreadDispatcher::Drain();
  // Without an account all three reports still arrive, with an error code and a count of 0.
  EXPECT_EQ(listener.events, (std::vector<std::string>{"code 400001", "fans 400001 0", "unread 400001 0"}));

  const TapAccount friendAccount = LogIn(*platform, "朋友");
  // The later login becomes the current account, so the reports from here on are about this one.
  const TapAccount me = LogIn(*platform, "我");
  // Drops earlier events so that the checks below see the new reports alone.
  listener.events.clear();
  EXPECT_TRUE(platform->Follow(friendAccount.openId, me.openId));
  EXPECT_TRUE(platform->SendMessageTo(friendAccount.openId, me.openId, "在吗？'; DROP TABLE messages; --"));
  EXPECT_TRUE(platform->SendMessageTo(friendAccount.openId, me.openId, "来玩"));
  // An unknown sender is refused and must not raise the unread count.
  EXPECT_FALSE(platform->SendMessageTo("nobody", me.openId, "x"));
  engine::MainThreadDispatcher::Drain();
  // Only the last report is pinned, so it does not matter how many came before it.
  EXPECT_EQ(listener.events.back(), "unread 0 2");
  // 0 would be a possible answer, so -1 stands for a callback that has not run.
  int fans = -1, unread = -1;
  platform->GetNewFansCount([&](int n) { fans = n; });
  platform->GetUnreadMessageCount([&](int n) { unread = n; });
  engine::MainThreadDispatcher::Drain();
  EXPECT_EQ(fans, 1);
  EXPECT_EQ(unread, 2);
  EXPECT_TRUE(Value(platform->GetFriendsList()).empty()) << "a one-way follow is no friendship";
  // Following back makes the two accounts friends.
  EXPECT_TRUE(platform->Follow(me.openId, friendAccount.openId));
  const auto friends = Value(platform->GetFriendsList());
  ASSERT_EQ(friends.size(), 1u);
  EXPECT_EQ(friends[0].name, "朋友");

  listener.events.clear();
  platform->StartMessenger();
  engine::MainThreadDispatcher::Drain();
  // Opening the messenger marks followers and messages as seen and reports the new zeros at once.
  EXPECT_EQ(listener.events, (std::vector<std::string>{"code 0", "fans 0 0", "unread 0 0"}));
}

TEST_F(LocalGamePlatformTest, ReviewOpensAreCounted) {
  auto platform = Open();
  platform->OpenReview();
  platform->OpenReview();
  // Opening the page needs no login to be counted.
  EXPECT_EQ(platform->GetReviewOpenCount(), 2);
}

// Two processes on one platform folder: each creates its own accounts, posts scores and
// uploads archives at the same time; nothing is lost and no write fails.
TEST_F(LocalGamePlatformTest, TwoProcessesWriteToOnePlatformDatabaseAtOnce) {
  const std::string folder = m_Dir / "platform";
  { sdk::LocalPlatformStore create(folder, 5000); }
  // Together the two processes should leave 80 accounts, 80 scores and 80 archives.
  constexpr int kRounds = 40;
  const auto work = [&](const std::string& who) {
    // Each process opens its own store here, after the fork, because an SQLite connection must not
    // be carried across one.
    sdk::LocalPlatformStore store(folder, 10000);
    int failures = 0;
    for (int i = 0; i < kRounds; ++i) {
      const auto account = store.FindOrCreateAccount(who + std::to_string(i));
      // The writes below need the account's id, so a failed creation counts once and skips them.
      if (!account) {
        ++failures;
        continue;
      }
      failures += store.SubmitScore("shared", account->id, i, sdk::LocalPlatformStore::ScoreMode::Highest) ? 0 : 1;
      failures += store.InsertArchive(account->id, {who, "", "", i}, std::string(1000, 'd'), "") ? 0 : 1;
      // The remembered session is one setting that both processes keep overwriting; who wins does
      // not matter, as long as no write fails.
      failures += store.SetSessionAccount(account->id) ? 0 : 1;
    }
    return failures;
  };
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit so that it neither runs the destructors of the parent's fixture
  // nor goes on with the remaining tests. Memory is not shared, so its result travels in the exit
  // status.
  if (child == 0) _exit(work("child") == 0 ? 0 : 1);
  // The parent does its share before it waits; waiting first would run the two one after the
  // other.
  const int parentFailures = work("parent");
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child killed by a signal has not exited normally and counts as a failure too.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process saw failures";
  EXPECT_EQ(parentFailures, 0);

  sdk::LocalPlatformStore store(folder, 5000);
  const auto accounts = store.Accounts();
  // The names differ by process and round, so a smaller number would mean a lost write or an
  // account shared by mistake.
  EXPECT_EQ(accounts.size(), 2u * kRounds);
  std::set<std::string> openIds;
  for (const auto& row : accounts) openIds.insert(row.account.openId);
  // Ids made at the same time in two processes must not collide.
  EXPECT_EQ(openIds.size(), accounts.size());
  EXPECT_EQ(store.Scores("shared").size(), 2u * kRounds);
  EXPECT_EQ(store.Archives(accounts.front().id).size(), 1u);
}

}  // namespace
}  // namespace meowt::test

namespace meowt::test {
namespace {

// Keeps what the platform asked its screens to show.
class RecordingScreens final : public sdk::ITapPlatformScreens {
public:
  // The screens are copied, so a test can look at them after the call that showed them has
  // returned.
  void ShowLeaderboard(const sdk::TapLeaderboardScreen& screen) override { boards.push_back(screen); }
  void ShowAchievements(const std::vector<sdk::TapAchievementRow>& rows) override { lists.push_back(rows); }
  // The name alone is enough to tell which toast was shown, and how often.
  void ShowAchievementToast(const sdk::TapAchievementRow& row) override { toasts.push_back(row.name); }
  void ShowMessenger(const sdk::TapMessengerScreen& screen) override { messengers.push_back(screen); }
  std::vector<sdk::TapLeaderboardScreen> boards;
  std::vector<std::vector<sdk::TapAchievementRow>> lists;
  std::vector<std::string> toasts;
  std::vector<sdk::TapMessengerScreen> messengers;
};

TEST_F(LocalGamePlatformTest, LeaderboardScreenRanksAccountsWithTheLocalRivalsOnPublicBoardsOnly) {
  LocalGamePlatform::Options options;
  options.boards = {{"level", "关卡榜"}, {"decorate", "装扮榜"}};
  // These scores come from the settings and belong to no account. The 3 on the level board is
  // chosen to tie with the player's own score.
  options.localRivals = {{"橘子汽水", {{"level", 12}}}, {"阿布", {{"level", 3}, {"decorate", 9}}}};
  auto platform = Open(options);
  RecordingScreens screens;
  platform->SetScreens(&screens);
  const TapAccount other = LogIn(*platform, "朋友");
  Value(platform->SubmitScores({{"level", 20}}));
  const TapAccount me = LogIn(*platform, "我");
  Value(platform->SubmitScores({{"level", 3}}));
  platform->OpenLeaderboard("level", TapLeaderboardCollection::Public);
  // This id is not among the configured boards.
  platform->OpenLeaderboard("weekly-special", TapLeaderboardCollection::Public);
  // The two follows come after the public boards were opened, so they matter to the friends board
  // alone.
  EXPECT_TRUE(platform->Follow(me.openId, other.openId));
  EXPECT_TRUE(platform->Follow(other.openId, me.openId));
  platform->OpenLeaderboard("level", TapLeaderboardCollection::Friends);
  // Nothing is drained in between: the screens are called within OpenLeaderboard itself.
  ASSERT_EQ(screens.boards.size(), 3u);

  const sdk::TapLeaderboardScreen& shown = screens.boards[0];
  ASSERT_EQ(shown.boards.size(), 2u);
  EXPECT_EQ(shown.selected, 0u);
  EXPECT_EQ(shown.playerName, "我");
  std::vector<std::string> order;
  for (const sdk::TapBoardRow& row : shown.boards[0].rows)
    order.push_back(row.score.user.name + ":" + std::to_string(row.score.rank) + (row.isLocal ? ":local" : "") +
                    (row.isSelf ? ":self" : ""));
  // An account's score ranks ahead of a rival's equal one.
  EXPECT_EQ(order, (std::vector<std::string>{"朋友:1", "橘子汽水:2:local", "我:3:self", "阿布:4:local"}));
  ASSERT_TRUE(shown.boards[0].self.has_value());
  // The player's own row is also handed over separately, with the same rank as in the list.
  EXPECT_EQ(shown.boards[0].self->score.rank, 3);
  // Neither account has posted to the second board, so the one rival with a score there is its
  // single row.
  ASSERT_EQ(shown.boards[1].rows.size(), 1u);
  EXPECT_FALSE(shown.boards[1].self.has_value()) << "no score of the player on the decoration board";
  // A board outside the settings gets a tab of its own, selected.
  ASSERT_EQ(screens.boards[1].boards.size(), 3u);
  // The extra board is appended after the two configured ones, which gives it index 2.
  EXPECT_EQ(screens.boards[1].selected, 2u);
  EXPECT_EQ(screens.boards[1].boards[2].boardId, "weekly-special");
  // Rivals are nobody's friends.
  std::vector<std::string> friends;
  for (const sdk::TapBoardRow& row : screens.boards[2].boards[0].rows) friends.push_back(row.score.user.name);
  // The friend leads with 20 against 3, and the rival with 12 is not shown between them.
  EXPECT_EQ(friends, (std::vector<std::string>{"朋友", "我"}));
  // The loads the game logs see the same ranks.
  EXPECT_EQ(Value(platform->LoadCurrentPlayerScore("level", TapLeaderboardCollection::Public, ""))->rank, 3);
}

TEST_F(LocalGamePlatformTest, AchievementScreenListsStepsWithTextsAndTheToastShowsOnceAtTheUnlockWhileOn) {
  LocalGamePlatform::Options options;
  options.achievementSteps = {{"Clearance_3", 3}, {"Clearance_30", 30}};
  // The second achievement has no text on purpose.
  options.achievementTexts = {{"Clearance_3", {"初出茅庐", "累计通过 3 关"}}};
  auto platform = Open(options);
  RecordingScreens screens;
  platform->SetScreens(&screens);
  LogIn(*platform, "我");
  // The third step reaches the target and shows the toast; the fourth finds it unlocked and shows
  // none.
  for (int i = 0; i < 4; ++i) platform->IncrementAchievement("Clearance_3", 1);
  platform->IncrementAchievement("Clearance_30", 2);
  // Switched off before the second unlock, so that one takes effect without a toast.
  platform->SetAchievementToastEnable(false);
  platform->UnlockAchievement("Clearance_30");
  EXPECT_EQ(screens.toasts, std::vector<std::string>{"初出茅庐"});
  platform->ShowAchievements();
  ASSERT_EQ(screens.lists.size(), 1u);
  const auto& rows = screens.lists[0];
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "初出茅庐");
  EXPECT_EQ(rows[0].description, "累计通过 3 关");
  // Steps stop at the target although four were sent.
  EXPECT_EQ(rows[0].result.currentSteps, 3);
  EXPECT_TRUE(rows[0].result.unlocked);
  EXPECT_EQ(rows[1].name, "Clearance_30") << "without a text the id stands in";
  EXPECT_EQ(rows[1].result.currentSteps, 30);
}

TEST_F(LocalGamePlatformTest, TrialCountsAddToTheReportsAndTheMessagesScreenUntilItIsOpened) {
  LocalGamePlatform::Options options;
  // Trial counts are added to the real ones, as if that many followers and messages had come in.
  options.trialNewFans = 1;
  options.trialUnreadMessages = 4;
  // The rivals need no scores here; they lend their names to the trial follower and the trial
  // conversations.
  options.localRivals = {{"橘子汽水", {}}, {"阿布", {}}};
  auto platform = Open(options);
  RecordingScreens screens;
  platform->SetScreens(&screens);
  RecordingRelation listener;
  platform->SetRelationListener(&listener);
  const TapAccount other = LogIn(*platform, "朋友");
  const TapAccount me = LogIn(*platform, "我");
  EXPECT_TRUE(platform->SendMessageTo(other.openId, me.openId, "来玩"));
  platform->Prepare();
  engine::MainThreadDispatcher::Drain();
  // No real follower plus 1 gives 1 fan, and one real message plus 4 gives 5 unread.
  EXPECT_EQ(listener.events, (std::vector<std::string>{"code 0", "fans 0 1", "unread 0 5"}));

  listener.events.clear();
  platform->StartMessenger();
  engine::MainThreadDispatcher::Drain();
  ASSERT_EQ(screens.messengers.size(), 1u);
  const sdk::TapMessengerScreen& shown = screens.messengers[0];
  // The screen gets the counts from before the opening, while the reports afterwards are already
  // zero.
  EXPECT_EQ(shown.newFans, 1);
  EXPECT_EQ(shown.unread, 5);
  ASSERT_EQ(shown.followers.size(), 1u);
  EXPECT_TRUE(shown.followers[0].isLocal && shown.followers[0].isNew);
  std::vector<std::string> talks;
  for (const auto& c : shown.conversations) talks.push_back(c.name + ":" + std::to_string(c.unread) + (c.isLocal ? ":local" : ""));
  // The four trial messages are spread as 2, 1 and 1, and with two names the first comes round
  // again. The real conversation follows with 1, which makes up the 5 unread.
  EXPECT_EQ(talks, (std::vector<std::string>{"橘子汽水:2:local", "阿布:1:local", "橘子汽水:1:local", "朋友:1"}));
  // Opening clears the trial counts together with the real ones.
  EXPECT_EQ(listener.events, (std::vector<std::string>{"code 0", "fans 0 0", "unread 0 0"}));
}

}  // namespace
}  // namespace meowt::test
