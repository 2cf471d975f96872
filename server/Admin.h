#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace meowt::server {

class PgConnection;

// `count` codes of `length` characters drawn uniformly from `alphabet` with the operating
// system's CSPRNG (OpenSSL RAND_bytes, rejection sampling, no modulo bias). Empty when the
// alphabet is empty or the generator fails.
std::vector<std::string> RandomCodes(std::size_t count, std::size_t length, const std::string& alphabet);

// One code's row for list, export and import.
struct CodeRow {
  std::string code;
  std::string content;    // JSON array text
  int maxUses = 1;        // 1 single-use, 0 once per player
  std::string expiresAt;  // ISO 8601 or empty
  bool revoked = false;
  std::string batch;
};

// CSV with a header line, fields quoted when needed (RFC 4180).
std::string CodesToCsv(const std::vector<CodeRow>& rows);
// Reads what CodesToCsv writes; nullopt with `error` (line number) for a malformed file.
std::optional<std::vector<CodeRow>> CodesFromCsv(const std::string& text, std::string* error);

// The operations of meowt-admin. Each writes its row to admin_log in the same transaction.
class Admin {
public:
  Admin(PgConnection& db, std::string actor) : m_Db(db), m_Actor(std::move(actor)) {}
  // Inserts the rows (all or none); a code that exists already fails the whole call.
  bool AddCodes(const std::vector<CodeRow>& rows, const std::string& action, std::string* error);
  std::vector<CodeRow> List(const std::string& batch, std::string* error);
  bool Revoke(const std::string& code, std::string* error);
  bool PutDocument(const std::string& path, const std::string& contentType, const std::string& body, std::string* error);
  // Deletes the remembered nonces older than the signature window allows a retry.
  bool PruneNonces(std::string* error);

private:
  bool Log(const std::string& action, const std::string& detail, std::string* error);

  PgConnection& m_Db;
  std::string m_Actor;
};

}  // namespace meowt::server
