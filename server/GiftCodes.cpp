/*
 * Checks a signed redeem request and grants its gift code. CheckRequest yields either a refusal or
 * the RedeemRequest that GiftCodeStore::Redeem expects. Redeem works in one transaction: it claims
 * the nonce, checks the code, records the redemption, stores the answer beside the nonce and
 * commits. A refusal rolls the claim back, while a repeated granted request gets the stored answer
 * again.
 */
#include "server/GiftCodes.h"

#include <openssl/evp.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "server/Pg.h"

namespace meowt::server {
namespace {

Answer Text(int status, std::string text) { return Answer{status, std::move(text)}; }

// Longest accepted string members (bytes); the body as a whole is limited by the server.
constexpr std::size_t kMaxMember = 256;

}  // namespace

// Gives 40 lower-case digits for the 20-byte digest, or an empty string if hashing fails.
// CheckRequest compares exactly, so an upper-case signature does not match.
std::string Sha1Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha1(), nullptr) != 1) return {};
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 0x0f]);
  }
  return out;
}

// Checks run from form to identity, and the first failure decides the status: 415 for the content
// type, 400 for the shape, 401 for client, time or signature.
std::variant<RedeemRequest, Answer> CheckRequest(const std::string& contentType, const std::string& body, const std::string& clientId,
                                                 std::int64_t now) {
  if (contentType != "application/json") return Text(415, "json only");
  const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return Text(400, "bad request");
  // Types are settled here because the conversions to std::string below would throw on another
  // type. A member of 256 bytes passes, 257 is refused.
  for (const char* key : {"client_id", "gift_code", "character_id", "nonce_str", "sign"}) {
    if (!json.contains(key) || !json[key].is_string()) return Text(400, std::string("bad request: ") + key);
    if (json[key].get_ref<const std::string&>().size() > kMaxMember) return Text(400, std::string("bad request: ") + key);
  }
  if (!json.contains("timestamp") || !json["timestamp"].is_number_integer()) return Text(400, "bad request: timestamp");
  RedeemRequest r;
  r.clientId = json["client_id"];
  r.code = json["gift_code"];
  r.characterId = json["character_id"];
  r.nonce = json["nonce_str"];
  r.sign = json["sign"];
  r.timestamp = json["timestamp"];
  if (clientId.empty() || r.clientId != clientId) return Text(401, "unknown client");
  // Both ends are included: with `now` at 1000, timestamps 700 to 1300 pass.
  if (r.timestamp < now - 300 || r.timestamp > now + 300) return Text(401, "timestamp out of window");
  // The signed text is the decimal timestamp, the nonce and the client id joined directly: 1000,
  // n1 and c give 1000n1c.
  if (r.sign != Sha1Hex(std::to_string(r.timestamp) + r.nonce + r.clientId)) return Text(401, "bad sign");
  return r;
}

Answer GiftCodeStore::Redeem(const RedeemRequest& request) {
  const Answer unavailable = Text(503, "database unavailable");
  auto db = m_Pool.Acquire();
  if (!db) return unavailable;
  if (!db->ExecScript("BEGIN").Ok()) return unavailable;
  auto rollback = [&](Answer answer) {
    db->ExecScript("ROLLBACK");
    return answer;
  };
  const std::string ts = std::to_string(request.timestamp);
  // Claiming comes first so that two copies of a request cannot both go on: PostgreSQL makes the
  // second insert wait until the first transaction ends.
  PgResult claim = db->Exec(
      "INSERT INTO request_nonces (client_id, character_id, nonce, ts, code) VALUES ($1, $2, $3, $4, $5) "
      "ON CONFLICT DO NOTHING RETURNING 1",
      {request.clientId, request.characterId, request.nonce, ts, request.code});
  if (!claim.Ok()) return rollback(unavailable);
  if (claim.Rows() == 0) {
    // Only granted requests leave their nonce behind: this one is a retry of a grant.
    PgResult seen =
        db->Exec("SELECT code, answer FROM request_nonces WHERE client_id = $1 AND character_id = $2 AND nonce = $3 AND ts = $4",
                 {request.clientId, request.characterId, request.nonce, ts});
    db->ExecScript("ROLLBACK");
    if (!seen.Ok() || seen.Rows() != 1) return unavailable;
    // The same nonce with a different code is not a retry, so it must not receive the other code's
    // answer.
    if (seen.Text(0, 0) != request.code) return Text(401, "nonce already used");
    return Answer{200, seen.Text(0, 1), "application/json"};
  }
  // A code without an expiry gives NULL in the comparison, which coalesce turns into false. An
  // expiry equal to now() counts as expired.
  PgResult code = db->Exec("SELECT content::text, max_uses, revoked, coalesce(expires_at <= now(), false) FROM gift_codes WHERE code = $1",
                           {request.code});
  if (!code.Ok()) return rollback(unavailable);
  if (code.Rows() == 0) return rollback(Text(404, "unknown code"));
  if (code.Text(0, 2) == "t") return rollback(Text(410, "code revoked"));
  if (code.Text(0, 3) == "t") return rollback(Text(410, "code expired"));
  const bool singleUse = code.Int(0, 1) == 1;
  // The insert itself decides whether the code is still free, so requests racing for it cannot
  // both pass an earlier check.
  PgResult grant =
      db->Exec("INSERT INTO redemptions (code, character_id, single_use) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING RETURNING 1",
               {request.code, request.characterId, singleUse ? "true" : "false"});
  if (!grant.Ok()) return rollback(unavailable);
  if (grant.Rows() == 0) return rollback(Text(409, "code already used"));
  nlohmann::json answer;
  answer["Content"] = nlohmann::json::parse(code.Text(0, 0), nullptr, false);
  const std::string body = answer.dump();
  // Stores the very text that is returned, so a retry after a lost reply gets identical bytes. It
  // must precede COMMIT, or a grant could exist without its answer.
  PgResult keep = db->Exec("UPDATE request_nonces SET answer = $5 WHERE client_id = $1 AND character_id = $2 AND nonce = $3 AND ts = $4",
                           {request.clientId, request.characterId, request.nonce, ts, body});
  if (!keep.Ok()) return rollback(unavailable);
  if (!db->ExecScript("COMMIT").Ok()) return unavailable;
  return Answer{200, body, "application/json"};
}

}  // namespace meowt::server
