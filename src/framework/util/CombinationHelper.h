#pragma once

#include <cstddef>
#include <vector>

namespace Framework {

// Enumerates the combinations of `count` elements of a list, in lexicographic order of
// their positions ({0,1}, {0,2}, …, {1,2}, …). Used by ExtensionMethodList::Combination.
template <class T>
class CombinationHelper {
public:
  // Every combination of `count` elements of `list`; one empty combination for `count` 0,
  // none when `count` is negative or larger than the list.
  static std::vector<std::vector<T>> Combine(const std::vector<T>& list, int count) {
    std::vector<std::vector<T>> result;
    if (count < 0 || static_cast<std::size_t>(count) > list.size()) return result;
    const std::size_t k = static_cast<std::size_t>(count);
    std::vector<std::size_t> positions(k);
    for (std::size_t i = 0; i < k; ++i) positions[i] = i;
    while (true) {
      std::vector<T> combination;
      combination.reserve(k);
      for (const std::size_t p : positions) combination.push_back(list[p]);
      result.push_back(std::move(combination));
      // Find the rightmost position that can still move right.
      std::size_t i = k;
      while (i > 0 && positions[i - 1] == list.size() - k + (i - 1)) --i;
      if (i == 0) break;
      ++positions[i - 1];
      for (std::size_t j = i; j < k; ++j) positions[j] = positions[j - 1] + 1;
    }
    return result;
  }
};

}  // namespace Framework
