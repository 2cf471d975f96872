/*
 * Opens loopback TCP sockets on ports the kernel picks, either to listen without accepting or to
 * learn a free port number.
 */
#include "devserver/SilentPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace meowt::devserver {
namespace {

int BindLoopback(int* port) {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose; getsockname then overwrites addr with the real port in network
  // byte order.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(s);
    return -1;
  }
  *port = ntohs(addr.sin_port);
  return s;
}

}  // namespace

SilentPort::SilentPort() {
  int port = 0;
  m_Socket = BindLoopback(&port);
  if (m_Socket >= 0 && ::listen(m_Socket, 128) == 0) {
    m_Port = port;
  } else if (m_Socket >= 0) {
    ::close(m_Socket);
    m_Socket = -1;
  }
}

SilentPort::~SilentPort() {
  if (m_Socket >= 0) ::close(m_Socket);
}

// The socket is bound but never listens, and closing it frees the port, which another process may
// take later. Returns 0 on failure.
int SilentPort::FindClosedPort() {
  int port = 0;
  const int s = BindLoopback(&port);
  if (s < 0) return 0;
  ::close(s);
  return port;
}

}  // namespace meowt::devserver
