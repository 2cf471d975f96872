// The single-instance channel on real UNIX sockets in a temporary folder: two channels in
// one process play the running copy and a later start.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/SingleInstanceChannel.h"

namespace {

using engine::SingleInstanceChannel;
using Role = SingleInstanceChannel::Role;
namespace fs = std::filesystem;

class SingleInstanceChannelTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    char pattern[] = "/tmp/meowt-sic-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_Root = pattern;
    m_Folder = m_Root + "/run";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_Root, ec);
    engine::Log::SetStderrEnabled(true);
  }

  // A running copy that records what it receives.
  std::unique_ptr<SingleInstanceChannel> Primary() {
    auto channel = std::make_unique<SingleInstanceChannel>(m_Folder);
    EXPECT_EQ(channel->Claim(""), Role::Primary);
    channel->SetHandler([this](const std::string& m) { m_Received.push_back(m); });
    return channel;
  }
  // Connects to the socket by hand and writes `bytes`; closes unless `keepOpen`.
  int SendRaw(const std::string& path, const std::string& bytes, bool keepOpen = false) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0) << std::strerror(errno);
    if (!bytes.empty()) {
      EXPECT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    if (keepOpen) return fd;
    close(fd);
    return -1;
  }
  // A later start's Claim on another thread while the running copy polls, as its frames do.
  static Role ClaimWhilePolling(SingleInstanceChannel& running, SingleInstanceChannel& later, const std::string& message) {
    auto claim = std::async(std::launch::async, [&] { return later.Claim(message); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (claim.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready && std::chrono::steady_clock::now() < deadline)
      running.Poll();
    return claim.get();
  }
  static bool Logged(const engine::LogCapture& log, engine::LogLevel level, const std::string& part) {
    for (const auto& e : log.Entries())
      if (e.level == level && e.text.find(part) != std::string::npos) return true;
    return false;
  }

  std::string m_Root;
  std::string m_Folder;
  std::vector<std::string> m_Received;
};

TEST_F(SingleInstanceChannelTest, ALaterStartHandsItsLinkToTheRunningCopy) {
  auto running = Primary();
  EXPECT_TRUE(running->IsPrimary());
  SingleInstanceChannel later(m_Folder);
  EXPECT_EQ(ClaimWhilePolling(*running, later, "meowt://gifts?code=喵A%20B"), Role::Secondary);
  EXPECT_FALSE(later.IsPrimary());
  EXPECT_EQ(m_Received, (std::vector<std::string>{"meowt://gifts?code=喵A%20B"})) << "acknowledged after the handler had it";
  // A start without a link only learns that a copy runs; nothing is delivered or refused.
  engine::LogCapture log;
  SingleInstanceChannel plain(m_Folder);
  EXPECT_EQ(plain.Claim(""), Role::Secondary);
  running->Poll();
  EXPECT_EQ(m_Received.size(), 1u);
  EXPECT_FALSE(Logged(log, engine::LogLevel::Warning, "refused"));
  EXPECT_EQ(running->PendingConnections(), 0u);
}

// The same between two processes: a forked start hands its link over and ends as the
// secondary copy while the running one keeps polling.
TEST_F(SingleInstanceChannelTest, ASecondProcessHandsOverAndEnds) {
  auto running = Primary();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SingleInstanceChannel later(m_Folder);
    _exit(later.Claim("meowt://gifts?code=FORK") == Role::Secondary ? 0 : 1);
  }
  int status = 0;
  pid_t ended = 0;
  for (int i = 0; i < 2000 && ended == 0; ++i) {
    running->Poll();
    ended = waitpid(child, &status, WNOHANG);
    if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(ended, child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(m_Received, (std::vector<std::string>{"meowt://gifts?code=FORK"}));
}

TEST_F(SingleInstanceChannelTest, TheFolderAndSocketAreOwnerOnly) {
  fs::create_directories(m_Folder);
  chmod(m_Folder.c_str(), 0755);  // an existing folder left open is made private
  auto running = Primary();
  struct stat folder {
  }, sock{};
  ASSERT_EQ(lstat(m_Folder.c_str(), &folder), 0);
  ASSERT_EQ(lstat(running->GetSocketPath().c_str(), &sock), 0);
  EXPECT_TRUE(S_ISDIR(folder.st_mode));
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_TRUE(S_ISSOCK(sock.st_mode));
  EXPECT_EQ(sock.st_mode & 0777, 0600u);
  EXPECT_EQ(sock.st_uid, geteuid());
  // The running copy removes its socket when it ends.
  const std::string path = running->GetSocketPath();
  running.reset();
  EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
}

TEST_F(SingleInstanceChannelTest, AFolderThatIsALinkOrTooLongIsNotUsed) {
  fs::create_directories(m_Root + "/elsewhere");
  fs::create_directory_symlink(m_Root + "/elsewhere", m_Folder);
  engine::LogCapture log;
  SingleInstanceChannel linked(m_Folder);
  EXPECT_EQ(linked.Claim(""), Role::Unavailable);
  EXPECT_TRUE(Logged(log, engine::LogLevel::Warning, "not a folder"));
  SingleInstanceChannel deep(m_Root + "/" + std::string(120, 'd'));
  EXPECT_EQ(deep.Claim(""), Role::Unavailable);
  EXPECT_TRUE(Logged(log, engine::LogLevel::Warning, "too long"));
}

TEST_F(SingleInstanceChannelTest, AStaleSocketFromACrashedCopyIsReplaced) {
  fs::create_directories(m_Folder);
  chmod(m_Folder.c_str(), 0700);
  const std::string path = SingleInstanceChannel(m_Folder).GetSocketPath();
  {
    // What a crash leaves: a bound socket file that nobody listens on any more.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    close(fd);
    ASSERT_TRUE(fs::exists(fs::symlink_status(path)));
  }
  engine::LogCapture log;
  auto running = Primary();
  EXPECT_TRUE(Logged(log, engine::LogLevel::Info, "stale socket"));
  SingleInstanceChannel later(m_Folder);
  EXPECT_EQ(ClaimWhilePolling(*running, later, "meowt://gifts?code=1"), Role::Secondary);
  EXPECT_EQ(m_Received, (std::vector<std::string>{"meowt://gifts?code=1"}));
}

TEST_F(SingleInstanceChannelTest, BrokenMessagesAreRefusedAndLoggedEscaped) {
  auto running = Primary();
  struct Case {
    const char* name;
    std::string bytes;
    std::string logged;  // part of the refusal line
  };
  std::string header5 = SingleInstanceChannel::Frame("12345").substr(0, 4);
  const Case cases[] = {
      {"Oversized", SingleInstanceChannel::Frame(std::string(4097, 'a')), "more than 4096"},
      {"OversizedHeaderOnly", std::string("\x00\x01\x00\x01", 4), "announced 65537 bytes"},
      {"InvalidUtf8", SingleInstanceChannel::Frame("meowt://gifts?code=\xC3\x28"), "not valid UTF-8"},
      {"Overlong", SingleInstanceChannel::Frame("a\xC0\xAF"), "not valid UTF-8"},
      {"Surrogate", SingleInstanceChannel::Frame("a\xED\xA0\x80"), "not valid UTF-8"},
      {"Nul", SingleInstanceChannel::Frame(std::string("meowt://a\0b", 11)), "NUL"},
      {"Newline", SingleInstanceChannel::Frame("meowt://a\nINFO fake"), "control character"},
      {"ExtraBytes", SingleInstanceChannel::Frame("abc") + "def", "more bytes than announced"},
      {"Truncated", header5 + "12", "ended after 2 of 5 bytes"},
      {"HeaderCut", std::string("\x00\x00", 2), "inside the length"},
      {"Empty", SingleInstanceChannel::Frame(""), "empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    SendRaw(running->GetSocketPath(), c.bytes);
    running->Poll();
    EXPECT_TRUE(m_Received.empty());
    EXPECT_TRUE(Logged(log, engine::LogLevel::Warning, c.logged)) << (log.Entries().empty() ? "" : log.Entries().back().text);
    for (const auto& e : log.Entries()) {
      EXPECT_EQ(e.text.find('\n'), std::string::npos) << "raw newline in: " << e.text;
      EXPECT_EQ(e.text.find('\0'), std::string::npos);
    }
    EXPECT_EQ(running->PendingConnections(), 0u);
  }
  // The escaped bytes are in the line: "\x0A" for the newline, "\xC3" for the broken byte.
  engine::LogCapture log;
  SendRaw(running->GetSocketPath(), SingleInstanceChannel::Frame("x\n\xC3y"));
  running->Poll();
  EXPECT_TRUE(Logged(log, engine::LogLevel::Warning, "\"x\\x0A\\xC3y\""));
  // A good message after all that still arrives.
  SendRaw(running->GetSocketPath(), SingleInstanceChannel::Frame("meowt://gifts?code=ok"));
  running->Poll();
  EXPECT_EQ(m_Received, (std::vector<std::string>{"meowt://gifts?code=ok"}));
}

TEST_F(SingleInstanceChannelTest, ALaterStartDoesNotSendWhatTheRunningCopyWouldRefuse) {
  auto running = Primary();
  engine::LogCapture log;
  SingleInstanceChannel later(m_Folder);
  EXPECT_EQ(later.Claim(std::string(5000, 'x')), Role::NotHanded) << "the link is not lost in silence";
  EXPECT_TRUE(Logged(log, engine::LogLevel::Error, "cannot hand"));
  running->Poll();
  EXPECT_TRUE(m_Received.empty());
  EXPECT_FALSE(Logged(log, engine::LogLevel::Warning, "refused a message"));
}

// A later start reports its link handed over only when the running copy took it: not when
// the running copy turned the connection away (all its places taken), nor when it never
// read (a stalled frame).
TEST_F(SingleInstanceChannelTest, ALinkTheRunningCopyDidNotTakeIsNotReportedHanded) {
  auto running = Primary();
  std::vector<int> open;
  for (std::size_t i = 0; i < SingleInstanceChannel::kMaxPending; ++i)
    open.push_back(SendRaw(running->GetSocketPath(), std::string(1, '\0'), true));
  running->Poll();
  ASSERT_EQ(running->PendingConnections(), SingleInstanceChannel::kMaxPending);
  {
    engine::LogCapture log;
    SingleInstanceChannel later(m_Folder);
    EXPECT_EQ(ClaimWhilePolling(*running, later, "meowt://gifts?code=FULL"), Role::NotHanded);
    EXPECT_TRUE(m_Received.empty());
    EXPECT_TRUE(Logged(log, engine::LogLevel::Error, "did not acknowledge"));
    EXPECT_FALSE(Logged(log, engine::LogLevel::Info, "handed"));
  }
  for (int fd : open) close(fd);
  running->Poll();
  {
    engine::LogCapture log;
    SingleInstanceChannel later(m_Folder);
    later.SetAckTimeout(std::chrono::milliseconds(200));
    EXPECT_EQ(later.Claim("meowt://gifts?code=STALLED"), Role::NotHanded) << "nobody polled";
    EXPECT_TRUE(Logged(log, engine::LogLevel::Error, "no answer in 200 ms"));
  }
  // Once the running copy polls again, a new start gets through.
  SingleInstanceChannel again(m_Folder);
  EXPECT_EQ(ClaimWhilePolling(*running, again, "meowt://gifts?code=AGAIN"), Role::Secondary);
  EXPECT_EQ(m_Received.back(), "meowt://gifts?code=AGAIN");
}

// A caller that connects and then sends slowly never blocks a poll; a part-message waits
// across polls and completes, and one that stops short is dropped at its deadline.
TEST_F(SingleInstanceChannelTest, SlowCallersNeverBlockAPoll) {
  auto running = Primary();
  const std::string frame = SingleInstanceChannel::Frame("meowt://gifts?code=slow");
  const int fd = SendRaw(running->GetSocketPath(), frame.substr(0, 6), true);
  running->Poll();
  EXPECT_EQ(running->PendingConnections(), 1u);
  EXPECT_TRUE(m_Received.empty());
  ASSERT_EQ(send(fd, frame.data() + 6, frame.size() - 6, MSG_NOSIGNAL), static_cast<ssize_t>(frame.size() - 6));
  close(fd);
  running->Poll();
  EXPECT_EQ(m_Received, (std::vector<std::string>{"meowt://gifts?code=slow"}));

  running->SetReadTimeout(std::chrono::milliseconds(0));
  engine::LogCapture log;
  const int stalled = SendRaw(running->GetSocketPath(), frame.substr(0, 3), true);
  running->Poll();
  EXPECT_EQ(running->PendingConnections(), 0u);
  EXPECT_TRUE(Logged(log, engine::LogLevel::Warning, "did not arrive in time"));
  close(stalled);
}

TEST_F(SingleInstanceChannelTest, AtMostAFewCallersWaitAtOnce) {
  auto running = Primary();
  std::vector<int> open;
  for (std::size_t i = 0; i < SingleInstanceChannel::kMaxPending + 2; ++i)
    open.push_back(SendRaw(running->GetSocketPath(), std::string(1, '\0'), true));
  engine::LogCapture log;
  running->Poll();
  EXPECT_EQ(running->PendingConnections(), SingleInstanceChannel::kMaxPending);
  EXPECT_TRUE(Logged(log, engine::LogLevel::Warning, "already waiting"));
  for (int fd : open) close(fd);
}

// Another user: the folder keeps them out, and if they reach the socket anyway the
// running copy checks their uid and refuses them. Needs root to act as another user.
TEST_F(SingleInstanceChannelTest, OtherUsersAreRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to switch to another uid";
  auto running = Primary();
  const std::string path = running->GetSocketPath();
  auto tryAs = [&](uid_t uid) {
    const pid_t child = fork();
    if (child == 0) {
      if (setgid(65534) != 0 || setuid(uid) != 0) _exit(3);
      const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      std::strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
      if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) _exit(1);
      const std::string frame = SingleInstanceChannel::Frame("meowt://gifts?code=intruder");
      (void)!send(fd, frame.data(), frame.size(), MSG_NOSIGNAL);
      close(fd);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(tryAs(65534), 1);  // the private folder: cannot even connect
  // Open the way on purpose; the uid check must still turn the caller away.
  chmod(m_Root.c_str(), 0711);
  chmod(m_Folder.c_str(), 0711);
  chmod(path.c_str(), 0666);
  engine::LogCapture log;
  EXPECT_EQ(tryAs(65534), 0);
  running->Poll();
  EXPECT_TRUE(m_Received.empty());
  EXPECT_TRUE(Logged(log, engine::LogLevel::Warning, "refused a connection from uid 65534"));
  // A folder owned by someone else is not used at all.
  const std::string theirs = m_Root + "/theirs";
  fs::create_directories(theirs);
  ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
  SingleInstanceChannel foreign(theirs);
  EXPECT_EQ(foreign.Claim(""), Role::Unavailable);
}

TEST(SingleInstanceMessageTest, AcceptsOnlyShortCleanUtf8) {
  struct Case {
    std::string text;
    bool ok;
  };
  const Case cases[] = {
      {"meowt://gifts?code=ABC", true},
      {"喵喵救援 😺", true},
      {std::string(4096, 'a'), true},
      {std::string(4097, 'a'), false},
      {"", false},
      {"tab\tinside", false},
      {"del\x7F", false},
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xE2\x82", false},          // cut short
      {"\x80", false},              // a lone continuation byte
  };
  for (const Case& c : cases) EXPECT_EQ(SingleInstanceChannel::IsAcceptableMessage(c.text), c.ok) << c.text.size();
  EXPECT_EQ(SingleInstanceChannel::EscapeForLog("a\\b\"c\x01喵\xFF"), "a\\\\b\\\"c\\x01喵\\xFF");
  EXPECT_EQ(SingleInstanceChannel::EscapeForLog(std::string(10, 'z'), 4), "zzzz...");
}

}  // namespace
