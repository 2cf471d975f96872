/*
 * Supplies the non-template parts of the list helpers: the random source behind the shuffles and
 * picks, and text ordering and lengths measured in UTF-16 units.
 */
#include "framework/util/ExtensionMethodList.h"

#include "framework/util/StringUtil.h"

namespace Framework {

std::size_t ExtensionMethodList::Uniform(std::size_t upper) {
  // One generator per thread, seeded on first use, so concurrent callers need no lock.
  thread_local std::mt19937_64 generator{std::random_device{}()};
  return std::uniform_int_distribution<std::size_t>(0, upper)(generator);
}

int ExtensionMethodList::Compare(std::string_view s1, std::string_view s2) {
  const std::u16string a = StringUtil::Utf8ToUtf16(s1);
  const std::u16string b = StringUtil::Utf8ToUtf16(s2);
  // Length decides before content, so "z" sorts ahead of "aa".
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  const int order = a.compare(b);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

void ExtensionMethodList::Sort(std::vector<std::string>& list, bool isForward) {
  std::stable_sort(list.begin(), list.end(), [isForward](const std::string& x, const std::string& y) {
    const int order = Compare(x, y);
    return isForward ? order < 0 : order > 0;
  });
}

int ExtensionMethodList::Total(const std::vector<std::string>& list, bool addSpace) {
  std::size_t total = 0;
  for (const std::string& text : list) total += StringUtil::Utf8ToUtf16(text).size();
  // Two texts have one gap: "ab" and "c" give 3 + 1 = 4.
  if (addSpace && !list.empty()) total += list.size() - 1;
  return static_cast<int>(total);
}

}  // namespace Framework
