#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/filter/ACNode.h"
#include "framework/filter/SensitiveWordType.h"

namespace Framework {

// Masks forbidden words in player names: the words are kept per category and matched with an
// Aho-Corasick automaton over 16-bit text units (UTF-16), so every occurrence, overlapping or
// nested, is replaced unit for unit by "*" and the result has as many units as the input.
// Matching is exact (no case or width folding). Text in and out is UTF-8; the u16 overloads
// work on units directly. One filter for the whole run (Instance(), safe to create from any
// thread); used from the main thread. Words added take effect at the next build.
class SensitiveWordFilter {
public:
  // The ideographic comma, the default word separator.
  static constexpr char16_t IdeographicComma = u'\u3001';

  // The single filter.
  static SensitiveWordFilter& Instance();

  // An empty filter (tests; the game uses Instance()).
  SensitiveWordFilter();
  SensitiveWordFilter(const SensitiveWordFilter&) = delete;
  SensitiveWordFilter& operator=(const SensitiveWordFilter&) = delete;

  // Splits `wordStr` at every ideographic comma and adds the non-empty pieces (trimmed when
  // `trimWhitespace`); nothing for a blank text.
  void AddSensitiveWordsBySplit(std::string_view wordStr, SensitiveWordType type, bool trimWhitespace);
  // The same with the given separator characters (each code point of `separators` is one);
  // nothing when `separators` is empty.
  void AddSensitiveWordsBySplit(std::string_view wordStr, SensitiveWordType type, std::string_view separators, bool trimWhitespace);
  // Trims `word` and, unless blank or already in the category, adds it and inserts it into the trie.
  void AddSensitiveWord(std::string_view word, SensitiveWordType type);
  // AddSensitiveWord for each word, in order.
  void AddSensitiveWords(const std::vector<std::string>& words, SensitiveWordType type);
  // Walks from the root along the word's units, creating nodes, and marks the word's end.
  void InsertWordToACAutomaton(std::u16string_view word);
  // Computes every failure link (breadth first); run after adding words, before filtering.
  void BuildACAutomaton();
  // `userName` with every occurrence of every word replaced by "*" per text unit; empty for empty input.
  std::string FilterUserName(std::string_view userName) const;
  // The same over 16-bit units.
  std::u16string FilterUserName(std::u16string_view userName) const;
  // Empties one category and rebuilds the automaton.
  void ClearSensitiveWords(SensitiveWordType type);
  // Empties every category and rebuilds.
  void ClearAllSensitiveWords();
  // Drops the trie, inserts every word of every category again and builds.
  void RebuildACAutomaton();

  // The words of one category (tests and tools).
  const std::set<std::u16string>& Words(SensitiveWordType type) const;

private:
  void AddSplit(std::u16string_view text, SensitiveWordType type, std::u16string_view separators, bool trimWhitespace);
  void AddWord(std::u16string_view word, SensitiveWordType type);

  ACNode _rootNode;
  std::map<SensitiveWordType, std::set<std::u16string>> _sensitiveWordDict;
};

}  // namespace Framework
