/*
 * Drives the client's gift-code path end to end: CdkManager signs a code and posts it over HTTPS,
 * a local service answers, and ItemDataModule turns the answer into props or a decoration that the
 * tests read back from the data modules. The CdkRoundTripTest fixture runs the dev server's
 * GiftCodeService and records opened panels and toasts, while ScriptedService takes its place
 * where a test needs odd, late or redirecting answers. Submit stops at the raw outcome, Redeem
 * also grants it, and the dialog tests go through CdkDialog itself. A new server address must go
 * through UseService before a code is submitted.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "app/GameComponents.h"
#include "decoration/DecorateDataModule.h"
#include "decoration/RedPointDataModule.h"
#include "devserver/GiftCodeService.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputQueue.h"
#include "engine/input/ScriptedInput.h"
#include "engine/registry/EngineAssets.h"
#include "engine/ui/Label.h"
#include "framework/PrefsTestScope.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "framework/util/TimeUtil.h"
#include "home/CdkDialog.h"
#include "home/ItemDataModule.h"
#include "platform/cdk/CdkManager.h"
#include "player/PlayerDataModule.h"
#include "puzzle/CombatDataModule.h"
#include "support/WebTestFixture.h"
#include "tables/DataTableManager.h"
#if MEOWT_HAS_SERVER
#include "server/Pg.h"
#endif

namespace {

using engine::LogCapture;
using engine::LogLevel;
using meowt::CdkData;
using meowt::CdkManager;
using meowt::ItemDataModule;
using meowt::devserver::GiftCodeService;
using Table::PropTypeEnum;

// UseService puts this id in the client's configuration and m_Gifts is built with it. Both sides
// must agree, since a correctly signed request from another client id is answered 401.
constexpr const char* ClientId = "meowtclient0000001";
// 26 + 26 + 10 = 62 characters, the base of the 62^5 count in the nonce test.
constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// What one redemption ended in: the request's outcome, then what the grant opened or showed.
struct Outcome {
  // Stays false when the wait in Submit runs out, which tells "no outcome yet" apart from a
  // reported failure.
  bool done = false;
  bool succeeded = false;
  std::string text;
  // Has a meaning only when done is true and succeeded is false: a success leaves the default
  // Refused in place.
  CdkManager::Failure failure = CdkManager::Failure::Refused;
};

// The gift-code manager against the dev server's gift-code endpoint on its own HTTPS port,
// with the shipped tables, a fresh preference store and the reward dialogs and toasts
// recorded instead of shown.
class CdkRoundTripTest : public meowt::test::WebTest {
protected:
  void SetUp() override {
    WebTest::SetUp();
    // A fatal assertion inside the base SetUp returns from that function alone, so without this
    // check the setup would go on with certificates that may not exist.
    if (HasFatalFailure()) return;
    UseVersion("1.0.1");
    engine::Application::SetContentRoot(engine::Application::SourceRoot());
    engine::Assets::Clear();
    engine::RegisterEngineAssets();
    Table::DataTableManager::Inst().ReleaseAllTable();
    Table::DataTableManager::Inst().Init();
    ForgetCaches();
    std::string error;
    ASSERT_TRUE(m_Gifts.Open(&error)) << error;
    ASSERT_TRUE(m_Gifts.AddSampleCodes());
    // The route goes in before the server starts to listen. Port 0 lets the system pick a free
    // port, so Url is asked for only after Start.
    m_Gifts.Install(m_GiftServer);
    ASSERT_TRUE(m_GiftServer.Start(m_Certs.certFile, m_Certs.keyFile, 0, "127.0.0.1", &error)) << error;
    UseService(External() ? std::string(External()) : m_GiftServer.Url(""));
    CdkManager::SetOpenIdProvider([] { return std::string("open-id-1"); });
    // This hook and the toast hook below are static and their lambdas hold a pointer to this
    // fixture, so TearDown has to reset them before the fixture object goes away.
    ItemDataModule::SetPanelOpener(
        [this](const std::string& path, const Framework::UIParams& params) { m_Panels.emplace_back(path, params); });
    ItemDataModule::SetToast([this](const std::string& text) { m_Toasts.push_back(text); });
  }
  // GoogleTest runs this even when SetUp stopped at a fatal failure, so nothing here may count on
  // the setup having finished.
  void TearDown() override {
    ItemDataModule::SetPanelOpener(nullptr);
    ItemDataModule::SetToast(nullptr);
    CdkManager::SetOpenIdProvider(nullptr);
    Framework::TimeUtil::SetGameClock(nullptr);
    ForgetCaches();
    Table::DataTableManager::Inst().ReleaseAllTable();
    WebTest::TearDown();
    m_GiftServer.Stop();
  }
  // The modules keep their state in static caches that outlive a test. Forgetting them makes the
  // next read come from the preference store, which gives a fresh start after the store is wiped
  // and, after a grant, shows that the grant was really saved.
  static void ForgetCaches() {
    meowt::PlayerDataModule::ForgetCache();
    meowt::DecorateDataModule::ForgetCache();
    meowt::RedPointDataModule::ForgetCache();
    meowt::CombatDataModule::ForgetCache();
  }
  // MEOWT_CDK_TEST_SERVICE (with MEOWT_CDK_TEST_CA and MEOWT_CDK_TEST_PG): the redemptions
  // go to that running service (`make server`, with its sample codes) instead of the
  // in-process dev server, and its database is read and cleared in their place.
  static const char* External() {
    // A variable that is set but empty counts as unset, so the in-process server is used then too.
    const char* url = std::getenv("MEOWT_CDK_TEST_SERVICE");
    return url && *url ? url : nullptr;
  }
  void ClearRedemptions() {
    if (!External()) return m_Gifts.ClearRedemptions();
#if MEOWT_HAS_SERVER
    // Both tables are emptied whole, without a filter, so MEOWT_CDK_TEST_PG must name a database
    // kept for tests. A failing ASSERT here leaves this helper only; the calling test goes on,
    // already marked as failed.
    meowt::server::PgConnection db(std::getenv("MEOWT_CDK_TEST_PG") ? std::getenv("MEOWT_CDK_TEST_PG") : "");
    ASSERT_TRUE(db.Ok()) << db.Error();
    ASSERT_TRUE(db.ExecScript("DELETE FROM redemptions; DELETE FROM request_nonces").Ok());
#else
    FAIL() << "built without server/";
#endif
  }
  int Redemptions(const std::string& code) {
    if (!External()) return m_Gifts.Redemptions(code);
#if MEOWT_HAS_SERVER
    meowt::server::PgConnection db(std::getenv("MEOWT_CDK_TEST_PG") ? std::getenv("MEOWT_CDK_TEST_PG") : "");
    // The code is bound as $1, so codes with quotes such as QUOTE"1 need no escaping.
    return static_cast<int>(db.Exec("SELECT count(*) FROM redemptions WHERE code = $1", {code}).Int(0, 0));
#else
    // No expected count is negative, so a build without the server part fails the comparison
    // instead of passing by chance.
    return -1;
#endif
  }
  void UseService(const std::string& baseUrl, int timeoutSeconds = 15) {
    Configure([&](meowt::AppConfig& c) {
      // The CA bundle is replaced only for the external address, because the in-process servers
      // present the fixture's own certificates.
      if (External() && baseUrl == External() && std::getenv("MEOWT_CDK_TEST_CA")) c.caBundle = std::getenv("MEOWT_CDK_TEST_CA");
      c.clientId = ClientId;
      c.giftCodeServiceUrl = baseUrl;
      c.giftCodeTimeOutSeconds = timeoutSeconds;
    });
  }

  // Submits `code` and pumps until its outcome arrives.
  Outcome Submit(const std::string& code, double wallSeconds = 5.0) {
    // Shared between both callbacks and this frame: when the wait times out, Submit returns while
    // the request may still be running, and a late callback then writes to memory that is still
    // alive.
    auto outcome = std::make_shared<Outcome>();
    CdkManager::Instance().SubmitCdk(
        code,
        [outcome](const std::string& t) {
          *outcome = {true, true, t};
        },
        [outcome](const std::string& t, CdkManager::Failure why) {
          *outcome = {true, false, t, why};
        });
    // Running out of time is a non-fatal failure, so the caller still gets an Outcome, with done
    // false and empty text.
    EXPECT_TRUE(PumpUntil([&] { return outcome->done; }, wallSeconds)) << code;
    return *outcome;
  }
  // Submits `code` and, on success, grants the answer as the dialog does.
  Outcome Redeem(const std::string& code) {
    Outcome outcome = Submit(code);
    if (outcome.succeeded) ItemDataModule::GrantAnswer(outcome.text);
    return outcome;
  }
  static std::array<int, 4> Props() {
    // The order clear, shuffle, grab, flip is the one RoundTrip::propsGained uses. The two arrays
    // are compared index by index, so they have to change together.
    return {meowt::CombatDataModule::ClearCount(), meowt::CombatDataModule::ShuffleCount(), meowt::CombatDataModule::GrabCount(),
            meowt::CombatDataModule::FlipCount()};
  }
  // The prop dialog's list, or empty when the last panel was not the prop dialog.
  std::vector<CdkData> PropDialogList() const {
    if (m_Panels.empty() || m_Panels.back().first != Framework::UIPath::GetPropDialog) return {};
    // The prop dialog's first parameter is expected to be the list of granted entries. A missing
    // parameter or another type throws here, which GoogleTest reports as a failure.
    return std::any_cast<std::vector<CdkData>>(m_Panels.back().second.at(0));
  }

  meowt_test::PrefsTestScope m_Prefs;
  // Declared before m_GiftServer and so destroyed after it: the server whose route was installed
  // from this object goes first.
  GiftCodeService m_Gifts{ClientId};
  meowt::devserver::DevServer m_GiftServer;
  std::vector<std::pair<std::string, Framework::UIParams>> m_Panels;
  std::vector<std::string> m_Toasts;
};

TEST_F(CdkRoundTripTest, NonceIsFiveCharactersOfTheAlphabetAndVaries) {
  std::set<std::string> seen;
  std::set<char> characters;
  for (int i = 0; i < 2000; ++i) {
    const std::string nonce = CdkManager::GenerateRandom5LengthString();
    ASSERT_EQ(nonce.size(), 5u);
    for (char c : nonce) {
      ASSERT_NE(Alphabet.find(c), std::string_view::npos) << nonce;
      characters.insert(c);
    }
    seen.insert(nonce);
  }
  // 62^5 is about 916 million, so even one repeat in 2000 draws has a chance of only about 0.2
  // percent. The bound still lets up to nine repeats pass.
  EXPECT_GT(seen.size(), 1990u) << "62^5 nonces: repeats in 2000 draws are rare";
  // 2000 nonces give 10,000 characters, about 161 for each of the 62, so a missing one points to
  // an off-by-one in the index range and not to bad luck.
  EXPECT_EQ(characters.size(), Alphabet.size()) << "every character of the alphabet turns up";

  // An empty set, a zero length and a negative length each have to give an empty string and an
  // error. The capture is made anew per case, so one case's message cannot satisfy the next.
  for (const auto& [set, length] : {std::pair<std::string_view, int>{"", 5}, {Alphabet, 0}, {Alphabet, -3}}) {
    LogCapture log;
    EXPECT_EQ(CdkManager::GenerateRandomString(set, length), "");
    EXPECT_TRUE(log.Has(LogLevel::Error, "无效的参数：字符集不能为空，长度必须大于0"));
  }
}

TEST_F(CdkRoundTripTest, SignIsSha1OfTimestampNonceAndClientIdInLowerHex) {
  // The hashed text is the plain join "1700000000" + "AbC12" + client id, without separators. A
  // fixed digest catches a change that client and service code might make together, which
  // comparing the two with each other would miss.
  EXPECT_EQ(CdkManager::GetSign(1700000000, "AbC12", "abcdefghij012345678"), "3a0893aaae86395b76aa8f78207008f813ec0439");
  EXPECT_NE(CdkManager::GetSign(1700000001, "AbC12", "abcdefghij012345678"),
            CdkManager::GetSign(1700000000, "AbC12", "abcdefghij012345678"));
}

TEST_F(CdkRoundTripTest, BodyIsCompactWithMembersInOrderAndStaysJsonForAnyCode) {
  meowt::CdkRequestBody body{ClientId, "a\"b\\c", "open", "AbC12", 1700000000, "00ff"};
  // Compared as raw text because a parsed nlohmann::json object sorts its keys, which would hide
  // both the member order and stray spaces. The code a"b\c must come out as a\"b\\c.
  EXPECT_EQ(CdkManager::BuildBody(body),
            R"({"client_id":"meowtclient0000001","gift_code":"a\"b\\c","character_id":"open","nonce_str":"AbC12",)"
            R"("timestamp":1700000000,"sign":"00ff"})");
  // JSON forbids raw control characters inside strings, so parse would throw if the tab or \x01
  // were written unescaped. The surrounding spaces check that the code is not trimmed.
  for (const std::string code : {"猫咪礼包", " 有空格 ", "tab\there", "\x01"}) {
    body.gift_code = code;
    const nlohmann::json parsed = nlohmann::json::parse(CdkManager::BuildBody(body));
    EXPECT_EQ(parsed["gift_code"], code) << "untrimmed and unchanged";
  }
}

// What each redemption must do, from a fresh store.
struct RoundTrip {
  const char* name;
  std::vector<std::string> codes;  // redeemed in order; the last one is checked
  // Speaks of the last code only; an earlier one in the list may have succeeded.
  bool succeeds;
  long status;                     // of the last failure (0: not checked)
  std::array<int, 4> propsGained;  // clear, shuffle, grab, flip
  std::string decoration;          // owned and marked new afterwards ("" none)
  std::string panel;               // the last panel opened ("" none)
  // Size of the list handed to the prop dialog, and 0 when the last panel was a different one or
  // none opened.
  std::size_t propDialogEntries;
  std::string toast;  // the last toast ("" none)
};

TEST_F(CdkRoundTripTest, RedemptionsAgainstTheService) {
  // In "used" the first PROPS3 pays 3, 2 and 1 props and the second is refused with 409, so gains
  // and panel are still those of the first. In "mixed" the decoration comes first, so the props
  // gained stay at zero and the reward dialog opens instead of the prop dialog.
  const std::vector<RoundTrip> cases = {
      {"props", {"PROPS3"}, true, 0, {3, 2, 1, 0}, "", Framework::UIPath::GetPropDialog, 3, ""},
      {"decoration", {"HOUSE"}, true, 0, {0, 0, 0, 0}, "4001", Framework::UIPath::GetRewardDialog, 0, ""},
      {"used", {"PROPS3", "PROPS3"}, false, 409, {3, 2, 1, 0}, "", Framework::UIPath::GetPropDialog, 3, ""},
      {"unknown", {"NO-SUCH-CODE"}, false, 404, {0, 0, 0, 0}, "", "", 0, ""},
      {"multi-use twice by one player", {"WELCOME", "WELCOME"}, false, 409, {0, 0, 0, 1}, "", Framework::UIPath::GetPropDialog, 1, ""},
      {"mixed: the first item's kind decides", {"MIXED"}, true, 0, {0, 0, 0, 0}, "5002", Framework::UIPath::GetRewardDialog, 0, ""},
      {"malformed names skipped", {"MALFORMED"}, true, 0, {0, 2, 0, 0}, "", Framework::UIPath::GetPropDialog, 1, ""},
      {"double quote", {"QUOTE\"1"}, true, 0, {0, 0, 2, 0}, "", Framework::UIPath::GetPropDialog, 1, ""},
      {"Chinese", {"猫咪礼包"}, true, 0, {1, 0, 0, 0}, "", Framework::UIPath::GetPropDialog, 1, ""},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    // Wiping the store is not enough by itself: counts cached during the previous case would
    // survive it, so the caches are forgotten as well.
    m_Prefs.Store().DeleteAll();
    ForgetCaches();
    m_Panels.clear();
    m_Toasts.clear();
    ClearRedemptions();
    // Gains are measured as differences, so a starting stock given to a new player does not
    // disturb the expected numbers.
    const std::array<int, 4> before = Props();
    Outcome last;
    LogCapture log;
    for (const std::string& code : c.codes) last = Redeem(code);
    // The conditional covers the whole "or": one redemption is expected if the last code succeeded
    // or if there were two codes. "used" fails at the end but its first attempt was recorded,
    // giving 1, while "unknown" gives 0. Both two-code cases repeat the same code, so looking up
    // the front one is enough.
    EXPECT_EQ(Redemptions(c.codes.front()), c.succeeds || c.codes.size() > 1 ? 1 : 0);
    EXPECT_EQ(last.succeeded, c.succeeds) << last.text;
    if (c.status != 0) {
      EXPECT_TRUE(log.Contains("状态码:" + std::to_string(c.status))) << last.text;
    }
    ForgetCaches();  // the counts below come back from the store
    const std::array<int, 4> after = Props();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i] - before[i], c.propsGained[i]) << "prop " << i;
    if (!c.decoration.empty()) {
      // The first digit of a decoration id is its type: "4001" gives 4 and "5002" gives 5, which
      // picks the owned list to search.
      const auto& owned = meowt::DecorateDataModule::GetOwnedLists(static_cast<Table::DecorateTypeEnum>(c.decoration[0] - '0'));
      EXPECT_NE(std::find(owned.begin(), owned.end(), c.decoration), owned.end()) << "owned";
      const auto& marked = meowt::RedPointDataModule::DecorateIds();
      EXPECT_NE(std::find(marked.begin(), marked.end(), c.decoration), marked.end()) << "marked new";
      ASSERT_FALSE(m_Panels.empty());
      EXPECT_EQ(std::any_cast<std::string>(m_Panels.back().second.at(0)), c.decoration);
    }
    EXPECT_EQ(m_Panels.empty() ? std::string() : m_Panels.back().first, c.panel);
    EXPECT_EQ(PropDialogList().size(), c.propDialogEntries);
    EXPECT_EQ(m_Toasts.empty() ? std::string() : m_Toasts.back(), c.toast);
  }
}

// A one-route HTTPS server on the gift-code path whose answers the test writes.
class ScriptedService {
public:
  // The handler runs on a server thread, so whatever it captures by reference must be declared
  // before the service and guarded or atomic if the test touches it meanwhile. EXPECT is used
  // because a fatal assertion returns from its function, which a constructor does not allow.
  ScriptedService(const meowt::devserver::TestCertificates& certs, meowt::devserver::DevServer::Handler handler) {
    m_Server.Post(GiftCodeService::Path, std::move(handler));
    std::string error;
    EXPECT_TRUE(m_Server.Start(certs.certFile, certs.keyFile, 0, "127.0.0.1", &error)) << error;
  }
  // Clients first: closing their kept-alive connections lets the server stop at once.
  ~ScriptedService() { engine::HttpClient::Shared().Shutdown(); }
  meowt::devserver::DevServer& Server() { return m_Server; }

private:
  // Members are destroyed after the destructor body, so the shared client is already shut down
  // when this server goes. Tests that make one service after another rely on the client working
  // again for the next request.
  meowt::devserver::DevServer m_Server;
};

TEST_F(CdkRoundTripTest, HostileAnswersGrantNothingAndSayTheCodeGaveNothing) {
  // 70 * 1024 = 71,680 spaces push the body past 65,536 bytes, yet it stays valid JSON with a
  // valid prop. Only the size can be the reason that nothing is granted.
  const std::string huge = R"({"Content":[)" + std::string(70 * 1024, ' ') + R"({"Name":"1_1001","Number":9}]})";
  // These bodies arrive with status 200 and a JSON content type, so the request itself succeeds
  // and it is GrantAnswer that has to turn them down.
  const std::vector<std::pair<const char*, std::string>> answers = {
      {"over 64 KiB", huge},
      {"not JSON", "<html>oops</html>"},
      {"cut off", R"({"Content":[{"Name":"1_1001",)"},
      {"null", "null"},
      {"an array", R"([{"Name":"1_1001","Number":1}])"},
      {"Content not a list", R"({"Content":"1_1001"})"},
      {"wrong member types", R"({"Content":[{"Name":1001,"Number":"9"},{"Name":"1_1001","Number":"9"}]})"},
      {"negative amount", R"({"Content":[{"Name":"1_1001","Number":-5}]})"},
      // The first item's kind decides: valid items after an unknown kind are not granted.
      {"unknown kind first", R"({"Content":[{"Name":"3_1001","Number":1},{"Name":"1_1001","Number":2},{"Name":"2_4001","Number":1}]})"},
      {"decoration without a row", R"({"Content":[{"Name":"2_9999","Number":1}]})"},
      {"prop without an id", R"({"Content":[{"Name":"1_","Number":1}]})"},
      {"empty list", R"({"Content":[]})"},
  };
  for (const auto& [name, answer] : answers) {
    SCOPED_TRACE(name);
    m_Panels.clear();
    m_Toasts.clear();
    ScriptedService service(
        m_Certs, [text = answer](const httplib::Request&, httplib::Response& res) { res.set_content(text, "application/json"); });
    // Each service listens on a fresh port, so the configuration must be pointed at it again in
    // every round.
    UseService(service.Server().Url(""));
    const std::array<int, 4> before = Props();
    const Outcome outcome = Redeem("ANY");
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(Props(), before);
    EXPECT_TRUE(m_Panels.empty()) << "no reward dialog";
    // One toast per answer, not per bad item: "wrong member types" holds two unusable entries and
    // still gives a single message.
    ASSERT_EQ(m_Toasts.size(), 1u);
    EXPECT_EQ(m_Toasts[0], ItemDataModule::NothingGrantedText);
  }
}

TEST_F(CdkRoundTripTest, OnlyAJsonAnswerGrantsAndFailuresSayWhetherTheServiceAnswered) {
  // The same valid reward is sent in every case, so status and content type alone decide the
  // outcome.
  const std::string reward = R"({"Content":[{"Name":"1_1001","Number":2}]})";
  struct Case {
    const char* name;
    int status;
    std::string type;
    bool succeeds;
    CdkManager::Failure failure;
  };
  // The media type is matched without regard to case or parameters, but as a whole:
  // "application/jsonp" must fail although it starts with "application/json". A 200 page that is
  // not JSON counts as Unreachable, because it says nothing about the code. The {} in the
  // succeeding rows is a filler that is not compared.
  const std::vector<Case> cases = {
      {"json", 200, "application/json", true, {}},
      {"json with charset, upper case", 200, "Application/JSON; charset=utf-8", true, {}},
      {"html", 200, "text/html", false, CdkManager::Failure::Unreachable},
      {"plain text", 200, "text/plain", false, CdkManager::Failure::Unreachable},
      {"json look-alike", 200, "application/jsonp", false, CdkManager::Failure::Unreachable},
      {"refused code", 409, "application/json", false, CdkManager::Failure::Refused},
      {"server error", 503, "text/html", false, CdkManager::Failure::Unreachable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedService service(m_Certs, [&](const httplib::Request&, httplib::Response& res) {
      res.status = c.status;
      res.set_content(reward, c.type);
    });
    UseService(service.Server().Url(""));
    const Outcome outcome = Submit("ANY");
    EXPECT_EQ(outcome.succeeded, c.succeeds) << outcome.text;
    if (!c.succeeds) {
      EXPECT_EQ(outcome.failure, c.failure);
    }
  }
}

TEST_F(CdkRoundTripTest, RequestIsAJsonPostWithAFreshNonceAndSignEachTime) {
  // The handler writes the list on a server thread and the test reads it, hence the lock on both
  // sides. Mutex and list are declared before the service so that they outlive its handler.
  std::mutex mutex;
  std::vector<std::pair<std::string, std::string>> received;  // content type, body
  ScriptedService service(m_Certs, [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex);
    received.emplace_back(req.get_header_value("Content-Type"), req.body);
    res.set_content(R"({"Content":[]})", "application/json");
  });
  UseService(service.Server().Url(""));
  ASSERT_TRUE(Submit("ABC").succeeded);
  ASSERT_TRUE(Submit("ABC").succeeded);
  std::lock_guard lock(mutex);
  ASSERT_EQ(received.size(), 2u);
  std::set<std::string> nonces, signs;
  for (const auto& [type, text] : received) {
    EXPECT_EQ(type, "application/json");
    const nlohmann::json body = nlohmann::json::parse(text);
    std::vector<std::string> keys;
    for (const auto& item : body.items()) keys.push_back(item.key());
    EXPECT_EQ(text.find(' '), std::string::npos) << text;
    // rfind with start position 0 can match only at the beginning, so this is a "starts with"
    // check.
    EXPECT_EQ(text.rfind(R"({"client_id":)", 0), 0u) << text;
    // Order is checked by position in the raw text, since the parsed object no longer has it.
    EXPECT_LT(text.find("\"gift_code\""), text.find("\"character_id\""));
    EXPECT_LT(text.find("\"character_id\""), text.find("\"nonce_str\""));
    EXPECT_LT(text.find("\"nonce_str\""), text.find("\"timestamp\""));
    EXPECT_LT(text.find("\"timestamp\""), text.find("\"sign\""));
    EXPECT_EQ(body["client_id"], ClientId);
    EXPECT_EQ(body["character_id"], "open-id-1");
    const std::string sign = body["sign"];
    // The sign is recomputed from the received timestamp and nonce, once with the service's hash
    // and once with the client's GetSign, so the two implementations are held to the same formula.
    EXPECT_EQ(sign, GiftCodeService::Sha1Hex(std::to_string(body["timestamp"].get<std::int64_t>()) + body["nonce_str"].get<std::string>() +
                                             ClientId));
    EXPECT_EQ(sign, CdkManager::GetSign(body["timestamp"], body["nonce_str"], ClientId)) << "covers neither code nor open id";
    nonces.insert(body["nonce_str"].get<std::string>());
    signs.insert(sign);
  }
  EXPECT_EQ(nonces.size(), 2u);
  // Both requests carry the same code and may fall in the same second, so the nonce alone has to
  // make the signatures differ.
  EXPECT_EQ(signs.size(), 2u);
}

TEST_F(CdkRoundTripTest, AServerThatNeverAnswersTimesOut) {
  std::atomic<bool> release{false};
  ScriptedService service(m_Certs, [&](const httplib::Request&, httplib::Response& res) {
    // Holds the answer back for at most 1000 * 10 ms = 10 s, far beyond the client's timeout of
    // one second, and ends early once the test sets release.
    for (int i = 0; i < 1000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    res.set_content(R"({"Content":[{"Name":"1_1001","Number":1}]})", "application/json");
  });
  UseService(service.Server().Url(""), 1);
  LogCapture log;
  // The pump may wait 4 s for a request that gives up after 1 s, so the outcome seen is the
  // client's own timeout and not the end of the wait.
  const Outcome outcome = Submit("SLOW", 4.0);
  // Frees the handler thread; otherwise stopping the server could wait for the rest of its 10 s.
  release = true;
  EXPECT_TRUE(outcome.done);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.text, "");
  EXPECT_TRUE(log.Contains("timed out")) << "the failure kind is logged";
  // Status 0 stands for no HTTP answer at all.
  EXPECT_TRUE(log.Contains("状态码:0"));
}

TEST_F(CdkRoundTripTest, OnlyHttpsAndNoRedirectToHttp) {
  // Names the gift server's real port with the plain scheme, so the redirect target differs from
  // the HTTPS service in its scheme.
  const std::string plain = "http://127.0.0.1:" + std::to_string(m_GiftServer.Port());
  ScriptedService redirecting(m_Certs, [plain](const httplib::Request&, httplib::Response& res) {
    // By the HTTP standard a 307 repeats the POST with its body, so following it would send the
    // whole signed request to the new address.
    res.status = 307;
    res.set_header("Location", plain + GiftCodeService::Path);
  });
  UseService(redirecting.Server().Url(""));
  LogCapture log;
  Outcome outcome = Submit("PROPS3");
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_TRUE(log.Contains("redirect not followed (HTTP 307)"));
  // Asks m_Gifts directly and not Redemptions(), because the redirect points at the in-process
  // server even when an external service is configured.
  EXPECT_EQ(m_Gifts.Redemptions("PROPS3"), 0);

  // Nor to another HTTPS host: a 307 or 308 would carry the code and the signature along.
  for (const int status : {307, 308}) {
    SCOPED_TRACE(status);
    const std::string target = m_GiftServer.Url("") + GiftCodeService::Path;
    ScriptedService elsewhere(m_Certs, [target, status](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_header("Location", target);
    });
    UseService(elsewhere.Server().Url(""));
    outcome = Submit("PROPS3");
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.failure, CdkManager::Failure::Unreachable);
    EXPECT_EQ(m_Gifts.Redemptions("PROPS3"), 0) << "the code never reached the other host";
  }

  // A plain scheme, an empty address and an upper-case scheme are all turned down before sending.
  // The last one shows that the scheme has to be written in lower case.
  for (const std::string& url : {plain, std::string(), std::string("HTTPS://127.0.0.1:1")}) {
    UseService(url);
    const std::uint64_t sent = engine::HttpClient::Shared().GetSentCount();
    // The callback captures this local by reference, which works because it is called before
    // SubmitCdk returns. The count also shows that failure is reported once and not twice.
    int fails = 0;
    CdkManager::Instance().SubmitCdk(
        "PROPS3", [](const std::string&) {},
        [&](const std::string&, CdkManager::Failure why) {
          EXPECT_EQ(why, CdkManager::Failure::Unreachable);
          ++fails;
        });
    EXPECT_EQ(fails, 1) << "'" << url << "' fails before any frame";
    EXPECT_EQ(engine::HttpClient::Shared().GetSentCount(), sent);
  }
  EXPECT_EQ(m_Gifts.Redemptions("PROPS3"), 0);
}

// The service's own checks, answered without a network.
TEST_F(CdkRoundTripTest, ServiceChecksClientTimestampAndSign) {
  const std::int64_t now = 1'800'000'000;
  // A fixed clock makes the edges of the accepted time window exact to the second.
  m_Gifts.SetClock([now] { return now; });
  auto body = [](std::int64_t ts, const std::string& client, const std::string& sign) {
    nlohmann::json j{{"client_id", client},  {"gift_code", "WELCOME"}, {"character_id", "p"},
                     {"nonce_str", "AbC12"}, {"timestamp", ts},        {"sign", sign}};
    return j.dump();
  };
  // The nonce is written out here and in the body helper; if the two differ, every row meant to be
  // valid turns into a 401.
  auto signOf = [](std::int64_t ts, const std::string& client) { return GiftCodeService::Sha1Hex(std::to_string(ts) + "AbC12" + client); };
  struct Case {
    const char* name;
    std::string body;
    int status;
  };
  // The order of the rows matters: "good" spends WELCOME for player "p", so a later 409 means that
  // all earlier checks passed. That is how now - 300 is seen to be accepted, while now - 301 and
  // now + 301 give 401. The last row has an unknown client too, yet expects 400, so the shape of
  // the body is checked before the client.
  const std::vector<Case> cases = {
      {"good", body(now, ClientId, signOf(now, ClientId)), 200},
      {"used again", body(now, ClientId, signOf(now, ClientId)), 409},
      {"other client", body(now, "otherclient0000001", signOf(now, "otherclient0000001")), 401},
      {"5 min early is fine but used", body(now - 300, ClientId, signOf(now - 300, ClientId)), 409},
      {"too old", body(now - 301, ClientId, signOf(now - 301, ClientId)), 401},
      {"too new", body(now + 301, ClientId, signOf(now + 301, ClientId)), 401},
      {"wrong sign", body(now, ClientId, signOf(now + 1, ClientId)), 401},
      {"upper-case sign", body(now, ClientId, "A" + signOf(now, ClientId).substr(1)), 401},
      {"not JSON", "{", 400},
      {"timestamp as text", R"({"client_id":"x","gift_code":"a","character_id":"p","nonce_str":"n","timestamp":"1","sign":"s"})", 400},
  };
  for (const Case& c : cases) {
    httplib::Request req;
    req.method = "POST";
    req.body = c.body;
    req.set_header("Content-Type", "application/json");
    httplib::Response res;
    m_Gifts.Handle(req, res);
    EXPECT_EQ(res.status, c.status) << c.name << ": " << res.body;
    if (c.status != 200) {
      EXPECT_LT(res.body.size(), 64u) << "a short text";
    }
  }
  // The sign covers timestamp, nonce and client id but not the code, so this request is validly
  // signed and gets as far as the code lookup.
  nlohmann::json injection{{"client_id", ClientId}, {"gift_code", "x' OR '1'='1"},  {"character_id", "p"}, {"nonce_str", "AbC12"},
                           {"timestamp", now},      {"sign", signOf(now, ClientId)}};
  httplib::Request req;
  req.body = injection.dump();
  req.set_header("Content-Type", "application/json");
  httplib::Response res;
  m_Gifts.Handle(req, res);
  EXPECT_EQ(res.status, 404) << "the code is a bound parameter, not SQL";
}

// The dialog's texts shown in toasts, newest last.
std::vector<std::string> ToastTexts() {
  std::vector<std::string> texts;
  for (const auto& toast : Framework::UIManager::Instance()->GetMessages()) {
    // A toast whose object is already gone is skipped, so the result can be empty; callers check
    // that before taking the last text.
    if (const auto* object = toast.Get() ? toast->GetGameObject() : nullptr) {
      for (const engine::Label* label : object->GetComponentsInChildren<engine::Label>(true)) texts.push_back(label->GetText());
    }
  }
  return texts;
}

TEST_F(CdkRoundTripTest, DialogRedeemsALinkedCodeAtOnceAndToastsEmptyAndWrongCodes) {
  meowt::RegisterGameComponents(true);
  ASSERT_NE(engine::Assets::Instantiate("Assets/UI/UIManager.prefab"), nullptr);
  Framework::UIManager& ui = *Framework::UIManager::Instance();

  // From a deep link: filled in and sent without a tap; a grant closes the dialog.
  auto* dialog = dynamic_cast<meowt::CdkDialog*>(ui.ShowUI(Framework::UIPath::CdkDialog, {std::string("PROPS3")}));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->m_InputCdk->GetText(), "PROPS3");
  EXPECT_FALSE(dialog->m_BtnClose->GetButton()->GetInteractable()) << "the close button waits 0.5 s";
  EXPECT_FALSE(dialog->m_Continue->IsActiveSelf());
  // Read before pumping: the request is already on its way, but its grant is applied only while
  // frames run.
  const int clear = meowt::CombatDataModule::ClearCount();
  ASSERT_TRUE(PumpUntil([&] { return ui.GetUI(Framework::UIPath::CdkDialog) == nullptr; }));
  EXPECT_EQ(meowt::CombatDataModule::ClearCount(), clear + 3);
  EXPECT_EQ(PropDialogList().size(), 3u);

  // Typed: empty, then a used code.
  dialog = dynamic_cast<meowt::CdkDialog*>(ui.ShowUI(Framework::UIPath::CdkDialog));
  ASSERT_NE(dialog, nullptr);
  Step(40);  // past the close button's guard
  EXPECT_TRUE(dialog->m_BtnClose->GetButton()->GetInteractable());
  EXPECT_TRUE(dialog->m_Continue->IsActiveSelf());
  dialog->OnClickBtn();
  ASSERT_FALSE(ToastTexts().empty());
  EXPECT_EQ(ToastTexts().back(), meowt::CdkDialog::EmptyCodeText);
  // PROPS3 was spent by the deep-link part above under the same open id, so the service now
  // refuses it.
  dialog->m_InputCdk->SetText("PROPS3");
  dialog->OnClickBtn();
  EXPECT_FALSE(dialog->m_BtnClick->GetButton()->GetInteractable()) << "locked until the outcome";
  // The button becoming usable again is the sign that the outcome arrived. The raw dialog pointer
  // stays valid meanwhile because a refusal does not close the dialog.
  ASSERT_TRUE(PumpUntil([&] { return dialog->m_BtnClick->GetButton()->GetInteractable(); }));
  EXPECT_EQ(ToastTexts().back(), meowt::CdkDialog::WrongCodeText);
  EXPECT_NE(ui.GetUI(Framework::UIPath::CdkDialog), nullptr) << "a refused code keeps the dialog open";
  ui.CloseUI(Framework::UIPath::CdkDialog);
  Step(30);
}

TEST_F(CdkRoundTripTest, DialogStaysUsableWhenTheServiceCannotBeReached) {
  meowt::RegisterGameComponents(true);
  ASSERT_NE(engine::Assets::Instantiate("Assets/UI/UIManager.prefab"), nullptr);
  Framework::UIManager& ui = *Framework::UIManager::Instance();
  UseService("");  // the shipped configuration: no service address
  auto* dialog = dynamic_cast<meowt::CdkDialog*>(ui.ShowUI(Framework::UIPath::CdkDialog));
  ASSERT_NE(dialog, nullptr);
  Step(40);
  // Pressed twice to show that the first failure leaves neither the button locked nor the dialog
  // stuck waiting for an outcome.
  for (int press = 0; press < 2; ++press) {
    SCOPED_TRACE(press);
    dialog->m_InputCdk->SetText("PROPS3");
    dialog->OnClickBtn();
    EXPECT_TRUE(dialog->m_BtnClick->GetButton()->GetInteractable()) << "the failure came inside the submit";
    ASSERT_FALSE(ToastTexts().empty());
    EXPECT_EQ(ToastTexts().back(), meowt::CdkDialog::UnreachableText) << "not that the code is wrong";
  }
  // An empty input is reported as such even without a service address, so that check comes before
  // any attempt to submit.
  dialog->m_InputCdk->SetText("");
  dialog->OnClickBtn();
  EXPECT_EQ(ToastTexts().back(), meowt::CdkDialog::EmptyCodeText);
  // Escape (the back key) closes it as its close button would.
  engine::InputEvent key;
  key.type = engine::InputEvent::Type::KeyDown;
  key.key = engine::KeyEscape;
  engine::InputQueue::Push(key);
  Step();
  ASSERT_TRUE(PumpUntil([&] { return ui.GetUI(Framework::UIPath::CdkDialog) == nullptr; }));
  Step(30);
}

TEST_F(CdkRoundTripTest, AnAnswerAfterTheDialogClosedIsStillGranted) {
  meowt::RegisterGameComponents(true);
  ASSERT_NE(engine::Assets::Instantiate("Assets/UI/UIManager.prefab"), nullptr);
  Framework::UIManager& ui = *Framework::UIManager::Instance();
  // The service answers only once the dialog is gone.
  std::atomic<bool> release{false};
  // Counts answered requests, to show that closing the dialog did not make the client send the
  // code a second time.
  std::atomic<int> spent{0};
  ScriptedService service(m_Certs, [&](const httplib::Request&, httplib::Response& res) {
    // Waits up to 500 * 10 ms = 5 s. The limit lets the handler finish even when a failed
    // assertion leaves the test before release is set.
    for (int i = 0; i < 500 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ++spent;
    res.set_content(R"({"Content":[{"Name":"1_1001","Number":3}]})", "application/json");
  });
  UseService(service.Server().Url(""));
  const int clear = meowt::CombatDataModule::ClearCount();
  // The reference turns false once the dialog is destroyed, which a raw pointer could not show.
  engine::Ref<Framework::UIBase> dialog(ui.ShowUI(Framework::UIPath::CdkDialog, {std::string("CODE")}));
  ASSERT_TRUE(dialog);
  ui.CloseUI(Framework::UIPath::CdkDialog);
  ASSERT_TRUE(PumpUntil([&] { return !dialog; })) << "the dialog is destroyed before the answer";
  release = true;
  ASSERT_TRUE(PumpUntil([&] { return !PropDialogList().empty(); }));
  EXPECT_EQ(spent.load(), 1);
  EXPECT_EQ(meowt::CombatDataModule::ClearCount(), clear + 3) << "the spent code paid";
  EXPECT_EQ(PropDialogList().size(), 1u);
}

TEST_F(CdkRoundTripTest, AnAmountThatWouldOverflowTheCountIsSkipped) {
  ASSERT_TRUE(m_Gifts.AddCode("HUGE", R"([{"Name":"1_1001","Number":2147483647},{"Name":"1_1002","Number":1}])", 0));
  // Sets the count to exactly 1 whatever it was: from 4 it adds -3. Adding 2147483647 to 1 would
  // then pass the largest 32-bit int.
  meowt::CombatDataModule::AddProp(PropTypeEnum::Clear, 1 - meowt::CombatDataModule::ClearCount());
  const int shuffle = meowt::CombatDataModule::ShuffleCount();
  LogCapture log;
  ASSERT_TRUE(Redeem("HUGE").succeeded);
  EXPECT_EQ(meowt::CombatDataModule::ClearCount(), 1) << "not wrapped";
  // Only the oversized entry is dropped; the item after it is still paid, and it is the single
  // entry in the dialog's list.
  EXPECT_EQ(meowt::CombatDataModule::ShuffleCount(), shuffle + 1);
  EXPECT_EQ(PropDialogList().size(), 1u);
  EXPECT_TRUE(log.Contains("兑换奖励的道具数量过大，已跳过：1_1001"));
}

}  // namespace

namespace {

// A multi-use code pays each player once; a single-use code pays its first player only.
TEST_F(CdkRoundTripTest, MultiUseCodesPayEachPlayerOnceSingleUseCodesOnlyTheFirst) {
  // Matters for an external service, whose database keeps redemptions from earlier runs; the
  // in-process service is new for each test.
  ClearRedemptions();
  struct Redemption {
    const char* player;
    const char* code;
    bool succeeds;
  };
  const Redemption steps[] = {
      {"open-id-1", "WELCOME", true}, {"open-id-2", "WELCOME", true}, {"open-id-1", "WELCOME", false},
      {"open-id-1", "HOUSE", true},   {"open-id-2", "HOUSE", false},
  };
  for (const Redemption& s : steps) {
    SCOPED_TRACE(std::string(s.player) + " " + s.code);
    // The provider stays installed after this statement, so the lambda owns a copy of the player's
    // id.
    CdkManager::SetOpenIdProvider([player = std::string(s.player)] { return player; });
    // Submit is enough here: the test is about what the service records, so no reward is granted
    // on the client.
    EXPECT_EQ(Submit(s.code).succeeded, s.succeeds);
  }
  // Three WELCOME attempts leave two records, one per player, and two HOUSE attempts leave one, so
  // refused attempts are not recorded.
  EXPECT_EQ(Redemptions("WELCOME"), 2);
  EXPECT_EQ(Redemptions("HOUSE"), 1);
}

}  // namespace
