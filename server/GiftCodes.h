#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace meowt::server {

class PgPool;

// An answer of the service: status, body and its content type.
struct Answer {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain; charset=utf-8";
};

// A gift-code request that passed every check that needs no database.
struct RedeemRequest {
  std::string clientId;
  std::string code;
  std::string characterId;
  std::string nonce;
  std::string sign;
  std::int64_t timestamp = 0;
};

// The lower-case hexadecimal SHA-1 of `text`.
std::string Sha1Hex(const std::string& text);

// Reads and checks one request to POST /api/v1.0/cdk/game/submit-simple: a JSON object
// with string members client_id, gift_code, character_id, nonce_str and sign and an integer
// timestamp; the client id must be `clientId`, the timestamp within five minutes of `now`
// and sign the SHA-1 of timestamp + nonce_str + client_id. Refusals are the dev server's:
// 415 not JSON by its content type, 400 malformed, 401 wrong client, time or sign.
std::variant<RedeemRequest, Answer> CheckRequest(const std::string& contentType, const std::string& body, const std::string& clientId,
                                                 std::int64_t now);

// The store of codes and grants on PostgreSQL. Redeem decides in one transaction: the
// request's nonce is claimed first (a concurrent retry of the same request waits for it and
// then reads its answer), then the code is looked up and the grant inserted; any refusal
// rolls the whole transaction back, so a refused request writes nothing. Answers: 200 with
// {"Content": [...]}; 404 unknown code, 410 expired or revoked, 409 already used (by anyone
// for a single-use code, by this player for a multi-use one), 401 a nonce already used for
// another code, 503 when the database cannot be reached (the request can be retried).
class GiftCodeStore {
public:
  explicit GiftCodeStore(PgPool& pool) : m_Pool(pool) {}
  Answer Redeem(const RedeemRequest& request);

private:
  PgPool& m_Pool;
};

}  // namespace meowt::server
