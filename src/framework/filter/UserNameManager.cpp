/*
 * Reads two word lists from text files under the content root, feeds them to the shared filter and
 * passes player names through it.
 */
#include "framework/filter/UserNameManager.h"

#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "framework/filter/SensitiveWordFilter.h"

namespace Framework {

std::optional<std::string> UserNameManager::LoadResourceText(std::string_view address) {
  const std::string path = engine::Application::ContentRoot() + "/assets/Resources/" + std::string(address) + ".txt";
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  std::string text = std::move(buffer).str();
  // The mark belongs to the encoding, not the text; it would otherwise sit in front of the first
  // listed word.
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return text;
}

void UserNameManager::Init() {
  SensitiveWordFilter& filter = SensitiveWordFilter::Instance();
  if (const std::optional<std::string> abuse = LoadResourceText(AbuseListAddress))
    filter.AddSensitiveWordsBySplit(*abuse, SensitiveWordType::Abuse, true);
  if (const std::optional<std::string> other = LoadResourceText(OtherListAddress))
    filter.AddSensitiveWordsBySplit(*other, SensitiveWordType::Other, ",、", true);
  // One build after both lists is enough, since it recomputes every link, and it runs even if a
  // list was missing.
  filter.BuildACAutomaton();
}

std::string UserNameManager::OnFilterUserName(std::string_view input) const {
  return SensitiveWordFilter::Instance().FilterUserName(input);
}

}  // namespace Framework
