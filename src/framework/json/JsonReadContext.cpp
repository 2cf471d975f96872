/*
 * Keeps the error path as one growing string. Stepping in saves the path's length before a segment
 * is appended, and Leave cuts the path back to the last saved length.
 */
#include "framework/json/JsonReadContext.h"

namespace Framework {

bool JsonReadContext::Push(std::size_t mark) {
  // The mark is stored even when the depth check refuses the step, so Leave is due after a false
  // result too.
  m_Marks.push_back(mark);
  if (m_Marks.size() <= MaxDepth) return true;
  Fail("nested too deeply");
  return false;
}

bool JsonReadContext::EnterMember(std::string_view name) {
  const std::size_t mark = m_Path.size();
  m_Path.push_back('.');
  m_Path.append(name);
  return Push(mark);
}

bool JsonReadContext::EnterIndex(std::size_t index) {
  const std::size_t mark = m_Path.size();
  m_Path += "[" + std::to_string(index) + "]";
  return Push(mark);
}

bool JsonReadContext::EnterKey(std::string_view key) {
  const std::size_t mark = m_Path.size();
  m_Path += "[\"";
  m_Path.append(key.substr(0, 64));
  m_Path += "\"]";
  return Push(mark);
}

void JsonReadContext::Leave() {
  if (m_Marks.empty()) return;
  m_Path.resize(m_Marks.back());
  m_Marks.pop_back();
}

void JsonReadContext::Fail(std::string_view message) {
  if (m_Errors.size() >= 32) return;
  m_Errors.push_back(m_Path + ": " + std::string(message));
}

}  // namespace Framework
