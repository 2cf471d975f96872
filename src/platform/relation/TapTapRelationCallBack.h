#pragma once

#include "sdk/tap/ITapRelation.h"

namespace meowt {

// The relation module's listener. Each notification reaches all three methods in order: the
// code (400001, not logged in, starts the platform's login), then the new-follower count and
// the unread-message count, each kept and broadcast as "MainFriendRedPointChange" (so twice
// per notification). Registered by TapTapRelationManager::Init; main thread only.
class TapTapRelationCallBack final : public sdk::ITapRelationListener {
public:
  void OnMessengerCodeResult(int code) override;
  void OnNewFansCountChanged(int code, int newFansCount) override;
  void OnUnreadMessageCountChanged(int code, int unreadMsgCount) override;
};

}  // namespace meowt
