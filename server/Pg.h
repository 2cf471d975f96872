#pragma once

#include <libpq-fe.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace meowt::server {

// One query's result (owns the PGresult).
class PgResult {
public:
  PgResult() = default;
  explicit PgResult(PGresult* result) : m_Result(result, &PQclear) {}
  // True for a command or a query that succeeded.
  bool Ok() const;
  int Rows() const { return m_Result ? PQntuples(m_Result.get()) : 0; }
  bool IsNull(int row, int column) const { return PQgetisnull(m_Result.get(), row, column) != 0; }
  std::string Text(int row, int column) const;
  long long Int(int row, int column) const;
  // The SQLSTATE of a failure ("" when none), e.g. "40001" for a serialisation failure.
  std::string State() const;
  std::string Error() const;

private:
  std::shared_ptr<PGresult> m_Result;
};

// One connection. Every statement with outside values goes through Exec with parameters
// ($1, $2, ...): values never become part of the SQL text.
class PgConnection {
public:
  // Connects with a libpq connection string (host, port, dbname, user; the password comes
  // from the standard PGPASSWORD / PGPASSFILE settings, never from the code).
  explicit PgConnection(const std::string& conninfo);
  ~PgConnection();
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  bool Ok() const;
  std::string Error() const;
  PgResult Exec(const std::string& sql, const std::vector<std::optional<std::string>>& params = {});
  // Runs several statements without parameters (migrations).
  PgResult ExecScript(const std::string& sql);

private:
  PGconn* m_Conn = nullptr;
};

// A small pool of connections shared by the answering threads. A broken connection (the
// database restarted) is dropped when returned and a new one made on the next Acquire.
class PgPool {
public:
  PgPool(std::string conninfo, std::size_t size);

  class Lease {
  public:
    Lease(PgPool* pool, std::unique_ptr<PgConnection> conn) : m_Pool(pool), m_Conn(std::move(conn)) {}
    ~Lease();
    Lease(Lease&& other) noexcept : m_Pool(std::exchange(other.m_Pool, nullptr)), m_Conn(std::move(other.m_Conn)) {}
    Lease& operator=(Lease&&) = delete;
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    PgConnection* operator->() { return m_Conn.get(); }
    explicit operator bool() const { return m_Conn && m_Conn->Ok(); }

  private:
    PgPool* m_Pool;
    std::unique_ptr<PgConnection> m_Conn;
  };

  // A connection (made now when none is idle); check it with operator bool.
  Lease Acquire();

private:
  void Release(std::unique_ptr<PgConnection> conn);

  std::string m_Conninfo;
  std::size_t m_Size;
  std::mutex m_Mutex;
  std::condition_variable m_Free;
  std::vector<std::unique_ptr<PgConnection>> m_Idle;  // guarded by m_Mutex
  std::size_t m_Out = 0;                              // guarded by m_Mutex
};

}  // namespace meowt::server
