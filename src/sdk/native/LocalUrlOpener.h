#pragma once

#include <string>
#include <string_view>

#include "sdk/native/IProcessLauncher.h"
#include "sdk/native/IUrlOpener.h"

namespace sdk {

// Desktop opener: runs `xdg-open <url>` as an argument vector (no shell), only for the
// schemes a player's desktop should open from the game (https, mailto). The messenger's
// scheme has no desktop app, so its address is logged instead; anything else is refused.
class LocalUrlOpener final : public IUrlOpener {
public:
  // What the opener does with an address.
  enum class Verdict { Open, LogOnly, Refuse };

  // Starts programs through `launcher` (not owned; null = posix_spawn).
  explicit LocalUrlOpener(IProcessLauncher* launcher = nullptr) : m_Launcher(launcher) {}

  bool OpenUrl(const std::string& url) override;
  // The verdict for `url`: Open for https: and mailto: addresses (scheme in any case),
  // LogOnly for mqqapi:, Refuse for any other scheme, for no scheme, and for an address
  // with a control character, a space or a leading "-".
  static Verdict Classify(std::string_view url);

private:
  IProcessLauncher* m_Launcher;
};

}  // namespace sdk
