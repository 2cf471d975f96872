#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sdk {

// What the local platform's login asks the player to confirm.
struct TapLoginRequest {
  // The account name offered: the last account logged in here, else a new name.
  std::string suggestedName;
  // The names of the accounts the platform folder already keeps.
  std::vector<std::string> knownNames;
  // The scopes the game asked for.
  std::vector<std::string> scopes;
};

// The player's answer: confirm with an account name (an existing account's name logs into
// it, a new name creates an account; empty takes the suggested name), or cancel.
struct TapLoginAnswer {
  bool confirmed = false;
  std::string name;
};

// The step of the local platform's login that asks the player: an overlay drawn in the
// platform's style, or AutoConfirmLogin when there is no screen.
class ITapLoginConfirmer {
public:
  using Answer = std::function<void(const TapLoginAnswer&)>;

  virtual ~ITapLoginConfirmer() = default;
  // Shows `request`; calls `answer` once, on the main thread, when the player has chosen.
  virtual void AskLogin(const TapLoginRequest& request, Answer answer) = 0;
};

}  // namespace sdk
