#include "engine/assets/ContentPacks.h"

#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <string>

#include "engine/core/Application.h"

namespace engine {
namespace {

// The page's pack loader (pre.js) counts each pack's bytes as they arrive.
EM_JS(double, PackBytes, (const char* pack, int total), {
  var p = Module.meowtPacks && Module.meowtPacks[UTF8ToString(pack)];
  return p ? (total ? p.total : p.loaded) : 0;
});

}  // namespace

// A pack writes all of its files at once, its marker among them.
bool ContentPacks::IsReady(std::string_view pack) {
  struct stat info {};
  const std::string marker = Application::ContentRoot() + "/packs/" + std::string(pack) + ".ready";
  return ::stat(marker.c_str(), &info) == 0;
}

bool ContentPacks::AllReady() { return IsReady("game") && IsReady("more"); }

PackProgress ContentPacks::Progress(std::string_view pack) {
  const std::string name(pack);
  return {PackBytes(name.c_str(), 0), PackBytes(name.c_str(), 1)};
}

}  // namespace engine
