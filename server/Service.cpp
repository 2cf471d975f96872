/*
 * Turns HTTP requests into calls on the gift-code store and the documents table. Install binds the
 * routes to handlers, each handler produces an Answer, and Send copies it into the response. A
 * gift-code request reaches the database only after CheckRequest has accepted it. Handlers that
 * use m_Pool lease a connection for the length of one call, so they may wait when all are out.
 */
#include "server/Service.h"

#include <httplib.h>

#include <chrono>

#include "server/Pg.h"

namespace meowt::server {
namespace {

void Send(httplib::Response& res, const Answer& answer) {
  res.status = answer.status;
  res.set_content(answer.body, answer.contentType);
}

// Upper-case digits have no branch: PostgreSQL's encode(..., 'hex'), the source of this text,
// writes lower case.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::int64_t Service::Now() const {
  if (m_Clock) return m_Clock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

Answer Service::RedeemGiftCode(const std::string& contentType, const std::string& body) {
  auto checked = CheckRequest(contentType, body, m_ClientId, Now());
  if (auto* refusal = std::get_if<Answer>(&checked)) return *refusal;
  return m_Store.Redeem(std::get<RedeemRequest>(checked));
}

Answer Service::Ready() {
  auto db = m_Pool.Acquire();
  // The lease's own test reads only the last known state, so SELECT 1 makes a real round trip. A
  // stale idle connection fails here and is dropped on return, letting a later call connect
  // afresh.
  if (!db || !db->ExecScript("SELECT 1").Ok()) return Answer{503, "database unavailable"};
  return Answer{200, "ready"};
}

Answer Service::Document(const std::string& path) {
  auto db = m_Pool.Acquire();
  if (!db) return Answer{503, "database unavailable"};
  // Results arrive as text, so the bytes travel as hex, two digits each, and zero bytes survive.
  PgResult r = db->Exec("SELECT content_type, encode(body, 'hex') FROM documents WHERE path = $1", {path});
  if (!r.Ok()) return Answer{503, "database unavailable"};
  if (r.Rows() == 0) return Answer{404, "not found"};
  const std::string hex = r.Text(0, 1);
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  // Each pair makes one byte: "4a" gives 4 * 16 + 10 = 74.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<char>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])));
  return Answer{200, std::move(bytes), r.Text(0, 0)};
}

void Service::Install(httplib::Server& server) {
  server.set_payload_max_length(MaxBodyBytes);
  server.Post(GiftCodePath, [this](const httplib::Request& req, httplib::Response& res) {
    Send(res, RedeemGiftCode(req.get_header_value("Content-Type"), req.body));
  });
  server.Get("/healthz", [](const httplib::Request&, httplib::Response& res) { Send(res, Answer{200, "ok"}); });
  server.Get("/readyz", [this](const httplib::Request&, httplib::Response& res) { Send(res, Ready()); });
  // Must be registered last: httplib tries handlers in order, and this pattern also matches
  // /healthz and /readyz.
  server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Send(res, Document(req.path)); });
}

}  // namespace meowt::server
