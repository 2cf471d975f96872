#include "puzzle/core/CombatTool.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "puzzle/core/CombatConst.h"
#include "puzzle/core/CombatLog.h"
#include "puzzle/core/CombatResConst.h"

namespace meowt {

namespace {

// Folds a 64-bit sum back into a 32-bit field (C++20 conversions wrap, never trap).
int32_t Fold(int64_t v) { return static_cast<int32_t>(v); }

// Replaces the first "{0}" in `pattern` with `value`.
std::string FormatOne(std::string_view pattern, std::string_view value) {
  std::string out(pattern);
  if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
  return out;
}

// Thrown inside Deserialize only, to leave the reader with the reason for the log line.
struct ReadError {
  std::string what;
};

int32_t ReadInt32(const nlohmann::json& value, const char* name) {
  if (value.is_number_integer()) {
    // Unsigned values above int64 are stored as unsigned; both kinds are range-checked here.
    if (value.is_number_unsigned()) {
      auto u = value.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        throw ReadError{std::string("成员超出范围: ") + name};
      }
      return static_cast<int32_t>(u);
    }
    auto s = value.get<int64_t>();
    if (s < std::numeric_limits<int32_t>::min() || s > std::numeric_limits<int32_t>::max()) {
      throw ReadError{std::string("成员超出范围: ") + name};
    }
    return static_cast<int32_t>(s);
  }
  if (value.is_number_float()) {
    // Whole numbers written with a fraction part ("2.0") are read; others are not integers.
    double d = value.get<double>();
    if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max()) {
      return static_cast<int32_t>(d);
    }
    throw ReadError{std::string("成员不是32位整数: ") + name};
  }
  throw ReadError{std::string("成员类型错误: ") + name};
}

const nlohmann::json& RequireObject(const nlohmann::json& value, const char* name) {
  if (!value.is_object()) throw ReadError{std::string("成员不是对象: ") + name};
  return value;
}

// The level's guide tags. A tag is only a pointer for the tutorial, so a bad one is logged and
// left out rather than failing the level: the tutorial then passes the step that wanted it.
void ReadGuideTags(const nlohmann::json& tags, CombatData& data) {
  if (!tags.is_array()) {
    CombatLog::Error("关卡引导标记无效: m_GuideTags 不是数组");
    return;
  }
  const auto catCount = static_cast<int64_t>(data.m_GameCatDataLists.size());
  for (const nlohmann::json& item : tags) {
    try {
      RequireObject(item, "m_GuideTags[]");
      const auto tag = item.find("m_Tag");
      if (tag == item.end() || !tag->is_string() || tag->get<std::string>().empty()) throw ReadError{"m_Tag 不是非空字符串"};
      const auto index = item.find("m_CatIndex");
      if (index == item.end()) throw ReadError{"缺少 m_CatIndex"};
      const int32_t at = ReadInt32(*index, "m_CatIndex");
      if (at < 0 || at >= catCount) throw ReadError{"m_CatIndex 超出猫列表: " + std::to_string(at)};
      CombatGuideTag read{tag->get<std::string>(), at};
      const bool taken = std::any_of(data.m_GuideTags.begin(), data.m_GuideTags.end(),
                                     [&read](const CombatGuideTag& t) { return t.m_Tag == read.m_Tag || t.m_CatIndex == read.m_CatIndex; });
      if (taken) throw ReadError{"重复的标记或猫: " + read.m_Tag};
      data.m_GuideTags.push_back(std::move(read));
    } catch (const ReadError& e) {
      CombatLog::Error("关卡引导标记无效: " + e.what);
    }
  }
}

}  // namespace

std::pair<Vector2Int, Vector2Int> CombatTool::GetPositionAndArea(const RectInt& b, int dir) {
  const int64_t x = b.x, y = b.y, w = b.width, h = b.height;
  switch (dir) {
    case 0: return {{b.x, b.y}, {b.width, b.height}};
    case 1: return {{b.x, Fold(y + h - 1)}, {b.height, b.width}};
    case 2: return {{Fold(x + w - 1), Fold(y + h - 1)}, {b.width, b.height}};
    default: return {{Fold(x + w - 1), b.y}, {b.height, b.width}};
  }
}

RectInt CombatTool::GetBounds(Vector2Int pos, int dir, Vector2Int area) {
  const int64_t px = pos.x, py = pos.y, ax = area.x, ay = area.y;
  switch (dir) {
    case 0: return {pos.x, pos.y, area.x, area.y};
    case 1: return {pos.x, Fold(py - ax + 1), area.y, area.x};
    case 2: return {Fold(px - ax + 1), Fold(py - ay + 1), area.x, area.y};
    default: return {Fold(px - ay + 1), pos.y, area.y, area.x};
  }
}

bool CombatTool::CheckRectIntersection(const RectInt& a, const RectInt& b) {
  // A flat rectangle covers no cell; the bare corner test would let one lying strictly inside
  // another count as an overlap.
  if (a.width == 0 || a.height == 0 || b.width == 0 || b.height == 0) return false;
  return b.XMin() < a.XMax() && b.XMax() > a.XMin() && b.YMin() < a.YMax() && b.YMax() > a.YMin();
}

int CombatTool::GetOppositeDirection(int dir) {
  // Taken in 64 bits and kept non-negative, so that -1 or INT_MAX still give a direction.
  return static_cast<int>(((int64_t{dir} + 2) % 4 + 4) % 4);
}

bool CombatTool::IsBoardCat(const RectInt& b, int dir) {
  constexpr int64_t kEnd = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  constexpr int32_t kMaxSide = 16;  // bounds the cells one cat makes the index store and scan
  return dir >= 0 && dir <= 3 && b.width > 0 && b.height > 0 && b.width <= kMaxSide && b.height <= kMaxSide && b.XMax() <= kEnd &&
         b.YMax() <= kEnd;
}

RectInt CombatTool::GetNewRectByDirStep(const RectInt& r, int dir, int step) {
  const int64_t s = step;
  switch (dir) {
    case 0: return {r.x, r.y, r.width, Fold(r.height + s)};
    case 1: return {r.x, r.y, Fold(r.width + s), r.height};
    case 2: return {r.x, Fold(r.y - s), r.width, Fold(r.height + s)};
    default: return {Fold(r.x - s), r.y, Fold(r.width + s), r.height};
  }
}

Vector2Int CombatTool::GetFinalMovePositionByDis(Vector2Int pos, int dir, int dis) {
  const int64_t n = dis;
  switch (dir) {
    case 0: return {pos.x, Fold(pos.y + n)};
    case 1: return {Fold(pos.x + n), pos.y};
    case 2: return {pos.x, Fold(pos.y - n)};
    default: return {Fold(pos.x - n), pos.y};
  }
}

std::string CombatTool::Serialize(const CombatData& data) {
  nlohmann::ordered_json cats = nlohmann::ordered_json::array();
  for (const CombatCatData& cat : data.m_GameCatDataLists) {
    nlohmann::ordered_json bounds;
    bounds["x"] = cat.m_Bounds.x;
    bounds["y"] = cat.m_Bounds.y;
    bounds["width"] = cat.m_Bounds.width;
    bounds["height"] = cat.m_Bounds.height;
    nlohmann::ordered_json item;
    item["m_Bounds"] = std::move(bounds);
    item["m_Dir"] = cat.m_Dir;
    cats.push_back(std::move(item));
  }
  nlohmann::ordered_json root;
  root["m_GameID"] = data.m_GameID;
  root["m_GameCatDataLists"] = std::move(cats);
  // Only the levels the tutorial points into carry tags; the others keep their text as it was.
  if (!data.m_GuideTags.empty()) {
    nlohmann::ordered_json tags = nlohmann::ordered_json::array();
    for (const CombatGuideTag& tag : data.m_GuideTags) {
      nlohmann::ordered_json item;
      item["m_Tag"] = tag.m_Tag;
      item["m_CatIndex"] = tag.m_CatIndex;
      tags.push_back(std::move(item));
    }
    root["m_GuideTags"] = std::move(tags);
  }
  return root.dump();
}

std::optional<CombatData> CombatTool::Deserialize(std::string_view serializedData) {
  nlohmann::json root = nlohmann::json::parse(serializedData.begin(), serializedData.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    CombatLog::Error("关卡数据解析失败: 不是有效的JSON");
    return std::nullopt;
  }
  try {
    RequireObject(root, "关卡");
    CombatData data;
    if (auto it = root.find("m_GameID"); it != root.end()) data.m_GameID = ReadInt32(*it, "m_GameID");
    if (auto it = root.find("m_GameCatDataLists"); it != root.end()) {
      if (!it->is_array()) throw ReadError{"成员不是数组: m_GameCatDataLists"};
      data.m_GameCatDataLists.reserve(it->size());
      for (const nlohmann::json& item : *it) {
        RequireObject(item, "m_GameCatDataLists[]");
        CombatCatData cat;
        if (auto b = item.find("m_Bounds"); b != item.end()) {
          RequireObject(*b, "m_Bounds");
          if (auto f = b->find("x"); f != b->end()) cat.m_Bounds.x = ReadInt32(*f, "x");
          if (auto f = b->find("y"); f != b->end()) cat.m_Bounds.y = ReadInt32(*f, "y");
          if (auto f = b->find("width"); f != b->end()) cat.m_Bounds.width = ReadInt32(*f, "width");
          if (auto f = b->find("height"); f != b->end()) cat.m_Bounds.height = ReadInt32(*f, "height");
        }
        if (auto d = item.find("m_Dir"); d != item.end()) cat.m_Dir = ReadInt32(*d, "m_Dir");
        data.m_GameCatDataLists.push_back(cat);
      }
    }
    if (auto it = root.find("m_GuideTags"); it != root.end()) ReadGuideTags(*it, data);
    return data;
  } catch (const ReadError& e) {
    CombatLog::Error("关卡数据解析失败: " + e.what);
    return std::nullopt;
  }
}

std::string CombatTool::FormatTimeChinese(double totalSeconds) {
  // NaN and negative times read as 0; absurdly long ones are capped so the parts stay integral.
  constexpr double kMaxSeconds = 1e15;
  if (!(totalSeconds > 0)) totalSeconds = 0;
  if (totalSeconds > kMaxSeconds) totalSeconds = kMaxSeconds;
  const auto h = static_cast<int64_t>(std::floor(totalSeconds / 3600));
  const auto m = static_cast<int64_t>(std::floor(std::fmod(totalSeconds, 3600) / 60));
  const auto s = static_cast<int64_t>(std::floor(std::fmod(totalSeconds, 60)));
  std::string text;
  if (h > 0) text += std::to_string(h) + "小时";
  if (m > 0) text += std::to_string(m) + "分钟";
  if (s > 0 || text.empty()) text += std::to_string(s) + "秒";
  return text;
}

CombatLevelLocation CombatTool::GetLevelLocation(int32_t id) {
  const int64_t zeroBased = int64_t{id} - 1;
  const int64_t group = zeroBased / CombatConst::LevelSplitNum;  // truncates towards zero
  return {Fold(group), Fold(zeroBased - group * CombatConst::LevelSplitNum)};
}

std::string CombatTool::GetLevelGroupAddress(int32_t group) {
  return std::string(CombatResConst::LevelPathRoot) + FormatOne(CombatResConst::LevelNamePrefix, std::to_string(group));
}

std::optional<CombatData> CombatTool::GetLevelFromGroup(const CombatDataGroup& group, int32_t id) {
  const CombatLevelLocation at = GetLevelLocation(id);
  // An index outside the list (level 0, negative numbers, a short group) reads as an empty
  // element rather than past the end of the list.
  const bool inside = at.index >= 0 && static_cast<size_t>(at.index) < group.m_GameDataLists.size();
  if (!inside || group.m_GameDataLists[static_cast<size_t>(at.index)].empty()) {
    CombatLog::Error(FormatOne("加载关卡资源失败，关卡id:{0}", std::to_string(id)));
    return std::nullopt;
  }
  return Deserialize(group.m_GameDataLists[static_cast<size_t>(at.index)]);
}

}  // namespace meowt
