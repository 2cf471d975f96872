/*
 * Brings a database to the current schema by running embedded SQL scripts inside one transaction.
 * Migrate takes a lock, reads the highest version recorded in schema_migrations, then runs and
 * records each script with a higher number. Everything is committed together at the end, so a
 * failure at any step leaves the schema as it was.
 */
#include "server/Migrations.h"

#include <array>

#include "server/Pg.h"

namespace meowt::server {
namespace {

struct Migration {
  // Must rise from entry to entry and start above 0: Migrate compares it with the last version
  // applied, and LatestSchemaVersion takes the final entry as the newest.
  int version;
  const char* sql;
};

// Never edit a migration that has shipped: add the next one.
constexpr std::array kMigrations = {
    Migration{1, R"sql(
CREATE TABLE gift_codes (
  code        text PRIMARY KEY CHECK (length(code) BETWEEN 1 AND 128),
  content     jsonb NOT NULL CHECK (jsonb_typeof(content) = 'array'),
  max_uses    integer NOT NULL CHECK (max_uses IN (0, 1)),
  expires_at  timestamptz,
  revoked     boolean NOT NULL DEFAULT false,
  batch       text NOT NULL DEFAULT '',
  created_at  timestamptz NOT NULL DEFAULT now()
);
-- One row per grant. The primary key pays a player at most once per code; the partial
-- unique index lets a single-use code have one row in all.
CREATE TABLE redemptions (
  code          text NOT NULL REFERENCES gift_codes (code),
  character_id  text NOT NULL,
  single_use    boolean NOT NULL,
  redeemed_at   timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (code, character_id)
);
CREATE UNIQUE INDEX redemptions_single_use_winner ON redemptions (code) WHERE single_use;
-- The requests that were granted, by their nonce: a retried request finds its answer here.
CREATE TABLE request_nonces (
  client_id     text NOT NULL,
  character_id  text NOT NULL,
  nonce         text NOT NULL,
  ts            bigint NOT NULL,
  code          text NOT NULL,
  answer        text NOT NULL DEFAULT '',
  seen_at       timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (client_id, character_id, nonce, ts)
);
CREATE INDEX request_nonces_seen_at ON request_nonces (seen_at);
-- The reservation campaign's configuration and pictures, by request path.
CREATE TABLE documents (
  path          text PRIMARY KEY CHECK (path LIKE '/%'),
  content_type  text NOT NULL,
  body          bytea NOT NULL,
  updated_at    timestamptz NOT NULL DEFAULT now()
);
CREATE TABLE admin_log (
  id      bigserial PRIMARY KEY,
  at      timestamptz NOT NULL DEFAULT now(),
  actor   text NOT NULL,
  action  text NOT NULL,
  detail  text NOT NULL
);
)sql"},
};

}  // namespace

int LatestSchemaVersion() { return kMigrations.back().version; }

int Migrate(PgConnection& db, std::string* error) {
  // Serves every failure, even one before BEGIN has succeeded; a ROLLBACK with no open transaction
  // only draws a warning from PostgreSQL.
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    db.ExecScript("ROLLBACK");
    return -1;
  };
  if (!db.Ok()) return fail("no database connection: " + db.Error());
  if (!db.ExecScript("BEGIN").Ok()) return fail("BEGIN failed");
  // Any fixed key: every process migrating takes the same lock.
  if (PgResult r = db.ExecScript("SELECT pg_advisory_xact_lock(727274001)"); !r.Ok()) return fail(r.Error());
  // Created under the lock, because IF NOT EXISTS alone can still fail when two sessions create
  // the same table at the same moment.
  if (PgResult r = db.ExecScript("CREATE TABLE IF NOT EXISTS schema_migrations (version integer PRIMARY KEY, "
                                 "applied_at timestamptz NOT NULL DEFAULT now())");
      !r.Ok())
    return fail(r.Error());
  // max() over an empty table is NULL; coalesce makes it 0, so a new database starts with
  // migration 1.
  PgResult current = db.ExecScript("SELECT coalesce(max(version), 0) FROM schema_migrations");
  if (!current.Ok()) return fail(current.Error());
  int version = static_cast<int>(current.Int(0, 0));
  for (const Migration& m : kMigrations) {
    // A database recorded at version 1 skips migration 1 and returns 1. One recorded at a higher
    // version than this program knows runs nothing and returns its own number.
    if (m.version <= version) continue;
    // Needs ExecScript: a script holds several statements, which the parameter protocol behind
    // Exec refuses.
    if (PgResult r = db.ExecScript(m.sql); !r.Ok()) return fail("migration " + std::to_string(m.version) + ": " + r.Error());
    if (PgResult r = db.Exec("INSERT INTO schema_migrations (version) VALUES ($1)", {std::to_string(m.version)}); !r.Ok())
      return fail(r.Error());
    version = m.version;
  }
  // Ending the transaction also releases the advisory lock, so the next waiting process goes on
  // only after these changes are committed.
  if (PgResult r = db.ExecScript("COMMIT"); !r.Ok()) return fail(r.Error());
  return version;
}

}  // namespace meowt::server
