#pragma once

#include <string>

namespace sdk {

// Opens an address in another app (browser, mail, messenger): the desktop runs the
// desktop's opener, an Android build sends an intent; tests use a recording fake.
class IUrlOpener {
public:
  virtual ~IUrlOpener() = default;
  // Opens `url`; false when it was refused or could not be handed over. Never waits.
  virtual bool OpenUrl(const std::string& url) = 0;

  // The service in use (the local one unless another was set).
  static IUrlOpener& Current();
  // Makes `opener` current (not owned; null restores the local one).
  static void SetCurrent(IUrlOpener* opener);
};

}  // namespace sdk
