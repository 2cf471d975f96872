/*
 * Lets a second start of the program pass its message to the copy already running, over a Unix
 * socket in a private folder. Claim first tries to connect and hand over; if nobody listens, a
 * file lock decides which starter may bind the socket and become primary. The primary must then
 * call Poll regularly, which accepts connections, gathers bytes without blocking, runs the handler
 * and sends the acknowledgement the other start is waiting for. On the wire a message is a 4-byte
 * big-endian length followed by UTF-8 text, ended by closing the sending side.
 */
#include "engine/platform/SingleInstanceChannel.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Bytes of the length prefix that Frame writes and ReadFrom strips.
constexpr std::size_t kHeader = 4;

std::string Errno() { return std::strerror(errno); }

// Fails when the path and its terminating NUL do not fit sun_path, rather than cutting it to a
// different path. PrepareFolder runs this check first, which is why Listen can ignore the result.
bool FillAddress(const std::string& path, sockaddr_un* addr) {
  std::memset(addr, 0, sizeof(*addr));
  addr->sun_family = AF_UNIX;
  if (path.size() + 1 > sizeof(addr->sun_path)) return false;
  std::memcpy(addr->sun_path, path.c_str(), path.size() + 1);
  return true;
}

// Asks the kernel who is at the other end of the socket, so the answer does not depend on anything
// the peer sends. The outputs are written only on success.
bool PeerUid(int fd, uid_t* uid, pid_t* pid) {
  ucred cred{};
  socklen_t len = sizeof(cred);
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof(cred)) return false;
  *uid = cred.uid;
  *pid = cred.pid;
  return true;
}

}  // namespace

SingleInstanceChannel::SingleInstanceChannel(std::string folder, std::string name) : m_Folder(std::move(folder)) {
  m_SocketPath = (std::filesystem::path(m_Folder) / (name + ".sock")).string();
  m_LockPath = (std::filesystem::path(m_Folder) / (name + ".lock")).string();
}

// The lock is released last: were it dropped before the unlink, a starting copy could bind the
// path and then have its new socket file removed by this one.
SingleInstanceChannel::~SingleInstanceChannel() {
  // Entries left between polls still own an open descriptor, since Poll erases finished ones in
  // the same pass that closes or hands over theirs.
  for (Pending& p : m_Pending) close(p.fd);
  if (m_ListenFd >= 0) {
    close(m_ListenFd);
    // Only the lock holder ever binds this path, so the file is ours to remove.
    unlink(m_SocketPath.c_str());
  }
  // The lock file stays: removing it would let a starting copy lock a file that is gone.
  if (m_LockFd >= 0) close(m_LockFd);
}

bool SingleInstanceChannel::PrepareFolder() {
  std::error_code ec;
  const std::filesystem::path folder(m_Folder);
  // The error code is not examined here; if the parent could not be made, the mkdir below fails
  // and reports it.
  if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), ec);
  // An existing folder is accepted for now; the checks that follow decide whether it can be used.
  if (mkdir(m_Folder.c_str(), 0700) != 0 && errno != EEXIST) {
    Log::Warning("Single instance: cannot make " + m_Folder + ": " + Errno());
    return false;
  }
  struct stat st {};
  // lstat does not follow links, so a symbolic link fails the folder test even when it points to a
  // folder.
  if (lstat(m_Folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    Log::Warning("Single instance: " + m_Folder + " is not a folder (a link?); not used");
    return false;
  }
  if (st.st_uid != geteuid()) {
    Log::Warning("Single instance: " + m_Folder + " belongs to another user; not used");
    return false;
  }
  // 077 selects the group and other permission bits: 0755 leaves 055 and is tightened to 0700,
  // while 0700 leaves 0 and needs no chmod. Listen relies on this privacy while its socket file is
  // being set up.
  if ((st.st_mode & 077) != 0 && chmod(m_Folder.c_str(), 0700) != 0) {
    Log::Warning("Single instance: cannot make " + m_Folder + " private: " + Errno());
    return false;
  }
  sockaddr_un addr{};
  if (!FillAddress(m_SocketPath, &addr)) {
    Log::Warning("Single instance: socket path too long (" + std::to_string(m_SocketPath.size()) + " bytes): " + m_SocketPath);
    return false;
  }
  return true;
}

// Connecting comes before locking, so the usual second start finishes without touching the lock.
// Primary means this process holds both the lock and the listening socket until destruction; the
// other roles leave neither open. Calling it again as primary returns Primary without sending the
// message.
SingleInstanceChannel::Role SingleInstanceChannel::Claim(const std::string& message) {
#ifdef __EMSCRIPTEN__
  // A browser tab has no other copy to reach: each page runs alone.
  (void)message;
  return Role::Unavailable;
#endif
  if (m_ListenFd >= 0) return Role::Primary;
  if (!PrepareFolder()) return Role::Unavailable;
  // NoListener and OtherUser both come out as Unavailable, meaning there is no copy this start can
  // deal with.
  const auto roleOf = [](HandOff result) {
    return result == HandOff::Handed ? Role::Secondary : result == HandOff::NotHanded ? Role::NotHanded : Role::Unavailable;
  };
  HandOff result = TryHandOff(message);
  if (result != HandOff::NoListener) return roleOf(result);

  // O_CLOEXEC keeps the descriptor out of programs this process executes; an inherited one would
  // hold the lock after this process had ended. O_NOFOLLOW refuses a symbolic link in place of the
  // lock file.
  m_LockFd = open(m_LockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (m_LockFd < 0) {
    Log::Warning("Single instance: cannot open " + m_LockPath + ": " + Errno());
    return Role::Unavailable;
  }
  // The kernel drops a flock when its holder dies, so a crash leaves a lock file but no lock.
  // LOCK_NB returns at once, letting the loser try the winner's socket instead of waiting for it
  // to exit.
  if (flock(m_LockFd, LOCK_EX | LOCK_NB) != 0) {
    close(m_LockFd);
    m_LockFd = -1;
    // Another copy holds the lock but is not listening yet: it is starting. Give it a
    // moment (this is the start-up of a process that is about to exit, not a frame).
    for (int attempt = 0; attempt < 50; ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      result = TryHandOff(message);
      if (result == HandOff::OtherUser) break;
      if (result != HandOff::NoListener) return roleOf(result);
    }
    Log::Warning("Single instance: another copy holds " + m_LockPath + " but does not answer; running alone");
    return Role::Unavailable;
  }
  // Reached only with the lock held, which is what entitles Listen to delete an existing socket
  // file. If listening fails the lock is given back, so another start can try.
  if (!Listen()) {
    close(m_LockFd);
    m_LockFd = -1;
    return Role::Unavailable;
  }
  return Role::Primary;
}

// Runs the sender's side of one exchange: connect, check the peer's user, send the frame, close
// the sending half and wait for one byte. NoListener invites Claim to go on towards becoming
// primary; Handed and NotHanded both mean a copy of this user was reached, so Claim stops there.
SingleInstanceChannel::HandOff SingleInstanceChannel::TryHandOff(const std::string& message) {
  sockaddr_un addr{};
  if (!FillAddress(m_SocketPath, &addr)) return HandOff::NoListener;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return HandOff::NoListener;
  // A running copy that has stopped reading must not hang this start: bounded waits.
  timeval tv{2, 0};
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv));
  if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0) {
    close(fd);
    return HandOff::NoListener;  // nobody listens: no copy runs, or the file is stale
  }
  uid_t uid = 0;
  pid_t pid = 0;
  // The check comes before any byte is sent, so a process of another user listening at this path
  // never receives the message.
  if (!PeerUid(fd, &uid, &pid) || uid != geteuid()) {
    Log::Warning("Single instance: the process at " + m_SocketPath + " belongs to another user; nothing sent");
    close(fd);
    return HandOff::OtherUser;
  }
  if (message.empty()) {
    close(fd);
    return HandOff::Handed;  // nothing to deliver: this start only learnt that a copy runs
  }
  std::string why;
  // The same test the receiver applies, made here so that a message it would refuse is reported
  // with its reason and not sent.
  if (!IsAcceptableMessage(message, &why)) {
    Log::Error("Single instance: cannot hand \"" + EscapeForLog(message) + "\" to process " + std::to_string(pid) + ": " + why);
    close(fd);
    return HandOff::NotHanded;
  }
  const std::string frame = Frame(message);
  std::size_t sent = 0;
  while (sent < frame.size()) {
    // send may take only part of the frame, so the loop resumes at the first unsent byte.
    // MSG_NOSIGNAL turns a closed peer into an error return; otherwise SIGPIPE could end this
    // process.
    const ssize_t n = send(fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      Log::Error("Single instance: handing over to process " + std::to_string(pid) + " failed: " + Errno());
      close(fd);
      return HandOff::NotHanded;
    }
    sent += static_cast<std::size_t>(n);
  }
  // The end of the stream tells the running copy the message is complete; its answer byte
  // tells this start that the message reached the game.
  shutdown(fd, SHUT_WR);
  // A zero timeval would mean waiting without limit, hence the minimum of 1 ms. A timeout of 2500
  // ms becomes 2 s and 500000 µs. The receiver answers only after its handler has run, so the
  // timeout has to cover its wait for the next Poll plus the handler's time.
  const auto waitMs = std::max<long long>(1, m_AckTimeout.count());
  timeval ackWait{static_cast<time_t>(waitMs / 1000), static_cast<suseconds_t>((waitMs % 1000) * 1000)};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &ackWait, sizeof(ackWait));
  char answer = 0;
  ssize_t got = 0;
  do {
    got = recv(fd, &answer, 1, 0);
  } while (got < 0 && errno == EINTR);
  close(fd);
  if (got == 1 && answer == kAck) {
    Log::Info("Single instance: handed \"" + EscapeForLog(message) + "\" to process " + std::to_string(pid));
    return HandOff::Handed;
  }
  Log::Error("Single instance: process " + std::to_string(pid) + " did not acknowledge \"" + EscapeForLog(message) + "\" (" +
             (got < 0 ? "no answer in " + std::to_string(waitMs) + " ms" : std::string("it closed the connection")) + ")");
  return HandOff::NotHanded;
}

// Must be called with the lock held, since it removes whatever file is at the socket path. On
// failure no descriptor is kept and m_ListenFd stays negative, which makes Poll do nothing.
bool SingleInstanceChannel::Listen() {
  struct stat st {};
  if (lstat(m_SocketPath.c_str(), &st) == 0) {
    // We hold the lock and nothing answered the connect: a crashed copy left it.
    Log::Info("Single instance: replacing the stale socket " + m_SocketPath);
    if (unlink(m_SocketPath.c_str()) != 0) {
      Log::Warning("Single instance: cannot remove " + m_SocketPath + ": " + Errno());
      return false;
    }
  }
  sockaddr_un addr{};
  FillAddress(m_SocketPath, &addr);
  // Non-blocking, so that AcceptAll gets EAGAIN when no caller waits instead of stalling the
  // thread that polls.
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    Log::Warning("Single instance: no socket: " + Errno());
    return false;
  }
  // The folder is 0700, so the moment between bind and chmod exposes nothing.
  if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0 || chmod(m_SocketPath.c_str(), 0600) != 0 ||
      listen(fd, 16) != 0) {
    Log::Warning("Single instance: cannot listen on " + m_SocketPath + ": " + Errno());
    close(fd);
    unlink(m_SocketPath.c_str());
    return false;
  }
  m_ListenFd = fd;
  return true;
}

// Works in two passes: the first advances each connection and removes the finished ones, the
// second runs the handler and acknowledges. The handler therefore never runs while m_Pending is
// being walked. It does run on the calling thread, so a slow handler delays this call and the
// answers still queued.
void SingleInstanceChannel::Poll() {
  if (m_ListenFd < 0) return;
  AcceptAll();
  std::vector<std::pair<std::string, int>> delivered;  // the message and its caller, to acknowledge
  const auto now = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < m_Pending.size();) {
    Pending& p = m_Pending[i];
    bool done = ReadFrom(p);
    if (done && p.delivered) {
      // The text without its length prefix moves to the second pass together with the descriptor.
      // Setting p.fd to -1 marks that change of owner, so the cleanup below does not close a
      // connection that still needs its answer.
      delivered.emplace_back(p.bytes.substr(kHeader), p.fd);
      p.fd = -1;
    }
    // The deadline is tested after reading, so a message whose last bytes are already here is
    // still taken even if its time has run out.
    if (!done && now >= p.deadline) {
      Refuse(p, "the message did not arrive in time (" + std::to_string(p.bytes.size()) + " bytes so far)");
      done = true;
    }
    if (done) {
      // Still open here only when the caller sent nothing; refused and delivered entries already
      // have -1. After the erase the next entry moves to index i, so i is not advanced.
      if (p.fd >= 0) close(p.fd);
      m_Pending.erase(m_Pending.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  for (const auto& [message, fd] : delivered) {
    Log::Info("Single instance: received \"" + EscapeForLog(message) + "\"");
    if (m_Handler) m_Handler(message);
    // The caller waits for this byte; one byte always fits an empty socket buffer. A caller
    // that has gone already is no error of ours.
    (void)!send(fd, &kAck, 1, MSG_NOSIGNAL);
    close(fd);
  }
}

// Takes connections until none is waiting. An accept error other than EINTR also ends the loop,
// leaving the rest to the next Poll.
void SingleInstanceChannel::AcceptAll() {
  for (;;) {
    // The flags are given again because on Linux an accepted socket does not inherit the
    // listener's non-blocking mode, and ReadFrom depends on it.
    const int fd = accept4(m_ListenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) Log::Warning("Single instance: accept failed: " + Errno());
      return;
    }
    uid_t uid = 0;
    pid_t pid = 0;
    if (!PeerUid(fd, &uid, &pid) || uid != geteuid()) {
      Log::Warning("Single instance: refused a connection from uid " + std::to_string(uid) + " (process " + std::to_string(pid) +
                   "): not this user");
      close(fd);
      continue;
    }
    // Bounds the descriptors and buffers that unfinished callers can hold at once.
    if (m_Pending.size() >= kMaxPending) {
      Log::Warning("Single instance: refused a connection from process " + std::to_string(pid) + ": " + std::to_string(kMaxPending) +
                   " already waiting");
      close(fd);
      continue;
    }
    // The time limit runs from acceptance and is not extended by later bytes, so a caller sending
    // slowly cannot keep its place indefinitely.
    m_Pending.push_back({fd, {}, std::chrono::steady_clock::now() + m_ReadTimeout, false});
  }
}

// Returns false while more bytes may come and true once the connection is finished, whether
// delivered, refused or empty; p.delivered tells a message from the rest. A message counts as
// complete only at the end of the stream, not when the announced number of bytes has arrived.
bool SingleInstanceChannel::ReadFrom(Pending& p) {
  char buffer[1024];
  for (;;) {
    const ssize_t n = recv(p.fd, buffer, sizeof(buffer), 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) return false;
      Refuse(p, "read failed: " + Errno());
      return true;
    }
    if (n == 0) break;  // the caller has finished
    p.bytes.append(buffer, static_cast<std::size_t>(n));
    if (p.bytes.size() >= kHeader) {
      const auto* h = reinterpret_cast<const unsigned char*>(p.bytes.data());
      // Big-endian: the bytes 0, 0, 1, 2 announce 258. Checking inside the loop stops an oversized
      // message early, so the buffer can pass the limit by no more than one 1024-byte read.
      const std::uint32_t length = (std::uint32_t{h[0]} << 24) | (std::uint32_t{h[1]} << 16) | (std::uint32_t{h[2]} << 8) | h[3];
      if (length > kMaxMessage) {
        Refuse(p, "announced " + std::to_string(length) + " bytes, more than " + std::to_string(kMaxMessage));
        return true;
      }
      if (p.bytes.size() > kHeader + length) {
        Refuse(p, "more bytes than announced (" + std::to_string(length) + ")");
        return true;
      }
    }
  }
  if (p.bytes.empty()) return true;  // a start without a message only checked that we run
  if (p.bytes.size() < kHeader) {
    Refuse(p, "the stream ended inside the length");
    return true;
  }
  const auto* h = reinterpret_cast<const unsigned char*>(p.bytes.data());
  const std::uint32_t length = (std::uint32_t{h[0]} << 24) | (std::uint32_t{h[1]} << 16) | (std::uint32_t{h[2]} << 8) | h[3];
  // Only a short stream gets this far, as surplus bytes were refused in the loop. A header
  // announcing 0 bytes passes here and is then refused as empty by IsAcceptableMessage.
  if (p.bytes.size() != kHeader + length) {
    Refuse(p, "the stream ended after " + std::to_string(p.bytes.size() - kHeader) + " of " + std::to_string(length) + " bytes");
    return true;
  }
  std::string why;
  if (!IsAcceptableMessage(std::string_view(p.bytes).substr(kHeader), &why)) {
    Refuse(p, why);
    return true;
  }
  // The connection stays open for the acknowledgement that Poll sends after the handler.
  p.delivered = true;
  return true;
}

// Closes the connection without the acknowledgement byte, so the sender reports NotHanded. The
// entry itself stays in m_Pending for Poll to erase, and the -1 keeps Poll from closing the
// descriptor a second time.
void SingleInstanceChannel::Refuse(Pending& p, const std::string& why) {
  const std::string_view body = p.bytes.size() > kHeader ? std::string_view(p.bytes).substr(kHeader) : std::string_view(p.bytes);
  Log::Warning("Single instance: refused a message (" + why + "): \"" + EscapeForLog(body) + "\"");
  close(p.fd);
  p.fd = -1;
}

// Both ends use this rule: non-empty, at most kMaxMessage bytes, valid UTF-8 and no control
// characters, which also excludes tabs and newlines. It stops at the first offence and puts the
// reason in *why, which may be null.
bool SingleInstanceChannel::IsAcceptableMessage(std::string_view text, std::string* why) {
  const auto fail = [&](std::string reason) {
    if (why != nullptr) *why = std::move(reason);
    return false;
  };
  if (text.empty()) return fail("empty");
  if (text.size() > kMaxMessage) return fail(std::to_string(text.size()) + " bytes, more than " + std::to_string(kMaxMessage));
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == 0) return fail("a NUL byte at " + std::to_string(i));
    if (c < 0x20 || c == 0x7F) return fail("a control character at " + std::to_string(i));
    // The result is the length of the sequence starting at i, with 0 taken as invalid. Stepping by
    // it keeps i on the first byte of a character, so continuation bytes are not tested as starts.
    const std::size_t n = Utf8::SequenceAt(text, i);
    if (n == 0) return fail("not valid UTF-8 at byte " + std::to_string(i));
    i += n;
  }
  return true;
}

std::string SingleInstanceChannel::EscapeForLog(std::string_view bytes, std::size_t limit) { return Utf8::EscapeForLog(bytes, limit); }

// Writes the length most significant byte first, as ReadFrom expects: a message of 300 bytes
// starts with 00 00 01 2C. TryHandOff checks the size beforehand, so the 32-bit length matches the
// text.
std::string SingleInstanceChannel::Frame(std::string_view message) {
  const auto n = static_cast<std::uint32_t>(message.size());
  std::string out;
  out += static_cast<char>((n >> 24) & 0xFF);
  out += static_cast<char>((n >> 16) & 0xFF);
  out += static_cast<char>((n >> 8) & 0xFF);
  out += static_cast<char>(n & 0xFF);
  out.append(message);
  return out;
}

}  // namespace engine
