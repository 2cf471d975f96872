/*
 * Builds the one configuration in use by laying JSON files and two environment variables over the
 * struct's own defaults. Each load starts from a fresh AppConfig, passes it through the layers in
 * order, and only then stores it and hands the CA bundle to the HTTP client, so no half-loaded
 * state is ever stored. ReadAll holds the table of sections and keys, and Reader does the check
 * for each kind of value; a key that is absent leaves its field as the earlier layer set it.
 * Nothing here takes a lock, so loading and reading belong on one thread.
 */
#include "platform/config/AppConfig.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/http/HttpClient.h"

namespace meowt {
namespace {

// The function-local static is built with the struct's defaults on first use, so the configuration
// can be read before any load. There is only ever this one object, so a reference kept from Get
// shows the new values after a later Set.
AppConfig& Current() {
  static AppConfig config;
  return config;
}

// Only the CA bundle is pushed from here. An empty path is passed on too, so a Set that clears the
// bundle reaches the client as well.
void Apply(const AppConfig& config) { engine::HttpClient::Shared().SetCaBundle(config.caBundle); }

using Json = nlohmann::json;

// Reads one key; a wrong type is reported and the old value kept.
struct Reader {
  // A reference, not a copy: the string must outlive the Reader. Overlay keeps to this by using
  // its Reader only within its own call.
  const std::string& origin;

  // The message names the key and the expected form but not the value found, so a secret written
  // with the wrong type stays out of the log. It returns void, which lets the other void readers
  // report and leave with a single return statement.
  void Warn(const std::string& key, const char* expected) {
    engine::Log::Warning("AppConfig: " + origin + ": \"" + key + "\" must be " + expected + "; keeping the earlier value");
  }
  // An absent key returns silently and keeps the earlier layer's value, while an empty string
  // counts as a value and clears it.
  void String(const Json& section, const std::string& prefix, const char* key, std::string& out) {
    auto it = section.find(key);
    if (it == section.end()) return;
    if (!it->is_string()) return Warn(prefix + key, "a string");
    out = it->get<std::string>();
  }
  void Seconds(const Json& section, const std::string& prefix, const char* key, int& out) {
    auto it = section.find(key);
    if (it == section.end()) return;
    // The type test must come first, because get throws on a value that is not a number. The range
    // is checked as long long before narrowing: 4294967297 would otherwise wrap to 1 in a 32-bit
    // int and pass. A value written as 3.0 is stored as a float and is refused.
    if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > 600)
      return Warn(prefix + key, "a whole number of seconds from 1 to 600");
    out = it->get<int>();
  }
  void Code(const Json& section, const std::string& prefix, const char* key, std::initializer_list<int> allowed, int& out) {
    auto it = section.find(key);
    if (it == section.end()) return;
    if (!it->is_number_integer() || std::find(allowed.begin(), allowed.end(), it->get<long long>()) == allowed.end()) {
      // The message is built from the same list that was tested, so the two cannot drift apart:
      // {500, 1000} gives "one of 500 1000".
      std::string expected = "one of";
      for (int code : allowed) expected += " " + std::to_string(code);
      engine::Log::Warning("AppConfig: " + origin + ": \"" + prefix + key + "\" must be " + expected + "; keeping the earlier value");
      return;
    }
    out = it->get<int>();
  }
  void Path(const Json& section, const std::string& prefix, const char* key, std::string& out) {
    // Reading goes through String on a copy of the earlier value, which reuses its type check and
    // warning. An absent key, a wrong type and an unchanged text all leave the copy equal to out,
    // and the method ends before it touches the path.
    std::string value = out;
    String(section, prefix, key, value);
    if (value == out) return;
    // An origin that is empty or starts with '<' names no file, so there is no folder to start
    // from and a relative path stays relative.
    std::filesystem::path p(value);
    // A relative path means: next to the file that names it.
    if (!value.empty() && p.is_relative() && !origin.empty() && origin.front() != '<') p = std::filesystem::path(origin).parent_path() / p;
    // With the origin /data/meowt.json, "certs/../ca.pem" becomes /data/ca.pem. The normalising
    // works on the text alone, so the file need not exist yet. An empty value stays empty and is
    // not joined to the folder.
    out = value.empty() ? std::string() : p.lexically_normal().string();
  }
  // A platform identifier: empty (not set up) or 18 lower-case letters and digits.
  void PlatformId(const Json& section, const std::string& prefix, const char* key, std::string& out) {
    // The candidate is read into a copy, so text of the wrong form never reaches out. When the key
    // is absent, the copy is the earlier value, which is tested and written back unchanged.
    std::string value = out;
    String(section, prefix, key, value);
    // The length is counted in bytes and the ranges are spelt out, so the result does not depend
    // on the locale as std::isalnum would; an upper-case letter is refused.
    const bool ok = value.empty() || (value.size() == 18 && std::all_of(value.begin(), value.end(), [](char ch) {
                                        return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
                                      }));
    if (!ok) return Warn(prefix + key, "empty or 18 lower-case letters and digits");
    out = value;
  }
  // A count from -1 (off) to 99.
  void TrialCount(const Json& section, const std::string& prefix, const char* key, int& out) {
    auto it = section.find(key);
    if (it == section.end()) return;
    // -1 is the off value, so the range starts one below the smallest real count; 0 is a count of
    // its own and not the same as off.
    if (!it->is_number_integer() || it->get<long long>() < -1 || it->get<long long>() > 99)
      return Warn(prefix + key, "a whole number from -1 (off) to 99");
    out = it->get<int>();
  }
  // A text of at most 64 bytes.
  static bool ShortText(const Json& v) { return v.is_string() && !v.get<std::string>().empty() && v.get<std::string>().size() <= 64; }
  // Entries are gathered in a local list that replaces out as a whole at the end, so an override
  // does not add to the earlier layer's list. Bad entries are skipped one by one. A list in which
  // none is usable therefore ends up empty, and so does an explicit []. Boards and Rivals follow
  // the same rule.
  void Achievements(const Json& section, const std::string& prefix, const char* key, std::vector<AppConfig::LocalAchievement>& out) {
    auto it = section.find(key);
    if (it == section.end()) return;
    if (!it->is_array()) return Warn(prefix + key, "a list of {id, steps, name, description}");
    std::vector<AppConfig::LocalAchievement> list;
    for (const Json& item : *it) {
      // The order of these tests matters: operator[] on a const object must not be used for a
      // missing key, and get throws on the wrong type, so each contains and type test stands
      // before the access that relies on it.
      const bool ok = item.is_object() && item.contains("id") && ShortText(item["id"]) && item.contains("steps") &&
                      item["steps"].is_number_integer() && item["steps"].get<long long>() >= 1 && item["steps"].get<long long>() <= 100000;
      if (!ok) {
        engine::Log::Warning("AppConfig: " + origin + ": \"" + prefix + key + "\" skips an entry without an id and steps from 1 to 100000");
        continue;
      }
      AppConfig::LocalAchievement a;
      a.id = item["id"].get<std::string>();
      a.steps = item["steps"].get<int>();
      // Both texts are optional. One that is missing or not a string leaves the field empty,
      // without a log line, and the entry is still accepted.
      if (item.contains("name") && item["name"].is_string()) a.name = item["name"].get<std::string>();
      if (item.contains("description") && item["description"].is_string()) a.description = item["description"].get<std::string>();
      list.push_back(std::move(a));
    }
    out = std::move(list);
  }
  void Boards(const Json& section, const std::string& prefix, const char* key, std::vector<AppConfig::LocalBoard>& out) {
    auto it = section.find(key);
    if (it == section.end()) return;
    if (!it->is_array()) return Warn(prefix + key, "a list of {id, title, summed}");
    std::vector<AppConfig::LocalBoard> list;
    for (const Json& item : *it) {
      if (!item.is_object() || !item.contains("id") || !ShortText(item["id"])) {
        engine::Log::Warning("AppConfig: " + origin + ": \"" + prefix + key + "\" skips an entry without an id");
        continue;
      }
      AppConfig::LocalBoard b;
      b.id = item["id"].get<std::string>();
      // A title that is missing or not a string falls back to the id; an empty string is kept as
      // given.
      b.title = item.contains("title") && item["title"].is_string() ? item["title"].get<std::string>() : b.id;
      // Only a JSON true turns this on. A 1 or the text "true" counts as false, with no warning.
      b.summed = item.contains("summed") && item["summed"].is_boolean() && item["summed"].get<bool>();
      list.push_back(std::move(b));
    }
    out = std::move(list);
  }
  void Rivals(const Json& section, const std::string& prefix, const char* key, std::vector<AppConfig::LocalRival>& out) {
    auto it = section.find(key);
    if (it == section.end()) return;
    if (!it->is_array()) return Warn(prefix + key, "a list of {name, scores: {board id: score}}");
    std::vector<AppConfig::LocalRival> list;
    for (const Json& item : *it) {
      if (!item.is_object() || !item.contains("name") || !ShortText(item["name"]) || !item.contains("scores") ||
          !item["scores"].is_object()) {
        engine::Log::Warning("AppConfig: " + origin + ": \"" + prefix + key + "\" skips an entry without a name and scores");
        continue;
      }
      AppConfig::LocalRival r;
      r.name = item["name"].get<std::string>();
      // A score that is negative or not a whole number is dropped silently while the rival stays,
      // possibly with no scores at all. The board ids are not compared with the configured boards.
      for (auto score = item["scores"].begin(); score != item["scores"].end(); ++score) {
        if (score->is_number_integer() && score->get<long long>() >= 0) r.scores.emplace_back(score.key(), score->get<long long>());
      }
      list.push_back(std::move(r));
    }
    out = std::move(list);
  }
  void Sources(const Json& section, const std::string& prefix, const char* key, std::vector<std::string>& out) {
    auto it = section.find(key);
    if (it == section.end()) return;
    if (!it->is_array()) return Warn(prefix + key, "a list of https:// addresses");
    std::vector<std::string> list;
    for (const Json& item : *it) {
      if (!item.is_string() || item.get<std::string>().rfind("https://", 0) != 0) {
        engine::Log::Warning("AppConfig: " + origin + ": \"" + prefix + key + "\" skips an entry that is not an https:// address");
        continue;
      }
      list.push_back(item.get<std::string>());
    }
    // Unlike the other lists, this one may not end up empty: the earlier sources stay, because an
    // empty list would leave nothing to ask for the time.
    if (list.empty()) return Warn(prefix + key, "a list with at least one https:// address");
    out = std::move(list);
  }
};

// The sections and keys the file may hold; anything else is reported as unknown so that a
// misspelt key does not pass unnoticed.
void ReadAll(Reader& r, const Json& root, AppConfig& c) {
  using Fn = std::function<void(const Json&, const std::string&)>;
  // Each row holds a section name, the keys it accepts and the function that reads them. A new key
  // must go into both places: listed but not read, it is ignored without a word; read but not
  // listed, it takes effect and is still logged as unknown. The functions capture r and c by
  // reference, which holds because the table does not outlive this call.
  const std::vector<std::pair<const char*, std::pair<std::vector<const char*>, Fn>>> sections = {
      {"time",
       {{"sources", "request_timeout_seconds"},
        [&](const Json& s, const std::string& p) {
          r.Sources(s, p, "sources", c.timeSources);
          r.Seconds(s, p, "request_timeout_seconds", c.timeRequestTimeOutSeconds);
        }}},
      {"http",
       {{"ca_bundle", "download_timeout_seconds"},
        [&](const Json& s, const std::string& p) {
          r.Path(s, p, "ca_bundle", c.caBundle);
          r.Seconds(s, p, "download_timeout_seconds", c.downloadTimeOutSeconds);
        }}},
      {"platform",
       {{"client_id", "client_token", "level_leaderboard_id", "decorate_leaderboard_id", "clearance_3_achievement_id",
         "clearance_30_achievement_id", "local_compliance_code"},
        [&](const Json& s, const std::string& p) {
          r.String(s, p, "client_id", c.clientId);
          r.String(s, p, "client_token", c.clientToken);
          r.PlatformId(s, p, "level_leaderboard_id", c.levelLeaderBoardId);
          r.PlatformId(s, p, "decorate_leaderboard_id", c.decorateLeaderBoardId);
          // These ids are read as plain strings, because values such as the default "Clearance_3"
          // would fail the 18-character test in PlatformId.
          r.String(s, p, "clearance_3_achievement_id", c.clearance3AchievementId);
          r.String(s, p, "clearance_30_achievement_id", c.clearance30AchievementId);
          r.Code(s, p, "local_compliance_code", {500, 1000, 1001, 9002, 1100, 1200, 1030, 1050}, c.localComplianceCode);
        }}},
      {"local_platform",
       {{"achievements", "boards", "local_rivals", "trial_new_fans", "trial_unread_messages"},
        [&](const Json& s, const std::string& p) {
          r.Achievements(s, p, "achievements", c.localAchievements);
          r.Boards(s, p, "boards", c.localBoards);
          r.Rivals(s, p, "local_rivals", c.localRivals);
          r.TrialCount(s, p, "trial_new_fans", c.localTrialNewFans);
          r.TrialCount(s, p, "trial_unread_messages", c.localTrialUnreadMessages);
        }}},
      {"ads",
       {{"app_id", "app_key", "placement_id"},
        [&](const Json& s, const std::string& p) {
          r.String(s, p, "app_id", c.adAppId);
          r.String(s, p, "app_key", c.adAppKey);
          r.String(s, p, "placement_id", c.adPlacementId);
        }}},
      {"gift_code",
       {{"service_url", "timeout_seconds"},
        [&](const Json& s, const std::string& p) {
          r.String(s, p, "service_url", c.giftCodeServiceUrl);
          r.Seconds(s, p, "timeout_seconds", c.giftCodeTimeOutSeconds);
        }}},
      {"reserve",
       {{"icon_url", "res_url", "config_url", "jump_url"},
        [&](const Json& s, const std::string& p) {
          r.String(s, p, "icon_url", c.reserveIconUrl);
          r.String(s, p, "res_url", c.reserveResUrl);
          r.String(s, p, "config_url", c.reserveConfigUrl);
          r.String(s, p, "jump_url", c.reserveJumpUrl);
        }}},
      {"publisher",
       {{"site", "feedback_email", "player_group"},
        [&](const Json& s, const std::string& p) {
          r.String(s, p, "site", c.publisherSite);
          r.String(s, p, "feedback_email", c.feedbackEmail);
          r.String(s, p, "player_group", c.playerGroupNumber);
        }}},
  };
  // The loop follows the file's keys rather than the table's, which is how unknown ones are found.
  // A section the file leaves out is never visited and keeps its earlier values.
  for (auto item = root.begin(); item != root.end(); ++item) {
    const std::string& name = item.key();
    const Json& value = item.value();
    auto it = std::find_if(sections.begin(), sections.end(), [&](const auto& s) { return name == s.first; });
    if (it == sections.end()) {
      engine::Log::Warning("AppConfig: " + r.origin + ": unknown key \"" + name + "\"");
      continue;
    }
    if (!value.is_object()) {
      r.Warn(name, "an object");
      continue;
    }
    const std::string prefix = name + ".";
    const auto& keys = it->second.first;
    // An unknown key costs only a log line; the known keys beside it are still read afterwards.
    for (auto entry = value.begin(); entry != value.end(); ++entry) {
      const std::string& key = entry.key();
      if (std::find_if(keys.begin(), keys.end(), [&](const char* k) { return key == k; }) == keys.end())
        engine::Log::Warning("AppConfig: " + r.origin + ": unknown key \"" + prefix + key + "\"");
    }
    it->second.second(value, prefix);
  }
}

bool OverlayFile(AppConfig& config, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Error("AppConfig: cannot read " + path);
    return false;
  }
  std::ostringstream text;
  // An empty file inserts nothing and sets the fail state of text, but str() still returns an
  // empty string, which Overlay then refuses as JSON.
  text << in.rdbuf();
  // The path doubles as the origin, so log lines name the file and its relative paths resolve
  // beside it.
  return AppConfig::Overlay(config, text.str(), path);
}

// Starts again from the struct's defaults, so a value from an earlier load survives only if a
// layer names it again. The environment comes last so that it wins over both files.
bool LoadLayers(const std::string& overridePath, bool overrideRequired) {
  AppConfig config;
  bool ok = OverlayFile(config, AppConfig::DefaultFilePath());
  std::error_code ec;
  // OverlayFile stands before && so that the override is applied even when the defaults failed. A
  // missing optional override is no error, but one that exists and cannot be read or parsed makes
  // the result false. The error_code form of exists returns false instead of throwing.
  if (overrideRequired || std::filesystem::exists(overridePath, ec)) ok = OverlayFile(config, overridePath) && ok;
  AppConfig::OverlayEnvironment(config);
  // The result is installed even when ok is false, so whatever did load takes effect.
  AppConfig::Set(std::move(config));
  return ok;
}

}  // namespace

const AppConfig& AppConfig::Get() { return Current(); }

void AppConfig::Set(AppConfig config) {
  Current() = std::move(config);
  // Apply has to read the stored object, since config has been moved from by now.
  Apply(Current());
}

bool AppConfig::LoadDefault() { return LoadLayers(UserFilePath(), false); }

bool AppConfig::Load(const std::string& path) { return LoadLayers(path, true); }

bool AppConfig::Overlay(AppConfig& config, std::string_view jsonText, const std::string& origin) {
  // The last argument turns exceptions off: broken text gives a discarded value, which the next
  // test catches. An array or a bare number parses well but has no sections, so it is refused too.
  Json root = Json::parse(jsonText, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    engine::Log::Error("AppConfig: " + origin + " is not a JSON object; its settings are ignored");
    return false;
  }
  Reader reader{origin};
  ReadAll(reader, root, config);
  // True says only that the text was a JSON object; unknown or unsuitable keys inside it have been
  // logged and do not change the result.
  return true;
}

void AppConfig::OverlayEnvironment(AppConfig& config) {
  // A variable that is set but empty counts as not set, so it cannot wipe out a secret that came
  // from a file.
  if (const char* token = std::getenv("MEOWT_CLIENT_TOKEN"); token != nullptr && token[0] != '\0') config.clientToken = token;
  if (const char* key = std::getenv("MEOWT_AD_APP_KEY"); key != nullptr && key[0] != '\0') config.adAppKey = key;
}

std::string AppConfig::DefaultFilePath() {
  return (std::filesystem::path(engine::Application::ContentRoot()) / "config" / "meowt.json").string();
}

std::string AppConfig::UserFilePath() { return (std::filesystem::path(engine::Application::PersistentDataPath()) / "meowt.json").string(); }

}  // namespace meowt
