#pragma once

#include <map>
#include <memory>

namespace Framework {

// One node of the forbidden-word automaton: trie edges by 16-bit text unit, the failure
// link and the length of the word that ends here. Owned by its parent (the root by the filter).
struct ACNode {
  // The trie edges.
  std::map<char16_t, std::unique_ptr<ACNode>> Children;
  // The node of the longest proper suffix of this node's path that is also a path from the
  // root; null at the root, and for nodes added since the last build (read as the root).
  ACNode* Fail = nullptr;
  // Length in text units of the word ending here; 0 when none does.
  int WordLength = 0;
};

}  // namespace Framework
