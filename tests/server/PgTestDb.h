#pragma once

#include <string>

namespace meowt::server::test {

// A fresh database on the test cluster (started by the ServerPgStart test into the build
// folder; its port in MEOWT_TEST_PG_DIR/port), dropped again when the object goes.
class PgTestDb {
public:
  PgTestDb();
  ~PgTestDb();
  PgTestDb(const PgTestDb&) = delete;
  PgTestDb& operator=(const PgTestDb&) = delete;

  // True when PostgreSQL's server programs are not installed at all (the tests skip).
  static bool ServerMissing();
  bool Ok() const { return !m_Conninfo.empty(); }
  const std::string& Error() const { return m_Error; }
  const std::string& Conninfo() const { return m_Conninfo; }
  const std::string& Name() const { return m_Name; }

private:
  std::string m_Admin;
  std::string m_Conninfo;
  std::string m_Name;
  std::string m_Error;
};

}  // namespace meowt::server::test

// Skips the test when PostgreSQL is not installed; fails it when the cluster is not there.
#define MEOWT_REQUIRE_PG(db)                                                                 \
  do {                                                                                       \
    if (meowt::server::test::PgTestDb::ServerMissing())                                      \
      GTEST_SKIP() << "PostgreSQL's server programs are not installed (package postgresql)"; \
    ASSERT_TRUE((db).Ok()) << (db).Error();                                                  \
  } while (0)
