// The services' admin command (connection from MEOWT_PG, as meowt-server):
//   meowt-admin create-batch --count N --content JSON [--length L] [--alphabet A] [--batch NAME] [--out FILE]
//                                          N single-use codes from the CSPRNG, written as CSV
//   meowt-admin create-code CODE --content JSON [--multi] [--expires ISO8601] [--batch NAME]
//   meowt-admin list [--batch NAME]        CSV on standard output
//   meowt-admin revoke CODE
//   meowt-admin export FILE [--batch NAME]
//   meowt-admin import FILE
//   meowt-admin put-document PATH CONTENT-TYPE FILE   the campaign's configuration or a picture
//   meowt-admin prune-nonces
//   meowt-admin migrate
// Every action is written to the admin_log table (who: MEOWT_ADMIN_ACTOR or USER) and to
// standard error.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "server/Admin.h"
#include "server/Migrations.h"
#include "server/Pg.h"

namespace {

using meowt::server::CodeRow;

// Exit status 2 marks wrong usage, apart from the 1 that Fail returns, so a calling script can
// tell them apart.
int Usage() {
  std::fprintf(stderr,
               "usage: meowt-admin create-batch|create-code|list|revoke|export|import|put-document|prune-nonces|migrate ...\n"
               "       (see the comment at the top of server/admin_main.cpp)\n");
  return 2;
}

// Binary mode keeps pictures and CSV byte for byte. `out` is left untouched when the file cannot
// be opened.
bool ReadFile(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  // Copying an empty file sets the fail bit on `text`, which is not consulted, so an empty file
  // counts as read and gives an empty string.
  text << in.rdbuf();
  *out = text.str();
  return true;
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Buffered output may fail only when it is pushed out, for example on a full disk, so the stream
  // is flushed before it is tested. A failed open leaves the stream in error as well, so this one
  // test covers both.
  return static_cast<bool>(out.flush());
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "meowt-admin: %s\n", what.c_str());
  return 1;
}

}  // namespace

// Parses the arguments, connects, migrates the schema and then runs a single command. Each command
// branch returns its own exit status: 0 through `done`, 1 through Fail, 2 through Usage.
int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    // The one option without a value. Any other argument starting with "--" takes the next
    // argument whatever it looks like, so "--batch --multi" names the batch "--multi".
    if (arg == "--multi") {
      options[arg] = "1";
    } else if (arg.rfind("--", 0) == 0) {
      if (i + 1 >= argc) return Usage();
      // Advances `i` past the value, so that it is not read again as a positional argument. A
      // repeated option keeps its last value.
      options[arg] = argv[++i];
    } else {
      positional.push_back(arg);
    }
  }
  // The fallback applies only when the option is absent; one given as an empty string stays empty.
  auto option = [&](const char* name, std::string fallback = {}) {
    auto it = options.find(name);
    return it == options.end() ? fallback : it->second;
  };
  const char* conninfo = std::getenv("MEOWT_PG");
  if (!conninfo || !*conninfo) return Fail("set MEOWT_PG to the database's connection string");
  std::string actor = std::getenv("MEOWT_ADMIN_ACTOR") ? std::getenv("MEOWT_ADMIN_ACTOR") : "";
  // A MEOWT_ADMIN_ACTOR that is set but empty counts as unset, so USER is tried next.
  if (actor.empty() && std::getenv("USER")) actor = std::getenv("USER");
  if (actor.empty()) actor = "unknown";

  meowt::server::PgConnection db(conninfo);
  if (!db.Ok()) return Fail("cannot connect to the database");
  std::string error;
  // Runs before any command, so the commands below can rely on the newest tables; Migrate changes
  // nothing when they are already there.
  if (meowt::server::Migrate(db, &error) < 0) return Fail("schema: " + error);
  meowt::server::Admin admin(db, actor);
  // Reports on standard error, which keeps standard output pure CSV for list and create-batch, and
  // returns 0 so that a command can end with it.
  auto done = [&](const std::string& what) {
    std::fprintf(stderr, "meowt-admin: %s: %s\n", actor.c_str(), what.c_str());
    return 0;
  };

  // The work was done by Migrate above; this only reports it.
  if (command == "migrate") return done("schema at version " + std::to_string(meowt::server::LatestSchemaVersion()));
  if (command == "create-batch") {
    char* end = nullptr;
    const std::string countText = option("--count"), lengthText = option("--length", "12");
    const long count = std::strtol(countText.c_str(), &end, 10);
    // strtol leaves `end` at the first character it did not use, so "10x" is refused. A number too
    // large for long comes back as LONG_MAX and fails the upper bound.
    if (countText.empty() || *end || count <= 0 || count > 10'000'000) return Fail("--count must be 1 to 10000000");
    const long length = std::strtol(lengthText.c_str(), &end, 10);
    // An empty --length parses as 0 and fails the lower bound.
    if (*end || length < 4 || length > 64) return Fail("--length must be 4 to 64");
    // No 0/O, 1/I/L: codes are typed from screens.
    const std::string alphabet = option("--alphabet", "ABCDEFGHJKMNPQRSTUVWXYZ23456789");
    const std::string content = option("--content");
    if (content.empty()) return Fail("--content (the reward array as JSON) is required");
    const std::string batch = option("--batch", "batch");
    const auto codes = meowt::server::RandomCodes(static_cast<std::size_t>(count), static_cast<std::size_t>(length), alphabet);
    if (codes.empty()) return Fail("no codes made (alphabet empty or the random generator failed)");
    std::vector<CodeRow> rows;
    // The 1 is maxUses, which makes each code single-use, and the empty string is the expiry,
    // given in the same place as --expires in create-code.
    for (const auto& code : codes) rows.push_back({code, content, 1, "", false, batch});
    if (!admin.AddCodes(rows, "create-batch", &error)) return Fail(error);
    const std::string csv = meowt::server::CodesToCsv(rows);
    if (options.count("--out")) {
      // The codes are already stored by now, so after a failed write they can be fetched with
      // export and the same --batch; running create-batch again would make further codes.
      if (!WriteFile(option("--out"), csv)) return Fail("cannot write " + option("--out"));
    } else {
      std::cout << csv;
    }
    return done("created " + std::to_string(rows.size()) + " single-use codes in batch \"" + batch + "\"");
  }
  if (command == "create-code") {
    if (positional.size() != 1) return Usage();
    // --multi sets maxUses to 0, which here means once per player rather than no uses. The
    // gift_codes table accepts only 0 and 1.
    CodeRow row{positional[0], option("--content"), options.count("--multi") ? 0 : 1, option("--expires"), false, option("--batch", "")};
    if (!admin.AddCodes({row}, "create-code", &error)) return Fail(error);
    return done("created code " + row.code + (row.maxUses ? " (single-use)" : " (once per player)"));
  }
  if (command == "list" || command == "export") {
    if (command == "export" && positional.size() != 1) return Usage();
    const auto rows = admin.List(option("--batch"), &error);
    // Only `error` tells a failed query from an empty list. It is still empty before List runs,
    // because Migrate writes to it only on failure.
    if (!error.empty()) return Fail(error);
    const std::string csv = meowt::server::CodesToCsv(rows);
    if (command == "list") {
      std::cout << csv;
      return done("listed " + std::to_string(rows.size()) + " code(s)");
    }
    if (!WriteFile(positional[0], csv)) return Fail("cannot write " + positional[0]);
    return done("exported " + std::to_string(rows.size()) + " code(s) to " + positional[0]);
  }
  if (command == "import") {
    std::string text;
    if (positional.size() != 1) return Usage();
    if (!ReadFile(positional[0], &text)) return Fail("cannot read " + positional[0]);
    // The whole file is parsed before AddCodes is called, so a file that does not parse stores
    // nothing.
    auto rows = meowt::server::CodesFromCsv(text, &error);
    if (!rows) return Fail(positional[0] + ": " + error);
    if (!admin.AddCodes(*rows, "import", &error)) return Fail(error);
    return done("imported " + std::to_string(rows->size()) + " code(s) from " + positional[0]);
  }
  if (command == "revoke") {
    if (positional.size() != 1) return Usage();
    if (!admin.Revoke(positional[0], &error)) return Fail(positional[0] + ": " + error);
    return done("revoked " + positional[0]);
  }
  if (command == "put-document") {
    std::string body;
    if (positional.size() != 3) return Usage();
    if (!ReadFile(positional[2], &body)) return Fail("cannot read " + positional[2]);
    // The arguments are path, content type and file. The path must begin with "/", which the
    // documents table checks, and must equal the request path, since Service::Document looks it up
    // by exact match.
    if (!admin.PutDocument(positional[0], positional[1], body, &error)) return Fail(error);
    return done("stored " + positional[0]);
  }
  if (command == "prune-nonces") {
    if (!admin.PruneNonces(&error)) return Fail(error);
    return done("pruned old nonces");
  }
  // An unknown command ends here, after the connection and the migrations.
  return Usage();
}
