#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sdk/tap/TapTask.h"
#include "sdk/tap/TapTypes.h"

namespace sdk {

// The relation notification codes the game tells apart.
struct TapRelationCode {
  static constexpr int kSuccess = 0;
  // Nobody is logged in: the game starts a login.
  static constexpr int kNotLoggedIn = 400001;
};

// Receives the relation module's notifications, on the main thread. Each notification
// reaches all three methods, in this order, with its code and both counts.
class ITapRelationListener {
public:
  virtual ~ITapRelationListener() = default;
  // The notification's code.
  virtual void OnMessengerCodeResult(int code) = 0;
  // The number of new followers.
  virtual void OnNewFansCountChanged(int code, int newFansCount) = 0;
  // The number of unread messages.
  virtual void OnUnreadMessageCountChanged(int code, int unreadMsgCount) = 0;
};

// The platform's relation module: friends, followers and messages.
class ITapRelation {
public:
  using CountCallback = std::function<void(int count)>;

  virtual ~ITapRelation() = default;
  // Registers the listener (not owned; null unregisters).
  virtual void SetRelationListener(ITapRelationListener* listener) = 0;
  // Prepares the module; notifications start.
  virtual void Prepare() = 0;
  // Opens the platform's chat screen.
  virtual void StartMessenger() = 0;
  // Lists the logged-in account's friends.
  virtual TapTask<std::vector<TapFriend>> GetFriendsList() = 0;
  // Asks for the number of new followers; `callback` gets it later, on the main thread.
  virtual void GetNewFansCount(CountCallback callback) = 0;
  // Asks for the number of unread messages; `callback` gets it later, on the main thread.
  virtual void GetUnreadMessageCount(CountCallback callback) = 0;
  // Opens the platform's screen that invites friends to the game.
  virtual void InviteGame() = 0;
  // Opens the platform's screen that invites friends to the team `teamId`.
  virtual void InviteTeam(const std::string& teamId) = 0;
  // Opens the platform's profile screen of a user (either id may be empty).
  virtual void ShowUserProfile(const std::string& openId, const std::string& unionId) = 0;
};

}  // namespace sdk
