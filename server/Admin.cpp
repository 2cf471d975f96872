/*
 * Makes gift codes, carries them to and from CSV, and applies administrative changes to the
 * PostgreSQL tables. Rows read from CSV go to Admin::AddCodes, which sends them in chunks as array
 * parameters; Admin::List returns the same row type for export. AddCodes, Revoke and PutDocument
 * each open a transaction, make their change, call Log and only then commit, so a change and its
 * log row stand or fall together. The methods share one connection, so Log joins whatever
 * transaction its caller has open.
 */
#include "server/Admin.h"

#include <openssl/rand.h>

#include <nlohmann/json.hpp>

#include "server/Pg.h"

namespace meowt::server {
namespace {

// A PostgreSQL text[] literal (passed as a parameter, never spliced into SQL).
std::string ArrayLiteral(const std::vector<std::string>& items) {
  // Each element is quoted, so commas, braces, empty strings and the word NULL stay plain text.
  // Quotes and backslashes get a backslash: the item a"b becomes {"a\"b"}.
  std::string out = "{";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ',';
    out += '"';
    for (char c : items[i]) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
  }
  return out + "}";
}

// A field with a comma, quote or line break is wrapped in quotes and its own quotes are doubled,
// so ["x"] becomes "[""x""]". Other fields go out unchanged.
std::string CsvField(const std::string& field) {
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string out = "\"";
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// CodesFromCsv demands this exact text and then reads columns by position, so a change of columns
// must be made here, in CodesToCsv and in the indexes there together.
constexpr const char* kCsvHeader = "code,max_uses,expires_at,revoked,batch,content";

}  // namespace

std::vector<std::string> RandomCodes(std::size_t count, std::size_t length, const std::string& alphabet) {
  // One byte picks one character, so an alphabet above 256 cannot be served: `limit` would be 0,
  // no byte would be accepted and the loop would not end.
  if (alphabet.empty() || alphabet.size() > 256 || length == 0) return {};
  // Bytes at or above `limit` are thrown away so every character is equally likely.
  const unsigned limit = 256 - 256 % static_cast<unsigned>(alphabet.size());
  std::vector<std::string> codes;
  codes.reserve(count);
  unsigned char buffer[256];
  // Starting at the full size marks the buffer as used up, so the first pass fills it. Later codes
  // go on with the bytes left over from earlier ones.
  std::size_t used = sizeof buffer;
  while (codes.size() < count) {
    std::string code;
    while (code.size() < length) {
      if (used == sizeof buffer) {
        // A generator failure drops the codes made so far, so the caller gets either the full
        // count or nothing.
        if (RAND_bytes(buffer, sizeof buffer) != 1) return {};
        used = 0;
      }
      const unsigned char byte = buffer[used++];
      // With 62 characters the limit is 248 and bytes 248 to 255 are skipped; kept, they would
      // make the first 8 characters come up 5 times in 256 instead of 4.
      if (byte < limit) code += alphabet[byte % alphabet.size()];
    }
    codes.push_back(std::move(code));
  }
  return codes;
}

std::string CodesToCsv(const std::vector<CodeRow>& rows) {
  std::string out = std::string(kCsvHeader) + "\n";
  for (const CodeRow& r : rows) {
    out += CsvField(r.code) + ',' + std::to_string(r.maxUses) + ',' + CsvField(r.expiresAt) + ',' + (r.revoked ? "true" : "false") + ',' +
           CsvField(r.batch) + ',' + CsvField(r.content) + "\n";
  }
  return out;
}

// Works in two passes: a character loop splits the text into records, then each record is checked
// and turned into a CodeRow. The first problem ends the call, so no partial list is returned. A
// file with only the header gives an empty list.
std::optional<std::vector<CodeRow>> CodesFromCsv(const std::string& text, std::string* error) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false, fieldStarted = false;
  int line = 1;
  auto fail = [&](const std::string& why) -> std::optional<std::vector<CodeRow>> {
    if (error) *error = "line " + std::to_string(line) + ": " + why;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Inside quotes a doubled quote stands for one character and a single one closes the field,
      // so the next character must be looked at first.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        if (c == '\n') ++line;
        field += c;
      }
    } else if (c == '"' && field.empty() && !fieldStarted) {
      quoted = fieldStarted = true;
    } else if (c == ',') {
      record.push_back(std::move(field));
      field.clear();
      fieldStarted = false;
    } else if (c == '\n' || c == '\r') {
      // CR LF is taken as one line end; otherwise each such line would be followed by an extra
      // blank record.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      record.push_back(std::move(field));
      field.clear();
      fieldStarted = false;
      records.push_back(std::move(record));
      record.clear();
      ++line;
    } else {
      field += c;
      fieldStarted = true;
    }
  }
  if (quoted) return fail("unterminated quoted field");
  // Keeps a last line that has no line end. After a final line end both are empty and no record is
  // added.
  if (!field.empty() || !record.empty()) {
    record.push_back(std::move(field));
    records.push_back(std::move(record));
  }
  if (records.empty()) return fail("empty file");
  std::vector<CodeRow> rows;
  line = 1;
  for (std::size_t n = 0; n < records.size(); ++n, ++line) {
    const auto& r = records[n];
    if (n == 0) {
      std::string header;
      for (std::size_t k = 0; k < r.size(); ++k) header += (k ? "," : "") + r[k];
      if (header != kCsvHeader) return fail(std::string("the header must be ") + kCsvHeader);
      continue;
    }
    // A blank line arrives as a record with one empty field and is skipped.
    if (r.size() == 1 && r[0].empty()) continue;
    if (r.size() != 6) return fail("6 fields expected, found " + std::to_string(r.size()));
    // The values follow the member order of CodeRow, not the column order, which is why r[5], the
    // content, comes second. The 0 is replaced once max_uses has been checked.
    CodeRow row{r[0], r[5], 0, r[2], r[3] == "true", r[4]};
    if (r[1] != "0" && r[1] != "1") return fail("max_uses must be 0 or 1");
    row.maxUses = r[1] == "1" ? 1 : 0;
    if (r[3] != "true" && r[3] != "false") return fail("revoked must be true or false");
    // With these arguments the parser returns a discarded value instead of throwing. The expiry
    // text is not checked here; the timestamptz cast in AddCodes does that.
    const auto content = nlohmann::json::parse(row.content, nullptr, false);
    if (content.is_discarded() || !content.is_array()) return fail("content must be a JSON array");
    if (row.code.empty()) return fail("empty code");
    rows.push_back(std::move(row));
  }
  return rows;
}

bool Admin::Log(const std::string& action, const std::string& detail, std::string* error) {
  PgResult r = m_Db.Exec("INSERT INTO admin_log (actor, action, detail) VALUES ($1, $2, $3)", {m_Actor, action, detail});
  if (!r.Ok() && error) *error = r.Error();
  return r.Ok();
}

bool Admin::AddCodes(const std::vector<CodeRow>& rows, const std::string& action, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    m_Db.ExecScript("ROLLBACK");
    return false;
  };
  // Content is checked before BEGIN, so a bad row is refused before anything is inserted. `fail`
  // still sends ROLLBACK then, which PostgreSQL answers with just a warning.
  for (const CodeRow& r : rows) {
    const auto content = nlohmann::json::parse(r.content, nullptr, false);
    if (content.is_discarded() || !content.is_array()) return fail("content of " + r.code + " is not a JSON array");
  }
  if (!m_Db.ExecScript("BEGIN").Ok()) return fail(m_Db.Error());
  // In chunks, each one statement with array parameters.
  constexpr std::size_t kChunk = 5000;
  // 12000 rows go out as statements of 5000, 5000 and 2000, all inside the one transaction.
  for (std::size_t start = 0; start < rows.size(); start += kChunk) {
    std::vector<std::string> codes, contents, uses, expires, revoked, batches;
    for (std::size_t i = start; i < rows.size() && i < start + kChunk; ++i) {
      codes.push_back(rows[i].code);
      contents.push_back(rows[i].content);
      uses.push_back(std::to_string(rows[i].maxUses));
      expires.push_back(rows[i].expiresAt);
      revoked.push_back(rows[i].revoked ? "true" : "false");
      batches.push_back(rows[i].batch);
    }
    // unnest pairs the arrays by position, so all six must have equal length. An empty expiry
    // becomes NULL, and the casts make malformed values fail the statement.
    PgResult r = m_Db.Exec(
        "INSERT INTO gift_codes (code, content, max_uses, expires_at, revoked, batch) "
        "SELECT c, j::jsonb, u::integer, nullif(e, '')::timestamptz, r::boolean, b "
        "FROM unnest($1::text[], $2::text[], $3::text[], $4::text[], $5::text[], $6::text[]) AS t(c, j, u, e, r, b)",
        {ArrayLiteral(codes), ArrayLiteral(contents), ArrayLiteral(uses), ArrayLiteral(expires), ArrayLiteral(revoked),
         ArrayLiteral(batches)});
    if (!r.Ok()) return fail(r.Error());
  }
  const std::string detail = std::to_string(rows.size()) + " code(s)" + (rows.empty() ? "" : ", batch \"" + rows[0].batch + "\"");
  if (!Log(action, detail, error)) return fail(error ? *error : "log failed");
  if (!m_Db.ExecScript("COMMIT").Ok()) return fail(m_Db.Error());
  return true;
}

// An empty batch selects all codes. A NULL expiry comes back as an empty string, which AddCodes
// turns into NULL again on import.
std::vector<CodeRow> Admin::List(const std::string& batch, std::string* error) {
  PgResult r = m_Db.Exec(
      "SELECT code, content::text, max_uses, coalesce(to_char(expires_at AT TIME ZONE 'UTC', "
      "'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"'), ''), revoked, batch FROM gift_codes "
      "WHERE $1 = '' OR batch = $1 ORDER BY created_at, code",
      {batch});
  std::vector<CodeRow> rows;
  if (!r.Ok()) {
    if (error) *error = r.Error();
    return rows;
  }
  for (int i = 0; i < r.Rows(); ++i)
    rows.push_back({r.Text(i, 0), r.Text(i, 1), static_cast<int>(r.Int(i, 2)), r.Text(i, 3), r.Text(i, 4) == "t", r.Text(i, 5)});
  Log("list", std::to_string(rows.size()) + " code(s)" + (batch.empty() ? "" : ", batch \"" + batch + "\""), nullptr);
  return rows;
}

bool Admin::Revoke(const std::string& code, std::string* error) {
  if (!m_Db.ExecScript("BEGIN").Ok()) return false;
  // RETURNING yields a row for an updated code, so no rows means the code does not exist. Revoking
  // a code twice succeeds both times.
  PgResult r = m_Db.Exec("UPDATE gift_codes SET revoked = true WHERE code = $1 RETURNING 1", {code});
  if (!r.Ok() || r.Rows() == 0) {
    if (error) *error = r.Ok() ? "no such code" : r.Error();
    m_Db.ExecScript("ROLLBACK");
    return false;
  }
  if (!Log("revoke", code, error)) {
    m_Db.ExecScript("ROLLBACK");
    return false;
  }
  return m_Db.ExecScript("COMMIT").Ok();
}

// The body is sent in bytea hex form, so zero bytes survive: "Hi" becomes \x4869. An existing path
// is overwritten.
bool Admin::PutDocument(const std::string& path, const std::string& contentType, const std::string& body, std::string* error) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string encoded = "\\x";
  for (unsigned char c : body) {
    encoded += hex[c >> 4];
    encoded += hex[c & 0x0f];
  }
  if (!m_Db.ExecScript("BEGIN").Ok()) return false;
  PgResult r = m_Db.Exec(
      "INSERT INTO documents (path, content_type, body) VALUES ($1, $2, $3::bytea) "
      "ON CONFLICT (path) DO UPDATE SET content_type = excluded.content_type, body = excluded.body, updated_at = now()",
      {path, contentType, encoded});
  // Log runs only if the insert worked, and fills `error` itself when it fails.
  if (!r.Ok() || !Log("put-document", path + " (" + std::to_string(body.size()) + " bytes)", error)) {
    if (error && !r.Ok()) *error = r.Error();
    m_Db.ExecScript("ROLLBACK");
    return false;
  }
  return m_Db.ExecScript("COMMIT").Ok();
}

// CheckRequest accepts timestamps up to 300 seconds ahead, so one request can pass for as long as
// 600 seconds; 15 minutes is longer than that.
bool Admin::PruneNonces(std::string* error) {
  // A request is answered only within 5 minutes of its timestamp; 15 minutes leaves margin.
  PgResult r = m_Db.ExecScript("DELETE FROM request_nonces WHERE seen_at < now() - interval '15 minutes'");
  if (!r.Ok()) {
    if (error) *error = r.Error();
    return false;
  }
  return Log("prune-nonces", "", error);
}

}  // namespace meowt::server
