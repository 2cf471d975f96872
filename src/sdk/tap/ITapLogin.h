#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sdk/tap/TapTask.h"
#include "sdk/tap/TapTypes.h"

namespace sdk {

// The scopes the game's login asks for, in the order it asks.
inline constexpr const char* kTapScopePublicProfile = "public_profile";
inline constexpr const char* kTapScopeUserFriends = "user_friends";

// The platform's account and login module.
class ITapLogin {
public:
  virtual ~ITapLogin() = default;
  // Fetches the account logged in on the device: the account, or nothing when nobody is
  // logged in; the task faults when the platform cannot tell.
  virtual TapTask<std::optional<TapAccount>> GetCurrentAccount() = 0;
  // Runs the interactive login asking for `scopes`: the account on success, a Cancelled
  // fault when the player cancels, another fault on error.
  virtual TapTask<TapAccount> LoginWithScopes(const std::vector<std::string>& scopes) = 0;
  // Makes the platform forget the logged-in account, at once.
  virtual void Logout() = 0;
};

}  // namespace sdk
