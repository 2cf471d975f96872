#include "profile/NameEditor.h"

#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "framework/event/EventCenter.h"
#include "framework/filter/UserNameManager.h"
#include "player/PlayerDataModule.h"

namespace meowt {

NameEditor::Result NameEditor::Save(std::string_view text) const {
  Result result;
  result.masked = std::string(text);
  if (text == PlayerDataModule::Name()) return result;
  // What the face cannot draw would show as boxes wherever the name appears.
  std::string drawable;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    if (engine::FontLibrary::CanDraw(engine::Utf8::Next(text, i))) drawable.append(text.substr(start, i - start));
  }
  if (drawable != text) {
    result.outcome = Outcome::Undrawable;
    result.masked = std::move(drawable);
    return result;
  }
  // Any change by the filter means a blocked word; the game adds no length or character rule.
  std::string filtered = Framework::UserNameManager::Instance().OnFilterUserName(text);
  if (filtered != text) {
    result.outcome = Outcome::Rejected;
    result.masked = std::move(filtered);
    return result;
  }
  PlayerDataModule::SetName(std::string(text));
  Framework::EventCenter::Broadcast(kChangeNameEvent);
  result.outcome = Outcome::Saved;
  return result;
}

}  // namespace meowt
