/*
 * Drives the gift-code service against a real PostgreSQL database, from the request body to the
 * rows it leaves. Body builds a signed request, Post hands it straight to Service::RedeemGiftCode,
 * and Count reads the tables through a connection of its own, so a test can compare the answer
 * with what was stored. One test goes through an HTTPS server instead, and several use Admin to
 * change codes or documents. The GiftCodeAdminTest cases need no database.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "devserver/TestCertificates.h"
#include "server/Admin.h"
#include "server/Migrations.h"
#include "server/Pg.h"
#include "server/PgTestDb.h"
#include "server/Service.h"

namespace {

using meowt::server::Answer;
using meowt::server::PgConnection;
using meowt::server::PgPool;
using meowt::server::Service;
using meowt::server::test::PgTestDb;

constexpr const char* ClientId = "meowtclient0000001";
constexpr std::int64_t Now = 1'800'000'000;

// The sign covers the time, nonce and client id but not the code or player. Two requests that
// differ only in the code therefore carry the same sign, so when the retry test swaps the code,
// its 401 cannot come from a wrong sign.
std::string Body(const std::string& code, const std::string& player, const std::string& nonce, std::int64_t ts = Now,
                 const std::string& client = ClientId) {
  const std::string sign = meowt::server::Sha1Hex(std::to_string(ts) + nonce + client);
  return nlohmann::json{{"client_id", client}, {"gift_code", code}, {"character_id", player},
                        {"nonce_str", nonce},  {"timestamp", ts},   {"sign", sign}}
      .dump();
}

// The service on a fresh database with the clock fixed at Now and a few codes.
class GiftCodeServiceTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Skips or fails by returning from SetUp; googletest then leaves out the test body, so no test
    // meets a null m_Service.
    MEOWT_REQUIRE_PG(m_Db);
    m_Pool = std::make_unique<PgPool>(m_Db.Conninfo(), 40);
    m_Service = std::make_unique<Service>(ClientId, *m_Pool);
    m_Service->SetClock([] { return Now; });
    m_Conn = std::make_unique<PgConnection>(m_Db.Conninfo());
    meowt::server::Admin admin(*m_Conn, "test");
    std::string error;
    // A row is code, content, maximum uses, expiry, revoked flag and batch. A maximum of 1 allows
    // one redemption in total; 0 sets no total, though each player is still paid only once.
    ASSERT_TRUE(admin.AddCodes({{"SINGLE", R"([{"Name":"1_1001","Number":3}])", 1, "", false, "t"},
                                {"MULTI", R"([{"Name":"1_1004","Number":1}])", 0, "", false, "t"},
                                {"OLD", R"([{"Name":"1_1004","Number":1}])", 0, "2001-01-01T00:00:00Z", false, "t"},
                                {R"(QUOTE"1)", R"([{"Name":"1_1003","Number":2}])", 0, "", false, "t"},
                                {"猫咪礼包", R"([{"Name":"1_1001","Number":1}])", 0, "", false, "t"}},
                               "create-code", &error))
        << error;
  }
  Answer Post(const std::string& body, const std::string& type = "application/json") { return m_Service->RedeemGiftCode(type, body); }
  long long Count(const std::string& sql) { return m_Conn->ExecScript(sql).Int(0, 0); }
  // Zero means that a request left neither a payment nor a used nonce.
  long long Writes() { return Count("SELECT (SELECT count(*) FROM redemptions) + (SELECT count(*) FROM request_nonces)"); }

  // Members are destroyed in reverse order, so the connection, the service and the pool are gone
  // before m_Db drops the database.
  PgTestDb m_Db;
  std::unique_ptr<PgPool> m_Pool;
  std::unique_ptr<Service> m_Service;
  std::unique_ptr<PgConnection> m_Conn;
};

TEST_F(GiftCodeServiceTest, BadRequestsAreRefusedAndWriteNothing) {
  const std::string good = Body("SINGLE", "p", "AbC12");
  nlohmann::json wrongType = nlohmann::json::parse(good);
  wrongType["character_id"] = 12;
  nlohmann::json noSign = nlohmann::json::parse(good);
  noSign.erase("sign");
  nlohmann::json wrongSign = nlohmann::json::parse(good);
  wrongSign["sign"] = std::string(40, '0');
  struct Case {
    const char* name;
    std::string body;
    std::string type;
    int status;
  };
  // The statuses tell the checks apart: 400 for a malformed body, 415 for the content type, 401
  // for client, time or sign, 404 for an unknown code and 410 for an expired one. The 404 cases
  // share one player, nonce and time, so a refusal that used up the nonce could turn the next 404
  // into a 401.
  const std::vector<Case> cases = {
      {"not JSON", "{\"client_id\":", "application/json", 400},
      {"an array", "[1,2]", "application/json", 400},
      {"wrong member type", wrongType.dump(), "application/json", 400},
      {"no sign", noSign.dump(), "application/json", 400},
      {"timestamp as text", R"({"client_id":"x","gift_code":"a","character_id":"p","nonce_str":"n","timestamp":"1","sign":"s"})",
       "application/json", 400},
      {"oversized member", Body(std::string(300, 'A'), "p", "AbC12"), "application/json", 400},
      {"not declared JSON", good, "text/plain", 415},
      {"unknown client", Body("SINGLE", "p", "AbC12", Now, "otherclient0000001"), "application/json", 401},
      {"stale", Body("SINGLE", "p", "AbC12", Now - 301), "application/json", 401},
      {"from the future", Body("SINGLE", "p", "AbC12", Now + 301), "application/json", 401},
      {"wrong sign", wrongSign.dump(), "application/json", 401},
      {"unknown code", Body("NOPE", "p", "AbC12"), "application/json", 404},
      {"quotes and SQL", Body("x' OR '1'='1\"", "p", "AbC12"), "application/json", 404},
      {"newline", Body("SIN\nGLE", "p", "AbC12"), "application/json", 404},
      {"Chinese, unknown", Body("礼包", "p", "AbC12"), "application/json", 404},
      {"expired", Body("OLD", "p", "AbC12"), "application/json", 410},
  };
  for (const Case& c : cases) {
    const Answer a = Post(c.body, c.type);
    EXPECT_EQ(a.status, c.status) << c.name << ": " << a.body;
    // One code is 300 characters long, so an answer that quoted it would break this bound.
    EXPECT_LT(a.body.size(), 64u) << c.name;
  }
  EXPECT_EQ(Writes(), 0) << "no refusal leaves a row behind";
}

// Over HTTPS: the body limit, the routes, and the answers as the game receives them.
TEST_F(GiftCodeServiceTest, OverHttpsABodyOverTheLimitIsRefusedUnread) {
  std::string error;
  const auto certs = meowt::devserver::MakeTestCertificates(::testing::TempDir() + "/server-tls-" + m_Db.Name(), &error);
  ASSERT_TRUE(certs) << error;
  httplib::SSLServer server(certs->certFile.c_str(), certs->keyFile.c_str());
  m_Service->Install(server);
  // Binding first makes the port known before the thread starts; the wait below holds the client
  // back until the server is running.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  httplib::SSLClient client("127.0.0.1", port);
  client.set_ca_cert_path(certs->caFile.c_str());
  client.enable_server_certificate_verification(true);
  const std::string padded = Body("MULTI", std::string(200, 'p'), "AbC12");
  nlohmann::json huge = nlohmann::json::parse(padded);
  // The padding alone is MaxBodyBytes long, so the members around it push the body over the limit.
  huge["padding"] = std::string(Service::MaxBodyBytes, 'x');
  auto tooBig = client.Post(Service::GiftCodePath, huge.dump(), "application/json");
  // False when no answer arrived at all: the server must reply 413, not just drop the connection.
  ASSERT_TRUE(tooBig);
  EXPECT_EQ(tooBig->status, 413);
  auto fine = client.Post(Service::GiftCodePath, Body("MULTI", "p1", "AbC12"), "application/json");
  ASSERT_TRUE(fine);
  EXPECT_EQ(fine->status, 200);
  EXPECT_EQ(fine->get_header_value("Content-Type"), "application/json");
  auto health = client.Get("/healthz");
  auto ready = client.Get("/readyz");
  ASSERT_TRUE(health && ready);
  EXPECT_EQ(health->status, 200);
  EXPECT_EQ(ready->status, 200);
  // Ends listen_after_bind so that the join can return, before `server` goes out of scope under
  // the thread.
  server.stop();
  serving.join();
  EXPECT_EQ(Count("SELECT count(*) FROM redemptions"), 1) << "only the request within the limit";
}

// The steps build on each other: p1 spends SINGLE, which is then refused to p2 and p1 alike, while
// MULTI refuses only p1's second attempt. Each step has its own nonce, so a 409 comes from the
// code's uses and not from the handling of repeated requests.
TEST_F(GiftCodeServiceTest, CodesPayAsTheDevServerDoes) {
  struct Step {
    const char* code;
    const char* player;
    const char* nonce;
    int status;
    const char* body;
  };
  const Step steps[] = {
      {"SINGLE", "p1", "aaaaa", 200, R"({"Content":[{"Name":"1_1001","Number":3}]})"},
      {"SINGLE", "p2", "bbbbb", 409, "code already used"},
      {"SINGLE", "p1", "ccccc", 409, "code already used"},
      {"MULTI", "p1", "ddddd", 200, R"({"Content":[{"Name":"1_1004","Number":1}]})"},
      {"MULTI", "p2", "eeeee", 200, R"({"Content":[{"Name":"1_1004","Number":1}]})"},
      {"MULTI", "p1", "fffff", 409, "code already used"},
      {R"(QUOTE"1)", "p1", "ggggg", 200, R"({"Content":[{"Name":"1_1003","Number":2}]})"},
      {"猫咪礼包", "p1", "hhhhh", 200, R"({"Content":[{"Name":"1_1001","Number":1}]})"},
  };
  for (const Step& s : steps) {
    const Answer a = Post(Body(s.code, s.player, s.nonce));
    EXPECT_EQ(a.status, s.status) << s.code << " " << s.player;
    EXPECT_EQ(a.body, s.body) << s.code << " " << s.player;
  }
  EXPECT_EQ(Count("SELECT count(*) FROM redemptions WHERE code = 'SINGLE'"), 1);
  EXPECT_EQ(Count("SELECT count(*) FROM redemptions WHERE code = 'MULTI'"), 2);
}

// A revoked code answers 410 like an expired one, not 404 like an unknown one.
TEST_F(GiftCodeServiceTest, RevokedCodesPayNobody) {
  meowt::server::Admin admin(*m_Conn, "test");
  std::string error;
  ASSERT_TRUE(admin.Revoke("MULTI", &error)) << error;
  EXPECT_FALSE(admin.Revoke("NO-SUCH", &error));
  EXPECT_EQ(Post(Body("MULTI", "p1", "aaaaa")).status, 410);
  EXPECT_EQ(Count("SELECT count(*) FROM admin_log WHERE action = 'revoke' AND detail = 'MULTI'"), 1);
}

// Repeating player, code, nonce and time returns the first answer, where a new nonce would get
// 409. A client that lost the answer can thus send the same request again without being refused or
// paid twice.
TEST_F(GiftCodeServiceTest, ARetriedRequestGetsTheSameAnswerAndNoSecondGrant) {
  const std::string request = Body("MULTI", "p1", "AbC12");
  const Answer first = Post(request);
  ASSERT_EQ(first.status, 200);
  for (int i = 0; i < 3; ++i) {
    const Answer again = Post(request);
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.body, first.body);
  }
  EXPECT_EQ(Count("SELECT count(*) FROM redemptions"), 1);
  // The same nonce and time for another code is a replay, not a retry.
  EXPECT_EQ(Post(Body("SINGLE", "p1", "AbC12")).status, 401);
  EXPECT_EQ(Count("SELECT count(*) FROM redemptions"), 1);
  // Another player who happened to draw the same nonce is not affected.
  EXPECT_EQ(Post(Body("MULTI", "p2", "AbC12")).status, 200);
}

// Many players at once on one single-use code, and one player's request sent many times at
// once: one grant each time, decided by the database.
TEST_F(GiftCodeServiceTest, ConcurrentRequestsPayASingleUseCodeOnceAndARetryOnce) {
  constexpr int Players = 32;
  std::atomic<int> paid{0}, refused{0}, other{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < Players; ++i) {
    threads.emplace_back([&, i] {
      // Each thread has its own player and nonce (n10000 to n10031), so they compete only for the
      // single use: 1 is paid and 31 are refused. `other` catches any different status.
      const Answer a = Post(Body("SINGLE", "player" + std::to_string(i), "n" + std::to_string(10000 + i)));
      (a.status == 200 ? paid : a.status == 409 ? refused : other)++;
    });
  }
  for (auto& t : threads) t.join();
  // Joining a thread twice throws, so the finished ones must go before the vector is filled again.
  threads.clear();
  EXPECT_EQ(paid.load(), 1);
  EXPECT_EQ(refused.load(), Players - 1);
  EXPECT_EQ(other.load(), 0);

  const std::string retried = Body("MULTI", "p9", "ZZZZZ");
  // The set folds equal answers together, so a single element means that all 32 threads got the
  // same status and body. The mutex is needed because the threads insert into one set.
  std::set<std::string> answers;
  std::mutex mutex;
  for (int i = 0; i < Players; ++i) {
    threads.emplace_back([&] {
      const Answer a = Post(retried);
      std::lock_guard lock(mutex);
      answers.insert(std::to_string(a.status) + " " + a.body);
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(answers, (std::set<std::string>{R"(200 {"Content":[{"Name":"1_1004","Number":1}]})"}));
  EXPECT_EQ(Count("SELECT count(*) FROM redemptions WHERE code = 'MULTI'"), 1);
}

TEST_F(GiftCodeServiceTest, DocumentsAreServedByPathWithTheirType) {
  meowt::server::Admin admin(*m_Conn, "test");
  std::string error;
  // The explicit length of 11 keeps the zero bytes; from the literal alone the string would end
  // after 8 bytes.
  const std::string png("\x89PNG\r\n\x1a\n\0\0\xff", 11);
  ASSERT_TRUE(admin.PutDocument("/reserve/icon.png", "image/png", png, &error)) << error;
  ASSERT_TRUE(admin.PutDocument("/AppConfig.json", "application/json", R"({"is_open":true})", &error)) << error;
  const Answer icon = m_Service->Document("/reserve/icon.png");
  EXPECT_EQ(icon.status, 200);
  EXPECT_EQ(icon.body, png) << "bytes unchanged";
  EXPECT_EQ(icon.contentType, "image/png");
  EXPECT_EQ(m_Service->Document("/AppConfig.json").body, R"({"is_open":true})");
  EXPECT_EQ(m_Service->Document("/nothing' OR 1=1 --").status, 404);
  EXPECT_EQ(m_Service->Ready().status, 200);
}

// Eight threads with a connection each stand for processes starting together. PgTestDb has already
// migrated the database, so each call finds the schema current and must still return the latest
// version. A migration recorded twice would raise the row count.
TEST_F(GiftCodeServiceTest, MigrationsRunOnceWhenManyProcessesStartTogether) {
  std::vector<std::thread> threads;
  std::atomic<int> ok{0};
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&] {
      PgConnection db(m_Db.Conninfo());
      if (meowt::server::Migrate(db) == meowt::server::LatestSchemaVersion()) ++ok;
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(ok.load(), 8);
  EXPECT_EQ(Count("SELECT count(*) FROM schema_migrations"), meowt::server::LatestSchemaVersion());
}

TEST(GiftCodeAdminTest, RandomCodesUseTheAlphabetUniformly) {
  const std::string alphabet = "ABC";
  // 3000 codes of 10 characters are 30000 draws, so each of the three letters is expected 10000
  // times.
  const auto codes = meowt::server::RandomCodes(3000, 10, alphabet);
  ASSERT_EQ(codes.size(), 3000u);
  std::map<char, int> counts;
  for (const auto& code : codes) {
    ASSERT_EQ(code.size(), 10u);
    for (char c : code) counts[c]++;
  }
  ASSERT_EQ(counts.size(), 3u);
  for (const auto& [c, n] : counts) EXPECT_NEAR(n, 10000, 400) << c;     // about 4 standard deviations
  // 3^16 is about 43 million and 3000 codes form about 4.5 million pairs, so roughly 0.1 repeats
  // are expected.
  const auto distinct = meowt::server::RandomCodes(3000, 16, alphabet);  // 3^16: repeats are rare
  EXPECT_GT(std::set<std::string>(distinct.begin(), distinct.end()).size(), 2990u);
  EXPECT_TRUE(meowt::server::RandomCodes(5, 10, "").empty());
}

// The rows hold what CSV must quote (a quote, commas, a newline), and each field must survive the
// trip out and back.
TEST(GiftCodeAdminTest, CsvKeepsQuotesNewlinesAndChineseAndRejectsBrokenFiles) {
  const std::vector<meowt::server::CodeRow> rows = {
      {R"(QUOTE"1,x)", R"([{"Name":"1_1003","Number":2}])", 0, "2030-01-01T00:00:00Z", false, "b,1"},
      {"LINE\nBREAK", "[]", 1, "", true, ""},
      {"猫咪礼包", R"([{"Name":"1_1001","Number":1}])", 1, "", false, "春节"},
  };
  std::string error;
  const auto back = meowt::server::CodesFromCsv(meowt::server::CodesToCsv(rows), &error);
  ASSERT_TRUE(back) << error;
  ASSERT_EQ(back->size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ((*back)[i].code, rows[i].code);
    EXPECT_EQ((*back)[i].content, rows[i].content);
    EXPECT_EQ((*back)[i].maxUses, rows[i].maxUses);
    EXPECT_EQ((*back)[i].expiresAt, rows[i].expiresAt);
    EXPECT_EQ((*back)[i].revoked, rows[i].revoked);
    EXPECT_EQ((*back)[i].batch, rows[i].batch);
  }
  const std::string header = "code,max_uses,expires_at,revoked,batch,content\n";
  // Each text breaks one rule: a wrong header, a max_uses of 2, a revoked flag that is neither
  // true nor false, content that is an object and not an array, a missing column, and a quote that
  // is never closed.
  for (const std::string& broken : {std::string("nonsense\n"), header + "A,2,,false,,[]\n", header + "A,1,,maybe,,[]\n",
                                    header + "A,1,,false,,{}\n", header + "A,1,,false\n", header + "\"A,1,,false,,[]\n"}) {
    EXPECT_FALSE(meowt::server::CodesFromCsv(broken, &error)) << broken;
  }
}

TEST_F(GiftCodeServiceTest, ImportIsAllOrNothing) {
  meowt::server::Admin admin(*m_Conn, "test");
  std::string error;
  // NEW1 stands before the existing SINGLE, so it would stay behind if the rows were stored one by
  // one.
  EXPECT_FALSE(admin.AddCodes({{"NEW1", "[]", 1, "", false, ""}, {"SINGLE", "[]", 1, "", false, ""}}, "import", &error)) << "SINGLE exists";
  EXPECT_EQ(Count("SELECT count(*) FROM gift_codes WHERE code = 'NEW1'"), 0);
  // With 31 characters there are about 7.9 * 10^17 codes of length 12, so a repeat among 20000 is
  // practically ruled out; one would make the whole AddCodes call fail.
  const auto batch = meowt::server::RandomCodes(20000, 12, "ABCDEFGHJKMNPQRSTUVWXYZ23456789");
  std::vector<meowt::server::CodeRow> rows;
  for (const auto& c : batch) rows.push_back({c, "[]", 1, "", false, "big"});
  ASSERT_TRUE(admin.AddCodes(rows, "create-batch", &error)) << error;
  EXPECT_EQ(Count("SELECT count(*) FROM gift_codes WHERE batch = 'big'"), 20000);
  EXPECT_EQ(admin.List("big", &error).size(), 20000u);
}

}  // namespace
