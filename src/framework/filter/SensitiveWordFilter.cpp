/*
 * Keeps forbidden words in one set per category and mirrors them all in a single trie that masks
 * them in names. Text comes in as UTF-8, is converted once to UTF-16, split, trimmed and stored,
 * and each word new to its category is added to the trie. Failure links are a separate step, so
 * BuildACAutomaton() has to follow a batch of additions. Clearing a category rebuilds the trie
 * from the sets, which are the lasting record.
 */
#include "framework/filter/SensitiveWordFilter.h"

#include <deque>

#include "framework/util/StringUtil.h"

namespace Framework {
namespace {

// Gives each listed category an empty set at construction; one left out would get its set at its
// first use through operator[].
constexpr SensitiveWordType kAllTypes[] = {SensitiveWordType::Abuse, SensitiveWordType::Advertisement, SensitiveWordType::Politics,
                                           SensitiveWordType::Pornography, SensitiveWordType::Other};

std::u16string_view TrimUnits(std::u16string_view text) {
  while (!text.empty() && StringUtil::IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && StringUtil::IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

SensitiveWordFilter& SensitiveWordFilter::Instance() {
  static auto* instance = new SensitiveWordFilter();  // lives for the whole run
  return *instance;
}

SensitiveWordFilter::SensitiveWordFilter() {
  for (const SensitiveWordType type : kAllTypes) _sensitiveWordDict[type];
}

void SensitiveWordFilter::AddSensitiveWordsBySplit(std::string_view wordStr, SensitiveWordType type, bool trimWhitespace) {
  const char16_t separator[] = {IdeographicComma};
  AddSplit(StringUtil::Utf8ToUtf16(wordStr), type, std::u16string_view(separator, 1), trimWhitespace);
}

void SensitiveWordFilter::AddSensitiveWordsBySplit(std::string_view wordStr, SensitiveWordType type, std::string_view separators,
                                                   bool trimWhitespace) {
  if (separators.empty()) return;
  AddSplit(StringUtil::Utf8ToUtf16(wordStr), type, StringUtil::Utf8ToUtf16(separators), trimWhitespace);
}

void SensitiveWordFilter::AddSplit(std::u16string_view text, SensitiveWordType type, std::u16string_view separators, bool trimWhitespace) {
  // The units are views into the caller's text, which has to outlive this call; AddWord copies
  // what it keeps.
  if (TrimUnits(text).empty() || separators.empty()) return;
  std::size_t start = 0;
  // "<=" lets a text ending in a separator take one last, empty piece. For "a、" (size 2) the
  // pieces are [0,1) and [2,2); the second is skipped and start becomes 3, ending the loop.
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(separators, start);
    if (end == std::u16string_view::npos) end = text.size();
    std::u16string_view piece = text.substr(start, end - start);
    if (trimWhitespace) piece = TrimUnits(piece);
    if (!piece.empty()) AddWord(piece, type);
    start = end + 1;
  }
}

void SensitiveWordFilter::AddSensitiveWord(std::string_view word, SensitiveWordType type) { AddWord(StringUtil::Utf8ToUtf16(word), type); }

void SensitiveWordFilter::AddWord(std::u16string_view word, SensitiveWordType type) {
  // Trims whatever the caller did, so stored words never start or end with white space.
  const std::u16string_view trimmed = TrimUnits(word);
  if (trimmed.empty()) return;
  // A word held by two categories is inserted twice, which is harmless: it walks the same nodes
  // and sets the same length.
  if (_sensitiveWordDict[type].emplace(trimmed).second) InsertWordToACAutomaton(trimmed);
}

void SensitiveWordFilter::AddSensitiveWords(const std::vector<std::string>& words, SensitiveWordType type) {
  for (const std::string& word : words) AddSensitiveWord(word, type);
}

// Touches the trie but not the sets, so a word inserted by calling this directly is lost at the
// next rebuild.
void SensitiveWordFilter::InsertWordToACAutomaton(std::u16string_view word) {
  if (word.empty()) return;
  ACNode* node = &_rootNode;
  for (const char16_t unit : word) {
    std::unique_ptr<ACNode>& child = node->Children[unit];
    if (!child) child = std::make_unique<ACNode>();
    node = child.get();
  }
  // The length equals the node's depth, which FilterUserName relies on to find where the word
  // began.
  node->WordLength = static_cast<int>(word.size());
}

void SensitiveWordFilter::BuildACAutomaton() {
  _rootNode.Fail = nullptr;
  std::deque<ACNode*> queue;
  for (auto& [unit, child] : _rootNode.Children) {
    child->Fail = &_rootNode;
    queue.push_back(child.get());
  }
  while (!queue.empty()) {
    ACNode* node = queue.front();
    queue.pop_front();
    // Breadth-first order means the links of this node and of every shallower one are final here,
    // and a link always leads to a shallower node, so the walk below ends.
    for (auto& [unit, child] : node->Children) {
      ACNode* target = &_rootNode;
      // With "she" and "he", node "sh" links to "h"; for its child "e" the walk starts at "h",
      // finds that edge and links "she" to "he".
      for (ACNode* f = node->Fail; f != nullptr; f = f->Fail) {
        const auto edge = f->Children.find(unit);
        if (edge != f->Children.end()) {
          target = edge->second.get();
          break;
        }
      }
      child->Fail = target;
      queue.push_back(child.get());
    }
  }
}

std::string SensitiveWordFilter::FilterUserName(std::string_view userName) const {
  if (userName.empty()) return {};
  return StringUtil::Utf16ToUtf8(FilterUserName(StringUtil::Utf8ToUtf16(userName)));
}

std::u16string SensitiveWordFilter::FilterUserName(std::u16string_view userName) const {
  std::u16string masked(userName);
  const ACNode* root = &_rootNode;
  const ACNode* current = root;
  // A node added since the last build has no failure link yet: fall back to the root.
  const auto fail = [root](const ACNode* node) { return node->Fail != nullptr ? node->Fail : root; };
  for (std::size_t i = 0; i < userName.size(); ++i) {
    const char16_t unit = userName[i];
    while (current != root && current->Children.find(unit) == current->Children.end()) current = fail(current);
    const auto edge = current->Children.find(unit);
    if (edge != current->Children.end()) current = edge->second.get();
    // Follows the links to find shorter words ending at the same unit: "she" also reports "he".
    // Stopping at the first hit would miss words nested at the end of a longer path.
    for (const ACNode* node = current; node != root; node = fail(node)) {
      if (node->WordLength > 0) {
        const std::size_t length = static_cast<std::size_t>(node->WordLength);
        // A word cannot be longer than the units read so far, so the subtraction does not wrap.
        // With i = 4 and length 3, units 2 to 4 are masked. Matching reads userName, so stars
        // already written do not affect it.
        for (std::size_t k = i + 1 - length; k <= i; ++k) masked[k] = u'*';
      }
    }
  }
  return masked;
}

void SensitiveWordFilter::ClearSensitiveWords(SensitiveWordType type) {
  _sensitiveWordDict[type].clear();
  // Nodes do not record their category, and another category may hold the same word, so the trie
  // is rebuilt rather than pruned.
  RebuildACAutomaton();
}

void SensitiveWordFilter::ClearAllSensitiveWords() {
  for (auto& [type, words] : _sensitiveWordDict) words.clear();
  RebuildACAutomaton();
}

void SensitiveWordFilter::RebuildACAutomaton() {
  // Frees every node through its parent, and with them all links between the old nodes.
  _rootNode.Children.clear();
  _rootNode.Fail = nullptr;
  for (const auto& [type, words] : _sensitiveWordDict)
    for (const std::u16string& word : words) InsertWordToACAutomaton(word);
  BuildACAutomaton();
}

const std::set<std::u16string>& SensitiveWordFilter::Words(SensitiveWordType type) const {
  // Static so that the returned reference stays valid for a category without a set.
  static const std::set<std::u16string> kNone;
  const auto it = _sensitiveWordDict.find(type);
  return it == _sensitiveWordDict.end() ? kNone : it->second;
}

}  // namespace Framework
