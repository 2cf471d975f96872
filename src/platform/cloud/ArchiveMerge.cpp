/*
 * Merges one saved record from the device and the cloud, using the last common state as a base
 * when there is one. MergeArchiveRecord walks the members, asks the rules how each is merged and
 * lets MergeValue decide. Where a rule cannot read its values, the side that changed since the
 * base wins, and `localLeads` breaks the tie. Names of members whose result differs from the
 * cloud's are appended to `kept`. The inputs are not modified.
 */
#include "platform/cloud/ArchiveMerge.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "framework/util/StringUtil.h"

namespace meowt {
namespace {

using nlohmann::json;

// The ids of a set value: the elements of an array (texts and numbers), or the pieces of a
// text joined with "_" (empty pieces dropped).
std::vector<std::string> IdsOf(const json& value) {
  // Items of other types are skipped, and a value that is neither array nor text gives no ids, so
  // a null side counts as an empty set.
  std::vector<std::string> ids;
  if (value.is_array()) {
    for (const json& item : value) {
      if (item.is_string())
        ids.push_back(item.get<std::string>());
      else if (item.is_number_integer())
        ids.push_back(std::to_string(item.get<std::int64_t>()));
    }
  } else if (value.is_string()) {
    ids = Framework::StringUtil::Split(value.get<std::string>(), "_", true);
  }
  return ids;
}

// `ids` in the shape of `like` (an array of texts, or one text joined with "_").
json SetValue(const std::vector<std::string>& ids, const json& like) {
  if (like.is_array()) return json(ids);
  return json(Framework::StringUtil::Join(ids, "_"));
}

bool Has(const std::vector<std::string>& ids, const std::string& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Appends in the order of `from`, so the ids already in `into` keep their places and come first.
void AddMissing(std::vector<std::string>& into, const std::vector<std::string>& from) {
  for (const std::string& id : from) {
    if (!Has(into, id)) into.push_back(id);
  }
}

std::optional<std::int64_t> NumberOf(const json& value) {
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    // At most 18 digits always fit in 64 bits, so the conversion below cannot overflow. Signs,
    // blanks and decimal points make the text unreadable as a number.
    if (text.empty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    return std::stoll(text);
  }
  return std::nullopt;
}

json MergeValue(const json& local, const json& cloud, const json& base, bool localLeads, ArchiveMergeRule rule) {
  if (local == cloud) return cloud;
  const bool known = !base.is_null();
  switch (rule) {
    case ArchiveMergeRule::Union: {
      // The leading side's order comes first: device "1_3" leading over cloud "1_2" gives "1_3_2".
      // The result takes the cloud's shape, or the device's if the cloud's value is null.
      std::vector<std::string> ids = IdsOf(localLeads ? local : cloud);
      AddMissing(ids, IdsOf(localLeads ? cloud : local));
      return SetValue(ids, cloud.is_null() ? local : cloud);
    }
    case ArchiveMergeRule::Max: {
      const std::optional<std::int64_t> l = NumberOf(local);
      const std::optional<std::int64_t> c = NumberOf(cloud);
      if (!l) return cloud;
      if (!c) return local;
      // Returns the winning value itself, so its type survives: device text "12" against cloud
      // number 9 stays the text "12". A tie takes the cloud's.
      return *l > *c ? local : cloud;
    }
    case ArchiveMergeRule::Or: {
      // True on either side wins; values that are not both booleans are settled as under Latest.
      if (local.is_boolean() && cloud.is_boolean()) return json(local.get<bool>() || cloud.get<bool>());
      break;
    }
    case ArchiveMergeRule::Delta: {
      const std::optional<std::int64_t> l = NumberOf(local);
      const std::optional<std::int64_t> c = NumberOf(cloud);
      const std::optional<std::int64_t> b = known ? NumberOf(base) : std::nullopt;
      // The device's change since the base is applied to the cloud's number: base 100, device 70,
      // cloud 150 gives 150 + (70 - 100) = 120. Without a readable base, or if the device's value
      // is not stored as an integer, Latest decides.
      if (l && c && b && local.is_number_integer()) {
        // Spending on both sides can pass zero: base 100, device 20, cloud 50 gives -30, stored as
        // 0. The upper end is capped at the 32-bit maximum.
        const std::int64_t merged = std::max<std::int64_t>(0, *c + (*l - *b));
        return json(std::min<std::int64_t>(merged, INT32_MAX));
      }
      break;
    }
    case ArchiveMergeRule::Marks: {
      const std::vector<std::string> l = IdsOf(local);
      const std::vector<std::string> c = IdsOf(cloud);
      std::vector<std::string> ids;
      // Without a base a removal cannot be told from an id the other side never had, so nothing is
      // dropped and both sets are joined.
      if (!known) {
        ids = localLeads ? l : c;
        AddMissing(ids, localLeads ? c : l);
      } else {
        // Kept: what both still have, and what either added since the base.
        const std::vector<std::string> b = IdsOf(base);
        // With base a, b, c, device a, c, d and cloud a, b, e, this loop keeps a and e and drops
        // b, which the device removed. The next loop adds d and leaves out c, which the cloud
        // removed.
        for (const std::string& id : c) {
          if (Has(l, id) || !Has(b, id)) ids.push_back(id);
        }
        for (const std::string& id : l) {
          if (!Has(ids, id) && !Has(b, id)) ids.push_back(id);
        }
      }
      return SetValue(ids, cloud.is_null() ? local : cloud);
    }
    case ArchiveMergeRule::Latest: break;
  }
  // Latest (and the fallback of a rule that cannot read its values): the side that changed.
  if (known && local == base) return cloud;
  if (known && cloud == base) return local;
  return localLeads ? local : cloud;
}

// Returns a reference, so `none` comes from the caller and has to outlive the result; a local
// fallback here would dangle.
const json& MemberOr(const json& object, const std::string& key, const json& none) {
  if (!object.is_object()) return none;
  const auto it = object.find(key);
  return it != object.end() ? *it : none;
}

}  // namespace

ArchiveMergeRule ArchiveMergeRules::RuleOf(std::string_view field) const {
  // The first entry with the name wins, and a field that is not listed gets the rule in `other`.
  for (const auto& [name, rule] : fields) {
    if (name == field) return rule;
  }
  return other;
}

json MergeArchiveRecord(std::string_view record, const json& local, const json& cloud, const json& base, bool localLeads,
                        const ArchiveMergeRules& rules, std::vector<std::string>& kept) {
  if (cloud.is_null()) return local;
  if (local.is_null()) return cloud;
  if (!local.is_object() || !cloud.is_object()) {
    // A record that is not an object on both sides has no members to match, so it is merged as one
    // value under the `other` rule.
    json merged = MergeValue(local, cloud, base, localLeads, rules.other);
    if (merged != cloud) kept.push_back(std::string(record));
    return merged;
  }
  static const json none;
  // Every member of the cloud's value, in its order, then the device's own extra members.
  json merged = json::object();
  for (auto it = cloud.begin(); it != cloud.end(); ++it) {
    const json& l = MemberOr(local, it.key(), none);
    // A member that is missing or null on the device takes the cloud's value without consulting a
    // rule.
    if (l.is_null()) {
      merged[it.key()] = it.value();
      continue;
    }
    merged[it.key()] = MergeValue(l, it.value(), MemberOr(base, it.key(), none), localLeads, rules.RuleOf(it.key()));
    // A member "a" of record "R" is reported as "R.a" when the merged value is not what the cloud
    // holds.
    if (merged[it.key()] != it.value()) kept.push_back(std::string(record) + "." + it.key());
  }
  for (auto it = local.begin(); it != local.end(); ++it) {
    // Members the cloud also has were settled above, so what remains exists on the device alone
    // and is carried over unchanged.
    if (!merged.contains(it.key())) {
      merged[it.key()] = it.value();
      kept.push_back(std::string(record) + "." + it.key());
    }
  }
  return merged;
}

}  // namespace meowt
