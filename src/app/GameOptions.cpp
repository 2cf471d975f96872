/*
 * Turns the argument list into a GameOptions value in one pass from left to right, comparing each
 * argument with the known names. An option that takes a value consumes the following argument by
 * advancing the loop index, so that value is not matched as a name itself. Several driver options
 * also switch on the login press they build on. Problems add a line to the optional warning list
 * and parsing carries on with the next argument.
 */
#include "app/GameOptions.h"

#include <cstdlib>

namespace meowt {

GameOptions GameOptions::Parse(const std::vector<std::string>& args, std::vector<std::string>* warnings) {
  GameOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    // True when another argument follows, whatever it looks like. An option that needs a value but
    // stands last therefore matches no branch and ends at the unknown-option warning.
    const bool hasValue = i + 1 < args.size();
    if (name == "--preview" && hasValue) {
      o.preview = args[++i];
    } else if (name == "--param" && hasValue) {
      o.params.push_back(args[++i]);
    } else if (name == "--editor") {
      o.editor = true;
    } else if (name == "--level" && hasValue) {
      o.level = std::atoi(args[++i].c_str());
      // atoi gives 0 for text that does not begin with a number, so "abc" is reported just as 0
      // is.
      if (o.level <= 0 && warnings != nullptr) warnings->push_back("--level needs a level number above 0");
    } else if (name == "--autoplay" && hasValue) {
      const std::string range = args[++i];
      const std::size_t dash = range.find('-');
      // For "7-12" the dash is at 1, giving 7 and 12. For "7" there is no dash: substr takes the
      // whole text and the last level equals the first. For "-5" the part before the dash is empty
      // and reads as 0, which the check below refuses.
      o.autoplayFirst = std::atoi(range.substr(0, dash).c_str());
      o.autoplayLast = dash == std::string::npos ? o.autoplayFirst : std::atoi(range.substr(dash + 1).c_str());
      if ((o.autoplayFirst <= 0 || o.autoplayLast < o.autoplayFirst) && warnings != nullptr) {
        warnings->push_back("--autoplay needs a range such as 1-70");
        o.autoplayFirst = o.autoplayLast = 0;
      }
    } else if (name == "--external-taps") {
      o.externalTaps = true;
    } else if (name == "--on-saves") {
      o.onSaves = true;
    } else if (name == "--screenshot-dir" && hasValue) {
      o.screenshotDir = args[++i];
    } else if (name == "--replay" && hasValue) {
      o.replay = args[++i];
    } else if (name == "--deeplink") {
      // A bare --deeplink (last, or followed by another option) hands over an empty link.
      o.hasDeepLink = true;
      // rfind from position 0 can only match at the start, so this tests whether the next argument
      // begins with "--". In "--deeplink --editor" the link stays empty and the next pass reads
      // --editor.
      if (hasValue && args[i + 1].rfind("--", 0) != 0) o.deepLink = args[++i];
    } else if (name == "--platform-dir" && hasValue) {
      o.platformDir = args[++i];
    } else if (name == "--logged-out") {
      o.loggedOut = true;
    } else if (name == "--press-login") {
      o.pressLogin = true;
    } else if (name == "--leave-level") {
      // Sets both flags, because leaving the level is a step that comes after the login press.
      o.pressLogin = o.leaveLevel = true;
    } else if (name == "--tap-home") {
      o.pressLogin = o.tapHome = true;
    } else if (name == "--follow-guide") {
      o.pressLogin = o.followGuide = true;
      // The id is optional: a following argument that begins with "--" is left for the next pass,
      // and guideStop stays empty, which means playing to the end.
      if (hasValue && args[i + 1].rfind("--", 0) != 0) o.guideStop = args[++i];
    } else if (name == "--decorate" && hasValue) {
      o.pressLogin = true;
      o.decorate = args[++i];
    } else if (name == "--press-home" && hasValue) {
      o.pressLogin = true;
      o.pressHome = args[++i];
    } else if (warnings != nullptr) {
      // Only the name is skipped, not a value after it, so "--foo bar" gives two warnings.
      warnings->push_back("Unknown option \"" + name + "\" ignored");
    }
  }
  return o;
}

std::string GameOptions::Usage() {
  // Adjacent literals join into one string, so each printed line needs its own line break at the
  // end.
  return "  --preview ADDRESS   show one panel alone (its show animation run to the end)\n"
         "  --param VALUE       an argument for the previewed panel (repeatable)\n"
         "  --level N           start at shown level N, tutorial done (test builds)\n"
         "  --autoplay A-B      the bot plays levels A to B through the UI and reports each\n"
         "  --external-taps     ...naming each tap (\"tap X Y\", window pixels) for an outside driver to click\n"
         "  --on-saves          ...from the saved level on the saved data, over the local platform, uploading\n"
         "  --screenshot-dir D  the bot writes a mid-level and a success screenshot per level\n"
         "  --replay FILE       plays a recorded level (seed, props, actions) and prints each state\n"
         "  --editor            open the level editor (test builds); --param N opens level N\n"
         "  --deeplink URL      handle a link such as meowt://gifts?code=ABC (to the running game if one runs)\n"
         "  --platform-dir DIR  the local game platform's folder (default <data>/platform)\n"
         "  --logged-out        the local game platform starts with nobody logged in\n"
         "  --press-login       a driver presses the loading panel's login button (test builds)\n"
         "  --leave-level       ...and leaves the first level after a second, going home (test builds)\n"
         "  --tap-home          ...and taps the home room every 0.35 s (test builds)\n"
         "  --decorate SCENE    ...and plays a decorate-screen scene at home: color, toy, confirm,\n"
         "                      save (pick a toy, save, return home), picture, open, atlas, reward,\n"
         "                      rewardback (a group's reward taken in the atlas), or a type:\n"
         "                      bg, action, house, scaffold, bowl, water (test builds)\n"
         "  --follow-guide [ID] ...and plays the tutorial where it points, stopping at guide id ID (test builds)\n"
         "  --press-home NAME   ...and presses the home button rank, friend, achievement, cathouse, review,\n"
         "                      game or head once; name, avatar, gift: the head, then that settings button (test builds)\n";
}

}  // namespace meowt
