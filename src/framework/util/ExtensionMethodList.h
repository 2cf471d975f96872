#pragma once

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "framework/util/CombinationHelper.h"

namespace Framework {

// List helpers. The random ones draw from the platform's generator (seeded from the device),
// never from RandomUtils, so they do not disturb a level's reproducible stream.
class ExtensionMethodList {
public:
  // Shuffles in place: for n from the last position down to 1, swaps element n with one at a
  // uniformly chosen position from 0 to n - 1.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    for (std::size_t n = list.size(); n-- > 1;) std::swap(list[n], list[Uniform(n - 1)]);
  }
  // A uniformly chosen element (removed from the list when `remove`); T{} for an empty list.
  template <class T>
  static T RandomItem(std::vector<T>& list, bool remove) {
    if (list.empty()) return T{};
    const std::size_t at = Uniform(list.size() - 1);
    T item = list[at];
    if (remove) list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    return item;
  }
  // A uniformly chosen position, or -1 for an empty list.
  template <class T>
  static int RandomIndex(const std::vector<T>& list) {
    return list.empty() ? -1 : static_cast<int>(Uniform(list.size() - 1));
  }
  // Up to `count` distinct positions, drawn by a partial Fisher–Yates pass from the front.
  template <class T>
  static std::vector<int> RandomIndexList(const std::vector<T>& list, int count) {
    std::vector<int> positions(list.size());
    for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = static_cast<int>(i);
    const std::size_t take = count <= 0 ? 0 : std::min(positions.size(), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < take; ++i) std::swap(positions[i], positions[i + Uniform(positions.size() - 1 - i)]);
    positions.resize(take);
    return positions;
  }
  // A shallow copy.
  template <class T>
  static std::vector<T> Clone(const std::vector<T>& list) {
    return list;
  }
  // Every combination of `count` elements, in lexicographic order of positions.
  template <class T>
  static std::vector<std::vector<T>> Combination(const std::vector<T>& list, int count) {
    return CombinationHelper<T>::Combine(list, count);
  }
  // Sorts texts by Compare, ascending when `isForward`, else descending.
  static void Sort(std::vector<std::string>& list, bool isForward);
  // Shorter text first (length in UTF-16 units); equal lengths unit by unit by code value.
  static int Compare(std::string_view s1, std::string_view s2);
  // The sum of the texts' lengths in UTF-16 units, plus one per gap when `addSpace`.
  static int Total(const std::vector<std::string>& list, bool addSpace);

private:
  // A uniform integer from 0 to `upper` inclusive.
  static std::size_t Uniform(std::size_t upper);
};

}  // namespace Framework
