#include "sdk/native/LocalUrlOpener.h"

#include <cctype>

#include "sdk/SdkLog.h"
#include "sdk/native/PosixProcessLauncher.h"

namespace sdk {
namespace {

std::string LowerScheme(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  for (char c : url.substr(0, colon)) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
    scheme.push_back(static_cast<char>(std::tolower(u)));
  }
  return std::isalpha(static_cast<unsigned char>(scheme.front())) ? scheme : std::string{};
}

}  // namespace

LocalUrlOpener::Verdict LocalUrlOpener::Classify(std::string_view url) {
  if (url.empty() || url.front() == '-') return Verdict::Refuse;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return Verdict::Refuse;
  const std::string scheme = LowerScheme(url);
  if (scheme == "https" || scheme == "mailto") return Verdict::Open;
  if (scheme == "mqqapi") return Verdict::LogOnly;
  return Verdict::Refuse;
}

bool LocalUrlOpener::OpenUrl(const std::string& url) {
  switch (Classify(url)) {
    case Verdict::Refuse: SdkLog::Warning("Refused to open an address of a scheme the desktop does not open: " + url); return false;
    case Verdict::LogOnly: SdkLog::Info("No messenger app on the desktop; address not opened: " + url); return false;
    case Verdict::Open: break;
  }
  static PosixProcessLauncher spawn;
  IProcessLauncher& launcher = m_Launcher != nullptr ? *m_Launcher : spawn;
  if (!launcher.Launch({"xdg-open", url})) {
    SdkLog::Error("Could not open the address: " + url);
    return false;
  }
  SdkLog::Info("Opened: " + url);
  return true;
}

}  // namespace sdk
