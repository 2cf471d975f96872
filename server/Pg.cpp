/*
 * Wraps libpq results and connections, and shares connections between threads through a bounded
 * pool. Acquire hands out a Lease, and the lease's destructor passes the connection to Release,
 * which keeps it only while it is healthy. Idle connections plus leases never exceed the pool's
 * size. Database failures are reported through Ok, State and Error, so callers must test the
 * result.
 */
#include "server/Pg.h"

#include <cstdlib>

namespace meowt::server {

bool PgResult::Ok() const {
  if (!m_Result) return false;
  const ExecStatusType status = PQresultStatus(m_Result.get());
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

std::string PgResult::Text(int row, int column) const {
  // A cell out of range reads as an empty string, just as an SQL NULL does; IsNull tells NULL from
  // empty text.
  if (!m_Result || row >= Rows() || column >= PQnfields(m_Result.get())) return {};
  return std::string(PQgetvalue(m_Result.get(), row, column), static_cast<std::size_t>(PQgetlength(m_Result.get(), row, column)));
}

// Empty or non-numeric text gives 0, so NULL reads as 0 too.
long long PgResult::Int(int row, int column) const { return std::strtoll(Text(row, column).c_str(), nullptr, 10); }

std::string PgResult::State() const {
  if (!m_Result) return {};
  const char* state = PQresultErrorField(m_Result.get(), PG_DIAG_SQLSTATE);
  return state ? state : "";
}

std::string PgResult::Error() const { return m_Result ? PQresultErrorMessage(m_Result.get()) : "no result"; }

// PQconnectdb returns a handle even when connecting fails, so Ok must be checked after
// construction.
PgConnection::PgConnection(const std::string& conninfo) : m_Conn(PQconnectdb(conninfo.c_str())) {
  // Notices ("relation already exists, skipping") are not errors: keep them off the log.
  if (m_Conn)
    PQsetNoticeProcessor(
        m_Conn, [](void*, const char*) {}, nullptr);
}

PgConnection::~PgConnection() {
  if (m_Conn) PQfinish(m_Conn);
}

// PQstatus gives the last known state without asking the server, so a lost connection shows only
// after a statement has failed on it.
bool PgConnection::Ok() const { return m_Conn && PQstatus(m_Conn) == CONNECTION_OK; }

std::string PgConnection::Error() const { return m_Conn ? PQerrorMessage(m_Conn) : "out of memory"; }

PgResult PgConnection::Exec(const std::string& sql, const std::vector<std::optional<std::string>>& params) {
  std::vector<const char*> values;
  std::vector<int> lengths;
  for (const auto& p : params) {
    // These pointers borrow from `params`, which outlives the call; an empty optional becomes a
    // null pointer, which libpq sends as SQL NULL.
    values.push_back(p ? p->c_str() : nullptr);
    lengths.push_back(p ? static_cast<int>(p->size()) : 0);
  }
  return PgResult(PQexecParams(m_Conn, sql.c_str(), static_cast<int>(params.size()), nullptr, values.data(), lengths.data(), nullptr, 0));
}

PgResult PgConnection::ExecScript(const std::string& sql) { return PgResult(PQexec(m_Conn, sql.c_str())); }

// With a size of 0 the wait in Acquire could never end, so the least is 1.
PgPool::PgPool(std::string conninfo, std::size_t size) : m_Conninfo(std::move(conninfo)), m_Size(size ? size : 1) {}

PgPool::Lease::~Lease() {
  // A moved-from lease has a null pool and returns nothing; otherwise one connection would be
  // counted back twice.
  if (m_Pool) m_Pool->Release(std::move(m_Conn));
}

PgPool::Lease PgPool::Acquire() {
  std::unique_lock lock(m_Mutex);
  // There is no timeout: with size 8 and 8 leases out, a ninth caller blocks until one is
  // returned.
  m_Free.wait(lock, [this] { return !m_Idle.empty() || m_Out < m_Size; });
  ++m_Out;
  if (!m_Idle.empty()) {
    auto conn = std::move(m_Idle.back());
    m_Idle.pop_back();
    return Lease(this, std::move(conn));
  }
  // The slot is already counted in m_Out, so connecting, which can be slow, needs no lock and the
  // limit still holds.
  lock.unlock();
  return Lease(this, std::make_unique<PgConnection>(m_Conninfo));
}

void PgPool::Release(std::unique_ptr<PgConnection> conn) {
  std::lock_guard lock(m_Mutex);
  --m_Out;
  if (conn && conn->Ok()) m_Idle.push_back(std::move(conn));
  m_Free.notify_one();
}

}  // namespace meowt::server
