#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/core/Singleton.h"

namespace Framework {

// Loads the game's forbidden-word lists into SensitiveWordFilter::Instance() and screens
// player names with it. Start-up calls Init() once; the name dialog calls OnFilterUserName()
// and treats any change of the text as a rejected name.
class UserNameManager : public Singleton<UserNameManager> {
public:
  // The abuse list, words separated by ideographic commas.
  static constexpr std::string_view AbuseListAddress = "SensitiveWords/Sensitive_1";
  // The other list (advertising, impersonation and the like), separated by "," or "、".
  static constexpr std::string_view OtherListAddress = "SensitiveWords/Sensitive_2";

  // Adds both lists (a missing one is skipped) and builds the automaton.
  void Init();
  // The name with every forbidden word masked.
  std::string OnFilterUserName(std::string_view input) const;

  // The text of a resource text asset, read from ContentRoot()/assets/Resources/<address>.txt
  // (a leading byte-order mark dropped); nothing when the file is missing.
  static std::optional<std::string> LoadResourceText(std::string_view address);

private:
  friend class Singleton<UserNameManager>;
  UserNameManager() = default;
};

}  // namespace Framework
