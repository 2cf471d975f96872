// Layer check: lists the includes between the folders of src/ (and between the subfolders of
// engine/) and fails on one that points up the layers, on two folders that include each other (or any longer cycle), on a folder that
// has no layer, on a rules-core include of anything but the standard library and
// nlohmann-json, and on a game folder (any but app/, dev/, engine/ and sdk/) that includes a
// desktop-only header: a desktop backend of engine/ or sdk/, or a desktop window-system
// header. Those are what an Android build replaces, so the game folders build there
// unchanged. It runs in `make test`.
//
//   layercheck [--src DIR]
//
// Prints one line per folder-to-folder arrow with its number of include lines, then one line
// per fault as file:line, and exits 1 when there is a fault.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The layers, top to bottom; folders on one row sit side by side.
const std::vector<std::vector<std::string>> kLayers = {
    {"app"},
    {"dev"},
    {"home", "decoration", "profile", "player"},
    {"puzzle_view"},
    {"level_editor"},
    {"puzzle"},
    {"puzzle/core"},
    {"platform"},
    {"tables", "widgets", "sdk"},
    {"framework"},
    // engine/, subfolder by subfolder: the backends on top, the object model at the bottom.
    {"engine/platform"},
    {"engine/registry"},
    {"engine/skeleton", "engine/tween"},
    {"engine/ui"},
    {"engine/audio"},
    {"engine/assets"},
    {"engine/input", "engine/text"},
    {"engine/render"},
    {"engine/http", "engine/prefs"},
    {"engine/core", "engine/time"},
};

// Headers the build generates (outside src/), which any folder may include.
const std::set<std::string> kGenerated = {"BuildInfo.h"};

// The folders that choose or implement backends; all others are game folders.
const std::set<std::string> kBackendFolders = {"app", "dev", "engine", "sdk"};

// The desktop backends (path prefixes under src/) and desktop window-system headers
// (prefixes of angled includes).
const std::vector<std::string> kDesktopOnly = {"engine/platform/WindowBackend.h",
                                               "engine/platform/HeadlessBackend.h",
                                               "engine/platform/SdlEventPump.h",
                                               "engine/platform/SdlAudio.h",
                                               "engine/platform/SingleInstanceChannel.h",
                                               "sdk/native/Local",
                                               "sdk/native/Posix",
                                               "sdk/tap/Local",
                                               "sdk/ads/Local"};
const std::vector<std::string> kDesktopSystem = {"SDL_syswm.h", "X11/", "wayland-", "gtk/", "gdk/", "glib", "gio/", "dbus/"};

bool StartsWithAny(const std::string& text, const std::vector<std::string>& prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return text.rfind(p, 0) == 0; });
}

// The row of `folder` (0 is the top), or -1 when it has none.
int RankOf(const std::string& folder) {
  for (size_t i = 0; i < kLayers.size(); ++i)
    if (std::find(kLayers[i].begin(), kLayers[i].end(), folder) != kLayers[i].end()) return static_cast<int>(i);
  return -1;
}

// The layer folder of a path relative to src/ ("puzzle/core/X.h" -> "puzzle/core",
// "engine/ui/Image.h" -> "engine/ui").
std::string FolderOf(const std::string& relative) {
  const size_t slash = relative.find('/');
  if (slash == std::string::npos) return {};
  const std::string first = relative.substr(0, slash);
  if (first == "puzzle" && relative.compare(slash + 1, 5, "core/") == 0) return "puzzle/core";
  if (first == "engine") {
    const size_t second = relative.find('/', slash + 1);
    if (second == std::string::npos) return first;
    return relative.substr(0, second);
  }
  return first;
}

// The top-level folder of a layer folder ("engine/ui" -> "engine").
std::string TopOf(const std::string& folder) { return folder.substr(0, folder.find('/')); }

struct Include {
  std::string file;  // relative to src/
  int line;
  std::string target;
  bool angled;
};

// The #include lines of one file.
std::vector<Include> ReadIncludes(const fs::path& path, const std::string& relative) {
  std::vector<Include> out;
  std::ifstream in(path);
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos || text[at] != '#') continue;
    at = text.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || text.compare(at, 7, "include") != 0) continue;
    at = text.find_first_of("\"<", at + 7);
    if (at == std::string::npos) continue;
    const char close = text[at] == '"' ? '"' : '>';
    const size_t end = text.find(close, at + 1);
    if (end == std::string::npos) continue;
    out.push_back({relative, line, text.substr(at + 1, end - at - 1), close == '>'});
  }
  return out;
}

// Whether an angled include is the standard library or nlohmann-json (what the rules core may use).
bool IsCoreAllowed(const std::string& target) {
  if (target.rfind("nlohmann/", 0) == 0) return true;
  return target.find('/') == std::string::npos && target.find('.') == std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path src = "src";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--src" && i + 1 < argc) {
      src = argv[++i];
    } else {
      std::fprintf(stderr, "usage: layercheck [--src DIR]\n");
      return 2;
    }
  }
  if (!fs::is_directory(src)) {
    std::fprintf(stderr, "layercheck: %s is not a folder\n", src.string().c_str());
    return 2;
  }

  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".inl") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());

  std::vector<std::string> faults;
  // Arrow counts, and the first include that makes each arrow (for the cycle report).
  std::map<std::pair<std::string, std::string>, int> arrows;
  std::map<std::pair<std::string, std::string>, std::string> firstSite;
  std::set<std::string> unplaced;

  for (const fs::path& path : files) {
    const std::string relative = fs::relative(path, src).generic_string();
    const std::string from = FolderOf(relative);
    const std::string site = "src/" + relative;
    if (RankOf(from) < 0) {
      if (unplaced.insert(from.empty() ? relative : from).second)
        faults.push_back(site + ":1: folder '" + (from.empty() ? std::string(".") : from) + "' has no layer");
      continue;
    }
    for (const Include& inc : ReadIncludes(path, relative)) {
      const std::string where = site + ":" + std::to_string(inc.line);
      const bool gameFolder = kBackendFolders.count(TopOf(from)) == 0;
      if (inc.angled) {
        if (gameFolder && StartsWithAny(inc.target, kDesktopSystem))
          faults.push_back(where + ": " + from + " includes <" + inc.target + ">, a desktop-only header");
        if (from == "puzzle/core" && !IsCoreAllowed(inc.target))
          faults.push_back(where + ": the rules core includes <" + inc.target + ">; it uses the standard library and nlohmann-json only");
        if (inc.target.rfind("SDL", 0) == 0 && TopOf(from) != "engine")
          faults.push_back(where + ": " + from + " includes <" + inc.target + ">; only engine/ talks to SDL");
        continue;
      }
      // A quoted include names a path under src/, or a file beside the includer.
      std::string target = inc.target;
      if (FolderOf(target).empty() || RankOf(FolderOf(target)) < 0) {
        const fs::path beside = path.parent_path() / inc.target;
        if (fs::exists(beside)) target = fs::relative(beside, src).generic_string();
      }
      if (kGenerated.count(inc.target) != 0) continue;
      const std::string to = FolderOf(target);
      if (gameFolder && StartsWithAny(target, kDesktopOnly))
        faults.push_back(where + ": " + from + " includes " + inc.target + ", a desktop-only header (a backend chosen in app/ or sdk/)");
      if (RankOf(to) < 0) {
        faults.push_back(where + ": includes \"" + inc.target + "\", which lies in no layer folder");
        continue;
      }
      if (to == from) continue;
      const auto key = std::make_pair(from, to);
      if (arrows[key]++ == 0) firstSite[key] = where;
      if (RankOf(to) < RankOf(from)) faults.push_back(where + ": " + from + " includes " + inc.target + ", which sits above it");
    }
  }

  // Cycles among folders of one row (arrows between rows already point one way only).
  std::map<std::string, std::set<std::string>> next;
  for (const auto& [key, count] : arrows) next[key.first].insert(key.second);
  std::set<std::pair<std::string, std::string>> reported;
  for (const auto& [key, count] : arrows) {
    const auto& [a, b] = key;
    // Is there a way back from b to a?
    std::vector<std::string> stack{b};
    std::set<std::string> seen{b};
    std::map<std::string, std::string> parent;
    bool back = false;
    while (!stack.empty() && !back) {
      const std::string at = stack.back();
      stack.pop_back();
      for (const std::string& n : next[at]) {
        if (!seen.insert(n).second) continue;
        parent[n] = at;
        if (n == a) {
          back = true;
          break;
        }
        stack.push_back(n);
      }
    }
    if (!back) continue;
    const auto pairKey = std::minmax(a, b);
    if (!reported.insert({pairKey.first, pairKey.second}).second) continue;
    std::string way = a;
    for (std::string at = a; at != b;) {
      at = parent[at];
      way = at + " -> " + way;
    }
    faults.push_back(firstSite[key] + ": " + a + " includes " + b + " while " + way + " (a cycle)");
  }

  std::printf("includes between the folders of src/ (from -> to: number of #include lines)\n");
  for (const auto& row : kLayers)
    for (const std::string& from : row)
      for (const auto& row2 : kLayers)
        for (const std::string& to : row2) {
          auto it = arrows.find({from, to});
          if (it != arrows.end()) std::printf("  %-13s -> %-13s %4d\n", from.c_str(), to.c_str(), it->second);
        }
  for (const std::string& fault : faults) std::printf("%s\n", fault.c_str());
  if (!faults.empty()) {
    std::printf("layercheck: %zu faults\n", faults.size());
    return 1;
  }
  std::printf("layercheck: every include points down the layers, no folder cycle, no desktop-only header in a game folder\n");
  return 0;
}
