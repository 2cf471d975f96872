#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "server/GiftCodes.h"

namespace httplib {
class Server;
}

namespace meowt::server {

class PgPool;

// The routes of one service process:
//   POST /api/v1.0/cdk/game/submit-simple   the gift-code endpoint (GiftCodes.h)
//   GET  /healthz                           200 "ok" while the process answers
//   GET  /readyz                            200 "ready" when the database answers, else 503
//   GET  anything else                      the stored document at that path (the campaign's
//                                           /AppConfig.json and its pictures), else 404
// Holds no state of its own: any number of processes may serve the same database.
class Service {
public:
  static constexpr const char* GiftCodePath = "/api/v1.0/cdk/game/submit-simple";
  // Request bodies longer than this are refused with 413 before they are read in full.
  static constexpr std::size_t MaxBodyBytes = 4096;

  Service(std::string clientId, PgPool& pool) : m_ClientId(std::move(clientId)), m_Pool(pool), m_Store(pool) {}
  // Adds the routes and the body limit to `server`.
  void Install(httplib::Server& server);
  // Replaces the clock (Unix seconds; null: the system clock).
  void SetClock(std::function<std::int64_t()> clock) { m_Clock = std::move(clock); }

  Answer RedeemGiftCode(const std::string& contentType, const std::string& body);
  Answer Ready();
  Answer Document(const std::string& path);

private:
  std::int64_t Now() const;

  std::string m_ClientId;
  PgPool& m_Pool;
  GiftCodeStore m_Store;
  std::function<std::int64_t()> m_Clock;
};

}  // namespace meowt::server
