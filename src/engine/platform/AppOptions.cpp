/*
 * Turns the command line into an AppOptions value. The argc/argv overload only copies the
 * arguments after the program name into strings and passes them to the vector overload, which
 * walks them once from left to right. A setting given twice ends with its later valid value, since
 * each match writes straight into the result. Numbers go through ParseInt, and a rejected one
 * leaves a line in the warnings instead of stopping the parse.
 */
#include "engine/platform/AppOptions.h"

#include <charconv>
#include <string_view>

namespace engine {
namespace {

// Accepts the text only if the whole of it is a decimal number within low..high. "30x" fails
// because from_chars stops before the end, an empty text or an overflowing number fails through
// ec, and a leading plus or space is not accepted. On failure *out keeps its value, which is how
// callers retain their defaults.
bool ParseInt(std::string_view text, int low, int high, int* out) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
  *out = value;
  return true;
}

}  // namespace

AppOptions AppOptions::Parse(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] != nullptr ? argv[i] : "");
  return Parse(args);
}

AppOptions AppOptions::Parse(const std::vector<std::string>& args) {
  AppOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool hasValue = false;
    // Both "--frames 30" and "--frames=30".
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      // The split is at the first '=', so "--config=a=b" gives the name "--config" and the value
      // "a=b".
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      hasValue = true;
    }
    // Prefers the value attached with '=', otherwise consumes the next argument by advancing the
    // loop's own index, so that argument is not parsed again as an option. At the end of the list
    // it warns and returns false.
    auto takeValue = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= args.size()) {
        o.warnings.push_back(name + " needs a value; ignored");
        return false;
      }
      value = args[++i];
      return true;
    };
    if (name == "--headless") {
      o.headless = true;
    } else if (name == "--draw-every-frame") {
      o.drawEveryFrame = true;
    } else if (name == "--help" || name == "-h") {
      o.help = true;
    } else if (name == "--frame-stats") {
      if (takeValue() && !ParseInt(value, 1, 100000000, &o.frameStats))
        o.warnings.push_back("--frame-stats wants a whole number >= 1, not \"" + value + "\"; ignored");
    } else if (name == "--frames") {
      if (takeValue() && !ParseInt(value, 0, 100000000, &o.frames))
        o.warnings.push_back("--frames wants a whole number >= 0, not \"" + value + "\"; running until closed");
    } else if (name == "--fps") {
      if (takeValue() && !ParseInt(value, 0, 1000, &o.fps))
        o.warnings.push_back("--fps wants a number from 0 to 1000, not \"" + value + "\"; keeping " + std::to_string(o.fps));
      else
        o.fpsGiven = true;
    } else if (name == "--size") {
      if (takeValue()) {
        const auto x = value.find_first_of("xX");
        int w = 0, h = 0;
        // "540x960" splits at index 3 into 540 and 960; "540x960x2" fails because "960x2" is not a
        // whole number. Both parts land in locals first, so one bad half leaves both dimensions
        // unchanged.
        if (x == std::string::npos || !ParseInt(std::string_view(value).substr(0, x), 16, 16384, &w) ||
            !ParseInt(std::string_view(value).substr(x + 1), 16, 16384, &h)) {
          o.warnings.push_back("--size wants WIDTHxHEIGHT such as 540x960, not \"" + value + "\"; keeping " + std::to_string(o.width) +
                               "x" + std::to_string(o.height));
        } else {
          o.width = w;
          o.height = h;
        }
      }
    } else if (name == "--screenshot") {
      if (takeValue()) o.screenshot = value;
    } else if (name == "--data-dir") {
      if (takeValue()) o.dataDir = value;
    } else if (name == "--config") {
      if (takeValue()) o.configFile = value;
    } else if (name == "--assets") {
      if (takeValue()) o.assetsDir = value;
    } else {
      // Passes the argument as it was typed, not the split name, so "--level=3" reaches the game
      // in one piece.
      o.gameArgs.push_back(args[i]);
    }
  }
  return o;
}

std::string AppOptions::Usage() {
  return "Usage: meowt [options]\n"
         "  --headless          run without a display (offscreen rendering, fixed 1/60 s steps)\n"
         "  --frames N          stop after N frames\n"
         "  --screenshot PATH   write a PNG of the last frame\n"
         "  --size WxH          window size (default 540x960)\n"
         "  --fps N             frame cap (default 120, 0 = none)\n"
         "  --draw-every-frame  draw frames that change nothing on screen too (for comparisons)\n"
         "  --frame-stats N     log the median and 99th percentile frame time of every N frames\n"
         "  --data-dir DIR      folder for saved data and the log\n"
         "  --config FILE       settings file\n"
         "  --assets DIR        the game's content (assets/ and config/); default: ../share/meowt\n"
         "                      next to the executable, $MEOWT_ASSETS, or the source tree\n"
         "  --help              this text\n";
}

}  // namespace engine
