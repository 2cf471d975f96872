/*
 * Gives each object its own migrated database on the running cluster and drops it at the end. The
 * constructor goes from the port file to the admin connection, then to the new database and its
 * schema. A failure on the way leaves m_Conninfo empty, which is what Ok() reads, and the reason
 * in m_Error.
 */
#include "server/PgTestDb.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "server/Migrations.h"
#include "server/Pg.h"

namespace meowt::server::test {

bool PgTestDb::ServerMissing() {
  std::error_code ec;
  // With `ec`, a folder that cannot be opened gives an empty loop and counts as not installed.
  for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
    if (std::filesystem::exists(entry.path() / "bin" / "initdb")) return false;
  }
  return true;
}

PgTestDb::PgTestDb() {
  const char* dir = std::getenv("MEOWT_TEST_PG_DIR");
  if (!dir) {
    m_Error = "MEOWT_TEST_PG_DIR is not set (run through ctest, which starts the test cluster)";
    return;
  }
  std::ifstream portFile(std::string(dir) + "/port");
  std::string port;
  if (!(portFile >> port)) {
    m_Error = std::string("no test cluster in ") + dir + " (the ServerPgStart test starts it)";
    return;
  }
  m_Admin = "host=127.0.0.1 port=" + port + " dbname=postgres user=postgres connect_timeout=5";
  static std::atomic<int> counter{0};
  // Process id and counter, such as t4711_0, keep parallel processes and objects apart.
  m_Name = "t" + std::to_string(getpid()) + "_" + std::to_string(counter++);
  PgConnection admin(m_Admin);
  if (!admin.Ok()) {
    m_Error = "cannot reach the test cluster: " + admin.Error();
    return;
  }
  // The name is made here from digits; identifiers cannot be parameters.
  admin.ExecScript("DROP DATABASE IF EXISTS " + m_Name);
  PgResult made = admin.ExecScript("CREATE DATABASE " + m_Name);
  if (!made.Ok()) {
    m_Error = made.Error();
    return;
  }
  m_Conninfo = "host=127.0.0.1 port=" + port + " dbname=" + m_Name + " user=postgres connect_timeout=5";
  PgConnection db(m_Conninfo);
  if (Migrate(db, &m_Error) < 0) m_Conninfo.clear();
}

PgTestDb::~PgTestDb() {
  if (m_Name.empty() || m_Admin.empty()) return;
  PgConnection admin(m_Admin);
  // FORCE ends connections that are still open, which would otherwise block the drop.
  admin.ExecScript("DROP DATABASE IF EXISTS " + m_Name + " WITH (FORCE)");
}

}  // namespace meowt::server::test
