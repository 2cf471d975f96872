#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Framework {

// Fields of a form POST, sent URL-encoded in the order added. A plain value owned by the
// request that sends it.
class WwwForm {
public:
  // Adds a text field.
  void AddField(std::string fieldName, std::string value) { m_Fields.emplace_back(std::move(fieldName), std::move(value)); }
  // Adds a whole-number field (written in decimal).
  void AddField(std::string fieldName, int value) { AddField(std::move(fieldName), std::to_string(value)); }
  // The fields in order.
  const std::vector<std::pair<std::string, std::string>>& GetFields() const { return m_Fields; }

private:
  std::vector<std::pair<std::string, std::string>> m_Fields;
};

}  // namespace Framework
