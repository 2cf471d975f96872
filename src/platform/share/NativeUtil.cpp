/*
 * Builds addresses for other apps as plain strings and opens them through one private gate, Open,
 * which logs an empty address instead of passing it on. The public openers read AppConfig, call
 * the matching builder and hand over the result. The order identifier is put together from the
 * network interface's address, the game time and a random number.
 */
#include "platform/share/NativeUtil.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/App.h"
#include "framework/log/LogManager.h"
#include "platform/config/AppConfig.h"
#include "sdk/native/IUrlOpener.h"

namespace meowt {
namespace {

// Drops all trailing slashes, so "site//" becomes "site" and a lone "/" becomes empty. An empty
// root makes both page builders return an empty string, which Open then reports.
std::string SiteRoot(std::string_view site) {
  while (!site.empty() && site.back() == '/') site.remove_suffix(1);
  return std::string(site);
}

}  // namespace

std::string NativeUtil::PrivacyPolicyUrl(std::string_view site) {
  const std::string root = SiteRoot(site);
  return root.empty() ? std::string{} : root + "/archives/PrivacyAgreement";
}

std::string NativeUtil::TermsOfUseUrl(std::string_view site) {
  const std::string root = SiteRoot(site);
  return root.empty() ? std::string{} : root + "/archives/UserAgreement";
}

std::string NativeUtil::JoinQQUrl(std::string_view qqTeam) {
  return "mqqapi://card/show_pslcard?src_type=internal&version=1&uin=" + std::string(qqTeam) + "&card_type=group&source=qrcode";
}

std::string NativeUtil::EscapeUriData(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Worst case: each input byte becomes three output characters.
  out.reserve(text.size() * 3);
  for (char c : text) {
    // Plain char may be signed; without the cast a UTF-8 byte such as 0xE4 could be negative and
    // index outside kHex. As unsigned it gives 'E' from the high half and '4' from the low half,
    // hence "%E4".
    const auto u = static_cast<unsigned char>(c);
    const bool plain =
        (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 0x0F]);
    }
  }
  return out;
}

// Subject and body are escaped so that an "&" or a line break in them ("%26", "%0A") cannot end
// the field early. The address goes in as it is.
std::string NativeUtil::MailUrl(std::string_view address, std::string_view subject, std::string_view body) {
  return "mailto:" + std::string(address) + "?subject=" + EscapeUriData(subject) + "&body=" + EscapeUriData(body);
}

std::string NativeUtil::FeedbackSubject() { return std::string("[USERFEED] ") + kProductName; }

std::string NativeUtil::TranslateSubject() { return std::string("[Translation] ") + kProductName + " Volunteer activity "; }

std::string NativeUtil::MailBody(int emptyLines, const DeviceInfo& info) {
  // The clamp matters because a negative int cast to size_t would ask for a gigantic string.
  std::string body(static_cast<std::size_t>(std::max(0, emptyLines)), '\n');
  body += "----------------------\n";
  body += "Version: " + info.version + "\n";
  body += "Language: " + info.language + "\n";
  body += "Device: " + info.device + "\n";
  body += "OS: " + info.os + "\n";
  body += "Screen: " + info.screen + "\n";
  return body;
}

NativeUtil::DeviceInfo NativeUtil::CurrentDeviceInfo() {
  DeviceInfo info;
  info.version = engine::Application::Version();
  const char* lang = std::getenv("LANG");
  info.language = lang != nullptr && *lang != '\0' ? lang : "Unknown";
  utsname names{};
  // When uname fails, device and os stay empty and the mail shows their labels with nothing behind
  // them.
  if (uname(&names) == 0) {
    info.device = names.nodename;
    info.os = std::string(names.sysname) + " " + names.release + " " + names.machine;
  }
  info.screen = std::to_string(engine::Screen::PixelWidth()) + " x " + std::to_string(engine::Screen::PixelHeight());
  return info;
}

std::string NativeUtil::BuildOrderId(std::string_view mac, TimeCenter::DateTime time, int random) {
  std::string when = TimeCenter::FormatLocal(time, "%m/%d/%Y %H:%M:%S");
  // The pattern normally yields 19 characters, so the padding acts on unusually short text; an
  // empty result from FormatLocal becomes ten zeros.
  if (when.size() < 10) when.insert(0, 10 - when.size(), '0');
  char digits[8];
  // Clamping keeps the number to six digits without a sign, which fits the 8-byte buffer with its
  // terminator: 42 gives "000042", and -5 gives "000000".
  std::snprintf(digits, sizeof digits, "%06d", std::clamp(random, 0, 999999));
  return "ORD-" + std::string(mac) + "-" + when + "-" + digits;
}

std::string NativeUtil::GetMacAddress() {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> interfaces;
  // With the error code overload, a directory that cannot be opened yields no entries instead of
  // throwing, and the method returns an empty string.
  for (const auto& entry : fs::directory_iterator("/sys/class/net", ec)) interfaces.push_back(entry.path());
  // Directory order is unspecified; sorting makes the choice repeatable, with "eth0" ahead of
  // "wlan0".
  std::sort(interfaces.begin(), interfaces.end());
  for (const fs::path& dir : interfaces) {
    engine::Log::Info("Network interface: " + dir.filename().string());
    std::ifstream file(dir / "address");
    std::string text;
    if (!std::getline(file, text)) continue;
    std::string hex;
    // "0a:1b" becomes "0A1B".
    for (char c : text)
      if (c != ':') hex.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    // Loopback reports an address of zeros, which would identify nothing, so the search goes on to
    // the next interface.
    if (hex.empty() || hex.find_first_not_of('0') == std::string::npos) continue;
    return hex;
  }
  return {};
}

std::string NativeUtil::GetDiffOrderID() {
  // Seeded once, on the first call; later calls continue the same sequence.
  static std::mt19937 random{std::random_device{}()};
  return BuildOrderId(GetMacAddress(), TimeCenter::Instance().GetTime(), std::uniform_int_distribution<int>(0, 999999)(random));
}

void NativeUtil::Open(const std::string& url, const char* what) {
  if (url.empty()) {
    Framework::LogManager::LogError(std::string("无法打开") + what + "：未配置地址");
    return;
  }
  sdk::IUrlOpener::Current().OpenUrl(url);
}

void NativeUtil::PrivacyPolicy() { Open(PrivacyPolicyUrl(AppConfig::Get().publisherSite), "隐私协议"); }

void NativeUtil::TermsOfUse() { Open(TermsOfUseUrl(AppConfig::Get().publisherSite), "用户协议"); }

void NativeUtil::RequestJoinQQ(const std::string& qqTeam) {
  // Checked here because JoinQQUrl returns a non-empty address even without a group number, so the
  // check in Open would not catch it. The mail openers test their address for the same reason.
  if (qqTeam.empty()) {
    Framework::LogManager::LogError("无法打开群名片：未配置群号");
    return;
  }
  Open(JoinQQUrl(qqTeam), "群名片");
}

void NativeUtil::SendEmail() {
  const std::string& address = AppConfig::Get().feedbackEmail;
  if (address.empty()) {
    Framework::LogManager::LogError("无法发送反馈邮件：未配置邮箱");
    return;
  }
  Open(MailUrl(address, FeedbackSubject(), MailBody(2, CurrentDeviceInfo())), "反馈邮件");
}

void NativeUtil::SendTranslateEmail() {
  const std::string& address = AppConfig::Get().feedbackEmail;
  if (address.empty()) {
    Framework::LogManager::LogError("无法发送反馈邮件：未配置邮箱");
    return;
  }
  Open(MailUrl(address, TranslateSubject(), MailBody(3, CurrentDeviceInfo())), "翻译邮件");
}

void NativeUtil::ApplicationExit() {
  // Does nothing when no App is running.
  if (engine::App* app = engine::App::Current()) app->RequestQuit();
}

}  // namespace meowt
