#pragma once

namespace meowt::devserver {

// A loopback TCP port that takes connections and never answers: the kernel completes the
// TCP handshake, nobody accepts, so a TLS client waits until its own time-out. Stands in
// for a server that has stopped responding.
class SilentPort {
public:
  // Opens the port on 127.0.0.1 (a free one).
  SilentPort();
  // Closes it.
  ~SilentPort();
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;

  // The port number, or 0 when opening failed.
  int Port() const { return m_Port; }

  // A loopback port with nothing listening at the moment of the call (connections to it are
  // refused at once).
  static int FindClosedPort();

private:
  int m_Socket = -1;
  int m_Port = 0;
};

}  // namespace meowt::devserver
