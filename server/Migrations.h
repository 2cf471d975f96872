#pragma once

#include <string>

namespace meowt::server {

class PgConnection;

// The schema, as numbered migrations applied in order, each once, in one transaction under
// an advisory lock, so that many processes starting together apply each exactly once.
// Returns the schema version reached, or -1 with `error` set.
int Migrate(PgConnection& db, std::string* error = nullptr);
// The newest version the migrations reach.
int LatestSchemaVersion();

}  // namespace meowt::server
