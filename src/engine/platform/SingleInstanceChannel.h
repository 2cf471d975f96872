#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Keeps one running copy of the app per data folder and lets a later start hand it a short
// text (a deep link) before exiting. The running copy holds a lock file and listens on a
// UNIX domain socket, both in a private folder (0700) that it owns; the socket file is 0600
// and every caller's uid is checked (SO_PEERCRED). A message is a 4-byte big-endian length
// followed by that many bytes of UTF-8 (at most kMaxMessage, no control characters), then
// the end of the stream; anything else is refused and logged with its bytes escaped. The
// running copy answers a message it took with one byte (kAck) after its handler has it; a
// later start counts its link as handed over only when that byte arrives.
// A socket file left by a crashed copy is found (nothing answers it) and replaced.
// Nothing blocks the frame: Poll() accepts and reads without waiting and is meant to be
// called once per frame on the main thread. Owned by main(); the socket goes with it.
class SingleInstanceChannel {
public:
  // The longest message a later start may hand over, in bytes.
  static constexpr std::size_t kMaxMessage = 4096;
  // Connections kept open at once while their message arrives; more are closed at once.
  static constexpr std::size_t kMaxPending = 8;
  // The byte the running copy sends back once a message reached its handler.
  static constexpr char kAck = 0x06;

  // What Claim() found.
  enum class Role {
    Primary,      // this process is the running copy and now listens
    Secondary,    // another copy runs and acknowledged the message (if any)
    Unavailable,  // the channel cannot be used here (logged); run alone
    NotHanded     // another copy runs but did not take the message (logged); the link is
                  // not delivered, and this copy must not run beside it on the same data
  };

  // Uses `folder` (created 0700 when missing) for the lock file and the socket `name`.
  SingleInstanceChannel(std::string folder, std::string name = "meowt");
  ~SingleInstanceChannel();
  SingleInstanceChannel(const SingleInstanceChannel&) = delete;
  SingleInstanceChannel& operator=(const SingleInstanceChannel&) = delete;

  // Becomes the running copy, or hands `message` (when not empty) to the one that runs.
  // Call once, at start-up, before the first frame.
  Role Claim(const std::string& message);
  // Sets who receives each accepted message (on the thread that calls Poll).
  void SetHandler(std::function<void(const std::string&)> handler) { m_Handler = std::move(handler); }
  // Accepts waiting callers and reads what they have sent, without blocking; a complete
  // valid message goes to the handler. Only the running copy does anything here.
  void Poll();

  // How long a caller may take to send its whole message before it is dropped.
  void SetReadTimeout(std::chrono::milliseconds timeout) { m_ReadTimeout = timeout; }
  // How long Claim() waits for the running copy to acknowledge a message (it reads once a
  // frame, and a frame of a loading copy can be long).
  void SetAckTimeout(std::chrono::milliseconds timeout) { m_AckTimeout = timeout; }
  // Path of the socket file.
  const std::string& GetSocketPath() const { return m_SocketPath; }
  // Whether Claim() made this the running copy.
  bool IsPrimary() const { return m_ListenFd >= 0; }
  // Connections whose message has not fully arrived yet.
  std::size_t PendingConnections() const { return m_Pending.size(); }

  // Whether `text` is a message the channel accepts: non-empty, at most kMaxMessage bytes,
  // valid UTF-8 (no overlong forms, no surrogates) and free of control characters.
  static bool IsAcceptableMessage(std::string_view text, std::string* why = nullptr);
  // `bytes` for a log line (Utf8::EscapeForLog): printable ASCII as is, valid UTF-8 beyond
  // ASCII as is, every other byte as \xNN (and the backslash as \\), cut after `limit` bytes
  // with "...".
  static std::string EscapeForLog(std::string_view bytes, std::size_t limit = 256);
  // The framed form of `message` that Claim() sends (tests send broken variants by hand).
  static std::string Frame(std::string_view message);

private:
  struct Pending {
    int fd = -1;
    std::string bytes;
    std::chrono::steady_clock::time_point deadline;
    bool delivered = false;
  };
  // What one attempt to reach a running copy found.
  enum class HandOff { NoListener, Handed, OtherUser, NotHanded };
  bool PrepareFolder();
  HandOff TryHandOff(const std::string& message);
  bool Listen();
  void AcceptAll();
  // Reads what is there; true when the connection is finished (delivered or refused).
  bool ReadFrom(Pending& pending);
  void Refuse(Pending& pending, const std::string& why);

  std::string m_Folder;
  std::string m_SocketPath;
  std::string m_LockPath;
  int m_LockFd = -1;
  int m_ListenFd = -1;
  std::vector<Pending> m_Pending;
  std::function<void(const std::string&)> m_Handler;
  std::chrono::milliseconds m_ReadTimeout{2000};
  std::chrono::milliseconds m_AckTimeout{5000};
};

}  // namespace engine
