// PosixProcessLauncher in the browser: a page starts no programs. The one thing the game
// launches is the desktop's URL opener with an address; the page opens that address in a new
// tab instead, and refuses everything else.
#include "sdk/native/PosixProcessLauncher.h"

#include <emscripten/emscripten.h>

#include "sdk/SdkLog.h"

namespace sdk {
namespace {

EM_JS(void, OpenInNewTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

bool IsHttps(const std::string& url) { return url.rfind("https:", 0) == 0 && url.find_first_of("\r\n\"") == std::string::npos; }

}  // namespace

bool PosixProcessLauncher::Launch(const std::vector<std::string>& argv) {
  if (argv.size() >= 2 && IsHttps(argv.back())) {
    OpenInNewTab(argv.back().c_str());
    return true;
  }
  SdkLog::Error("A page cannot start " + (argv.empty() ? std::string("a program") : argv.front()));
  return false;
}

}  // namespace sdk
