#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

struct sqlite3;

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace meowt::devserver {

class DevServer;

// The gift-code endpoint of the dev server (POST /api/v1.0/cdk/game/submit-simple), for
// tests and manual trials. It checks the request the way the real service does: the body is
// a JSON object with string members client_id, gift_code, character_id, nonce_str and sign
// and a number timestamp; the client id must be the configured one, the timestamp within
// five minutes of the server's clock, and the sign the lower-case hexadecimal SHA-1 of
// timestamp + nonce_str + client_id. Codes live in a small SQLite table: each has a reward
// list (the JSON array sent back as {"Content": [...]}) and a use limit, 1 for a single-use
// code or 0 for a code every player may redeem once. Answers: 200 with the rewards; 400 for
// a malformed request, 401 for a wrong client id, timestamp or sign, 404 for an unknown code
// and 409 for a used one, each with a short text body. Thread-safe (the server answers on
// several threads).
class GiftCodeService {
public:
  static constexpr const char* Path = "/api/v1.0/cdk/game/submit-simple";

  // A service for `clientId` over the SQLite database at `dbPath` (":memory:" keeps it in
  // memory). Call Open before use.
  GiftCodeService(std::string clientId, std::string dbPath = ":memory:");
  ~GiftCodeService();
  GiftCodeService(const GiftCodeService&) = delete;
  GiftCodeService& operator=(const GiftCodeService&) = delete;

  // Opens the database and creates the tables; false with `error` set when it cannot.
  bool Open(std::string* error = nullptr);
  // Adds or replaces a code with its reward array (JSON text) and use limit (1 single-use,
  // 0 once per player); false when the array is not JSON or the database refuses it.
  bool AddCode(const std::string& code, const std::string& contentJson, int maxUses);
  // Adds the sample codes the README lists.
  bool AddSampleCodes();
  // Adds the endpoint's route to `server` (before its Start).
  void Install(DevServer& server);
  // Answers one request.
  void Handle(const httplib::Request& request, httplib::Response& response);
  // Forgets every redemption (the codes stay).
  void ClearRedemptions();
  // Times `code` was redeemed so far.
  int Redemptions(const std::string& code);
  // Replaces the server's clock (Unix seconds; null: the system clock).
  void SetClock(std::function<std::int64_t()> clock);

  // The lower-case hexadecimal SHA-1 of `text`.
  static std::string Sha1Hex(const std::string& text);

private:
  std::int64_t Now() const;

  std::string m_ClientId;
  std::string m_DbPath;
  std::mutex m_Mutex;
  sqlite3* m_Db = nullptr;                // guarded by m_Mutex
  std::function<std::int64_t()> m_Clock;  // guarded by m_Mutex
};

}  // namespace meowt::devserver
