/*
 * Answers gift-code requests from an SQLite database. Install() puts Handle() on a DevServer
 * route; Handle() checks the request's form, then client id, time and signature, and only then
 * looks up the code, tests for earlier use, records the redemption and sends the rewards. Open()
 * must succeed before codes can be added or redeemed. One mutex guards the database handle and the
 * clock, and it is held across the whole lookup and insert.
 */
#include "devserver/GiftCodeService.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <sqlite3.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"

namespace meowt::devserver {

namespace {

// A prepared statement that finalises itself.
class Statement {
public:
  // When the SQL cannot be prepared, m_Stmt stays null, so callers test Ok() before they bind or
  // step. Finalising null does nothing.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_Stmt, nullptr); }
  ~Statement() { sqlite3_finalize(m_Stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool Ok() const { return m_Stmt != nullptr; }
  void Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the string may go away before Step().
    // Parameter indexes start at 1, while result columns start at 0.
    sqlite3_bind_text(m_Stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void Bind(int index, int value) { sqlite3_bind_int(m_Stmt, index, value); }
  int Step() { return sqlite3_step(m_Stmt); }
  std::string Text(int column) {
    // The pointer is null for an SQL NULL. The byte count is asked for after the text, as it then
    // describes the UTF-8 form, and it keeps embedded zero bytes.
    const auto* text = sqlite3_column_text(m_Stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(m_Stmt, column)))
                : std::string();
  }
  int Int(int column) { return sqlite3_column_int(m_Stmt, column); }

private:
  sqlite3_stmt* m_Stmt = nullptr;
};

void Answer(httplib::Response& response, int status, const std::string& text) {
  response.status = status;
  response.set_content(text, "text/plain; charset=utf-8");
}

}  // namespace

GiftCodeService::GiftCodeService(std::string clientId, std::string dbPath) : m_ClientId(std::move(clientId)), m_DbPath(std::move(dbPath)) {}

GiftCodeService::~GiftCodeService() {
  std::lock_guard lock(m_Mutex);
  if (m_Db) sqlite3_close(m_Db);
}

bool GiftCodeService::Open(std::string* error) {
  std::lock_guard lock(m_Mutex);
  if (m_Db) return true;
  if (sqlite3_open(m_DbPath.c_str(), &m_Db) != SQLITE_OK) {
    // A failed sqlite3_open usually still hands back a handle that holds the message and must be
    // closed, so the text is read first. The handle is null only when memory ran out.
    if (error) *error = "cannot open " + m_DbPath + ": " + (m_Db ? sqlite3_errmsg(m_Db) : "out of memory");
    sqlite3_close(m_Db);
    m_Db = nullptr;
    return false;
  }
  // The primary key lets AddCode() replace a code in place. The redemptions table has no
  // uniqueness rule; Handle() enforces the limits itself.
  const char* schema =
      "CREATE TABLE IF NOT EXISTS codes (code TEXT PRIMARY KEY, content TEXT NOT NULL, max_uses INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS redemptions (code TEXT NOT NULL, character_id TEXT NOT NULL);";
  char* message = nullptr;
  if (sqlite3_exec(m_Db, schema, nullptr, nullptr, &message) != SQLITE_OK) {
    if (error) *error = message ? message : "schema failed";
    sqlite3_free(message);
    return false;
  }
  return true;
}

bool GiftCodeService::AddCode(const std::string& code, const std::string& contentJson, int maxUses) {
  // Parsing with exceptions off yields a discarded value for bad JSON. Only the syntax is checked,
  // not the shape of the rewards, so the odd entries of the MALFORMED sample are stored as they
  // are.
  const nlohmann::json content = nlohmann::json::parse(contentJson, nullptr, false);
  if (content.is_discarded()) return false;
  std::lock_guard lock(m_Mutex);
  if (!m_Db) return false;
  Statement insert(m_Db, "INSERT OR REPLACE INTO codes (code, content, max_uses) VALUES (?1, ?2, ?3)");
  if (!insert.Ok()) return false;
  insert.Bind(1, code);
  insert.Bind(2, content.dump());
  insert.Bind(3, maxUses);
  return insert.Step() == SQLITE_DONE;
}

bool GiftCodeService::AddSampleCodes() {
  bool ok = true;
  // The &= operator does not short-circuit, so one failing code does not keep the others from
  // being added.
  ok &= AddCode("PROPS3", R"([{"Name":"1_1001","Number":3},{"Name":"1_1002","Number":2},{"Name":"1_1003","Number":1}])", 1);
  ok &= AddCode("WELCOME", R"([{"Name":"1_1004","Number":1}])", 0);
  ok &= AddCode("HOUSE", R"([{"Name":"2_4001","Number":1}])", 1);
  ok &= AddCode("MIXED", R"([{"Name":"2_5002","Number":1},{"Name":"1_1001","Number":5}])", 1);
  ok &= AddCode("MALFORMED",
                R"([{"Name":"1001","Number":1},{"Name":"x_1001","Number":1},{"Name":"9_1","Number":1},)"
                R"({"Name":"1_9999","Number":1},{"Name":"1_1002","Number":2}])",
                1);
  // The quotation mark is part of the code, so a client has to escape it in its JSON body.
  ok &= AddCode(R"(QUOTE"1)", R"([{"Name":"1_1003","Number":2}])", 0);
  ok &= AddCode("猫咪礼包", R"([{"Name":"1_1001","Number":1}])", 0);
  return ok;
}

void GiftCodeService::Install(DevServer& server) {
  // The route keeps a plain pointer to this service, so the service must outlive the server's use
  // of it.
  server.Post(Path, [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); });
}

void GiftCodeService::SetClock(std::function<std::int64_t()> clock) {
  std::lock_guard lock(m_Mutex);
  m_Clock = std::move(clock);
}

// Takes no lock because Handle() calls it with m_Mutex held. For the same reason a replacement
// clock must not call back into the service.
std::int64_t GiftCodeService::Now() const {
  if (m_Clock) return m_Clock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string GiftCodeService::Sha1Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha1(), nullptr) != 1) return {};
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    // Each byte gives two digits, high half first: 0xA9 becomes "a9". SHA-1's 20 bytes make 40
    // characters.
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 0x0f]);
  }
  return out;
}

void GiftCodeService::Handle(const httplib::Request& request, httplib::Response& response) {
  // The match is exact, so "application/json; charset=utf-8" is also answered with 415.
  if (request.get_header_value("Content-Type") != "application/json") return Answer(response, 415, "json only");
  const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) return Answer(response, 400, "bad request");
  // Types are checked first because the conversions to std::string below throw on any other JSON
  // type.
  for (const char* key : {"client_id", "gift_code", "character_id", "nonce_str", "sign"}) {
    if (!body.contains(key) || !body[key].is_string()) return Answer(response, 400, std::string("bad request: ") + key);
  }
  if (!body.contains("timestamp") || !body["timestamp"].is_number_integer()) return Answer(response, 400, "bad request: timestamp");
  const std::string clientId = body["client_id"];
  const std::string code = body["gift_code"];
  const std::string character = body["character_id"];
  const std::string nonce = body["nonce_str"];
  const std::string sign = body["sign"];
  const std::int64_t timestamp = body["timestamp"];

  // Held to the end so that two simultaneous requests for a single-use code cannot both find it
  // unused.
  std::lock_guard lock(m_Mutex);
  if (clientId != m_ClientId) return Answer(response, 401, "unknown client");
  const std::int64_t now = Now();
  // Both ends are inclusive: with the clock at 1000, timestamps 700 and 1300 pass while 699 and
  // 1301 fail.
  if (timestamp < now - 300 || timestamp > now + 300) return Answer(response, 401, "timestamp out of window");
  // For timestamp 1000, nonce "ab" and client "c1" the hashed text is "1000abc1", with no
  // separators.
  if (sign != Sha1Hex(std::to_string(timestamp) + nonce + clientId)) return Answer(response, 401, "bad sign");
  if (!m_Db) return Answer(response, 503, "no database");

  Statement find(m_Db, "SELECT content, max_uses FROM codes WHERE code = ?1");
  if (!find.Ok()) return Answer(response, 500, "database error");
  find.Bind(1, code);
  if (find.Step() != SQLITE_ROW) return Answer(response, 404, "unknown code");
  const std::string content = find.Text(0);
  const int maxUses = find.Int(1);

  // Single-use: used by anyone; multi-use: used by this player.
  Statement used(m_Db, maxUses == 1 ? "SELECT COUNT(*) FROM redemptions WHERE code = ?1"
                                    : "SELECT COUNT(*) FROM redemptions WHERE code = ?1 AND character_id = ?2");
  if (!used.Ok()) return Answer(response, 500, "database error");
  used.Bind(1, code);
  // The single-use query has no second parameter, as it counts redemptions by any character.
  if (maxUses != 1) used.Bind(2, character);
  if (used.Step() != SQLITE_ROW) return Answer(response, 500, "database error");
  if (used.Int(0) > 0) return Answer(response, 409, "code already used");

  // Recorded before the answer is built, so a failed insert gives 500 and no rewards.
  Statement record(m_Db, "INSERT INTO redemptions (code, character_id) VALUES (?1, ?2)");
  if (!record.Ok()) return Answer(response, 500, "database error");
  record.Bind(1, code);
  record.Bind(2, character);
  if (record.Step() != SQLITE_DONE) return Answer(response, 500, "database error");

  nlohmann::json answer;
  // Parsed again so that the rewards go out as a JSON array, not as a quoted string.
  answer["Content"] = nlohmann::json::parse(content, nullptr, false);
  response.status = 200;
  response.set_content(answer.dump(), "application/json");
}

void GiftCodeService::ClearRedemptions() {
  std::lock_guard lock(m_Mutex);
  if (m_Db) sqlite3_exec(m_Db, "DELETE FROM redemptions", nullptr, nullptr, nullptr);
}

int GiftCodeService::Redemptions(const std::string& code) {
  std::lock_guard lock(m_Mutex);
  if (!m_Db) return 0;
  Statement count(m_Db, "SELECT COUNT(*) FROM redemptions WHERE code = ?1");
  if (!count.Ok()) return 0;
  count.Bind(1, code);
  return count.Step() == SQLITE_ROW ? count.Int(0) : 0;
}

}  // namespace meowt::devserver
