#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Framework {

// Where the record reader is inside the text, and what went wrong so far. A member that
// cannot be read is reported here with its path ("GameCombatData.m_GameLevel: ...") and
// keeps its default; the caller logs the collected errors once the read is over.
class JsonReadContext {
public:
  // Containers and records nested deeper than this are refused (a guard for recursive records).
  static constexpr std::size_t MaxDepth = 128;

  // Starts at the root value, named `root` in error paths.
  explicit JsonReadContext(std::string_view root) : m_Path(root) {}

  // Steps into a member; false (with an error) when nested too deeply. Pair with Leave().
  bool EnterMember(std::string_view name);
  // Steps into an array element or map entry; false when nested too deeply. Pair with Leave().
  bool EnterIndex(std::size_t index);
  // Steps into a map entry by key; false when nested too deeply. Pair with Leave().
  bool EnterKey(std::string_view key);
  // Steps back out.
  void Leave();
  // Records an error at the current path.
  void Fail(std::string_view message);
  // Errors so far, oldest first (at most 32 are kept).
  const std::vector<std::string>& Errors() const { return m_Errors; }

private:
  bool Push(std::size_t mark);

  std::string m_Path;
  std::vector<std::size_t> m_Marks;
  std::vector<std::string> m_Errors;
};

}  // namespace Framework
