/*
 * Turns the game's ten archived records into one JSON payload and back, reaching each record
 * through a table of bindings indexed like MemberNames. For an upload, the records are read into
 * the shared Instance() and joined into text. A download or a merge result goes the other way: it
 * is parsed, each member is checked by its binding, and the store actions are held in the copy
 * until WriteToLocal runs them. Bindings must therefore be registered before a refresh, a download
 * check or a merge.
 */
#include "platform/cloud/GameArchiveData.h"

#include <algorithm>
#include <exception>

#include "framework/log/LogManager.h"

namespace meowt {
namespace {

// A function-local static is built on first call, so registering works however early in start-up
// it happens.
std::function<void(nlohmann::json&)>& MergeFixup() {
  static std::function<void(nlohmann::json&)> fixup;
  return fixup;
}

// Slot i belongs to MemberNames[i], the same index that m_Members and m_Writes use, so reordering
// the names moves all three together.
std::array<ArchiveRecordBinding, GameArchiveData::MemberNames.size()>& Bindings() {
  static std::array<ArchiveRecordBinding, GameArchiveData::MemberNames.size()> bindings;
  return bindings;
}

// Matches exact case, unlike FindMember: "playerdata" finds nothing here.
std::optional<std::size_t> IndexOf(std::string_view member) {
  const auto it = std::find(GameArchiveData::MemberNames.begin(), GameArchiveData::MemberNames.end(), member);
  if (it == GameArchiveData::MemberNames.end()) return std::nullopt;
  return static_cast<std::size_t>(it - GameArchiveData::MemberNames.begin());
}

// Folds only A to Z; other bytes, such as those of UTF-8 text, must be identical.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The member `name` of `object`: the exact name first, then regardless of ASCII case, as
// every saved record is read.
const nlohmann::json* FindMember(const nlohmann::json& object, std::string_view name) {
  // The returned pointer points into `object`, so it is good only while that document lives
  // unchanged. An exact key wins over one differing in case.
  const auto exact = object.find(name);
  if (exact != object.end()) return &*exact;
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (EqualsIgnoreCase(it.key(), name)) return &*it;
  }
  return nullptr;
}

// The JSON value of a member's text; nothing when the text does not parse.
std::optional<nlohmann::json> ParseMember(const std::string& text) {
  // The false turns parse exceptions off; bad text comes back as a discarded value instead.
  nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

}  // namespace

GameArchiveData& GameArchiveData::Instance() {
  static GameArchiveData instance;
  return instance;
}

bool GameArchiveData::RegisterRecord(std::string_view member, ArchiveRecordBinding binding) {
  const std::optional<std::size_t> index = IndexOf(member);
  if (!index) {
    Framework::LogManager::LogError("[Tap云存档] 存档没有这个成员: " + std::string(member));
    return false;
  }
  Bindings()[*index] = std::move(binding);
  return true;
}

void GameArchiveData::ClearRegistrations() {
  for (ArchiveRecordBinding& binding : Bindings()) binding = {};
  MergeFixup() = nullptr;
  // Also drops the cached texts, which were read through the bindings just cleared.
  Instance() = GameArchiveData{};
}

bool GameArchiveData::IsFullyRegistered() {
  // m_Progress and m_MergeRules may stay unset: Progress() skips such a member, and merging has
  // default rules.
  return std::all_of(Bindings().begin(), Bindings().end(), [](const ArchiveRecordBinding& b) { return b.m_ReadJson && b.m_PrepareWrite; });
}

void GameArchiveData::RefreshLocalDataToCache() {
  GameArchiveData& instance = Instance();
  for (std::size_t i = 0; i < kCount; ++i) {
    const ArchiveRecordBinding& binding = Bindings()[i];
    if (binding.m_ReadJson)
      instance.m_Members[i] = binding.m_ReadJson();
    else
      instance.m_Members[i].reset();
    instance.m_Writes[i] = nullptr;
  }
}

std::optional<GameArchiveData> GameArchiveData::FromDownloadedBytes(std::string_view bytes, std::string& error) {
  if (bytes.empty()) {
    error = "存档数据为空";
    return std::nullopt;
  }
  const nlohmann::json document = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (document.is_discarded()) {
    error = "存档数据不是有效的JSON";
    return std::nullopt;
  }
  if (!document.is_object()) {
    error = std::string("存档数据应为对象，实际为 ") + document.type_name();
    return std::nullopt;
  }
  GameArchiveData copy;
  for (std::size_t i = 0; i < kCount; ++i) {
    const std::string_view name = MemberNames[i];
    const nlohmann::json* found = FindMember(document, name);
    // A missing member and an explicit null end up alike, because SerializeToJson writes null for
    // an absent member and that must not count as data.
    const nlohmann::json value = found != nullptr ? *found : nlohmann::json();
    // A member the payload lacks (an older build's, or a damaged one) leaves the record as is.
    if (value.is_null()) continue;
    const ArchiveRecordBinding& binding = Bindings()[i];
    if (!binding.m_PrepareWrite) {
      Framework::LogManager::LogWarning("[Tap云存档] 存档成员未注册，忽略: " + std::string(name));
      continue;
    }
    std::string why;
    std::function<void()> write;
    try {
      // A check may throw, for instance when nlohmann::json converts a value of the wrong kind;
      // the catch turns that into a refusal of the payload.
      write = binding.m_PrepareWrite(value, document, why);
    } catch (const std::exception& e) {
      why = e.what();
    }
    // The empty action is what signals refusal, not the error text. Returning here discards the
    // actions already prepared for earlier members, so none of them runs.
    if (!write) {
      error = std::string(name) + ": " + (why.empty() ? "数据无效" : why);
      return std::nullopt;
    }
    copy.m_Members[i] = value.dump();
    copy.m_Writes[i] = std::move(write);
  }
  return copy;
}

GameArchiveData GameArchiveData::FromStoredText(std::string_view text) {
  GameArchiveData copy;
  const nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (document.is_discarded() || !document.is_object()) return copy;
  for (std::size_t i = 0; i < kCount; ++i) {
    const nlohmann::json* found = FindMember(document, MemberNames[i]);
    if (found != nullptr && !found->is_null()) copy.m_Members[i] = found->dump();
  }
  return copy;
}

std::optional<GameArchiveData> GameArchiveData::Merge(const GameArchiveData& local, const GameArchiveData& cloud,
                                                      const nlohmann::json& base, bool localLeads, std::vector<std::string>& kept,
                                                      std::string& error) {
  // ToJson gives every member a key, which the lookups below rely on: operator[] on a const object
  // must not be given a missing key.
  const nlohmann::json localDoc = local.ToJson();
  const nlohmann::json cloudDoc = cloud.ToJson();
  nlohmann::json merged = nlohmann::json::object();
  for (std::size_t i = 0; i < kCount; ++i) {
    const std::string name(MemberNames[i]);
    // The base may lack the member, so it is tested first; null then tells the merge that no base
    // is known.
    const nlohmann::json baseValue = base.is_object() && base.contains(name) ? base[name] : nlohmann::json();
    merged[name] = MergeArchiveRecord(name, localDoc[name], cloudDoc[name], baseValue, localLeads, Bindings()[i].m_MergeRules, kept);
  }
  if (MergeFixup()) MergeFixup()(merged);
  // Going back through text gives the merged values the same checks as a download, including
  // whatever the fixup changed, and creates their store actions.
  return FromDownloadedBytes(merged.dump(), error);
}

void GameArchiveData::SetMergeFixup(std::function<void(nlohmann::json&)> fixup) { MergeFixup() = std::move(fixup); }

nlohmann::json GameArchiveData::ToJson() const {
  nlohmann::json document = nlohmann::json::object();
  for (std::size_t i = 0; i < kCount; ++i) {
    const std::string name(MemberNames[i]);
    document[name] = m_Members[i] ? ParseMember(*m_Members[i]).value_or(nlohmann::json()) : nlohmann::json();
  }
  return document;
}

// Splices the stored texts in unparsed, in MemberNames order. ToJson().dump() sorts keys instead,
// putting DecorateData before GameCombatData, so compare this text only with other output of this
// method.
std::string GameArchiveData::SerializeToJson() const {
  std::string out = "{";
  for (std::size_t i = 0; i < kCount; ++i) {
    if (i > 0) out += ',';
    out += '"';
    out += MemberNames[i];
    out += "\":";
    out += m_Members[i] ? *m_Members[i] : std::string("null");
  }
  out += '}';
  return out;
}

void GameArchiveData::WriteToLocal() const {
  bool any = false;
  for (const std::function<void()>& write : m_Writes) {
    if (!write) continue;
    write();
    any = true;
  }
  // Re-reads the records once after all setters have run, so Instance() shows what they actually
  // stored.
  if (any) RefreshLocalDataToCache();
}

std::optional<std::int64_t> GameArchiveData::Progress() const {
  // Starts as nothing rather than 0, so a reported 0 still counts: members giving 0, nothing and
  // 12 yield 12.
  std::optional<std::int64_t> best;
  for (std::size_t i = 0; i < kCount; ++i) {
    const ArchiveRecordBinding& binding = Bindings()[i];
    if (!binding.m_Progress || !m_Members[i]) continue;
    const std::optional<nlohmann::json> value = ParseMember(*m_Members[i]);
    if (!value) continue;
    const std::optional<std::int64_t> progress = binding.m_Progress(*value);
    if (progress && (!best || *progress > *best)) best = progress;
  }
  return best;
}

std::optional<std::string> GameArchiveData::Member(std::string_view member) const {
  const std::optional<std::size_t> index = IndexOf(member);
  if (!index) return std::nullopt;
  return m_Members[*index];
}

}  // namespace meowt
