#pragma once

#include <memory>
#include <string>

#include "framework/core/Singleton.h"
#include "platform/relation/TapTapRelationCallBack.h"
#include "sdk/tap/ITapRelation.h"

namespace meowt {

// The platform's friends and messages: prepared once the game is entered, after which the
// platform reports new followers and unread messages; the home menu's friends button opens the
// platform's chat screen and shows a red dot while either count is above 0. The counts live in
// memory only and follow the latest report (opening the chat screen clears nothing by itself).
// Configured and initialised by the start-up flow; main thread only.
class TapTapRelationManager : public Framework::Singleton<TapTapRelationManager> {
public:
  // Uses `relation` (not owned; it must outlive every later call; null: none).
  void Configure(sdk::ITapRelation* relation) { m_Relation = relation; }
  // Creates the listener and registers it.
  void Init();
  // Asks the platform to prepare the module (its reports start).
  void Prepare();
  // Opens the platform's chat screen.
  void StartMessenger();
  // Whether the friends button shows its red dot: new followers or unread messages.
  bool IsShowFriendRed() const { return m_NewFansCount > 0 || m_UnreadMsgCount > 0; }
  // The platform's invite and profile screens.
  void InviteGame();
  void InviteTeam(const std::string& teamId);
  void ShowTapUserProfile(const std::string& openId, const std::string& unionId);
  // Asks the platform for the count and logs "新增粉丝数量: " / "未读消息数量: " with the value
  // known when the call returns (0 unless the platform answered at once), which it returns.
  int GetNewFansCount();
  int GetUnreadMessageCount();
  // Unregisters and drops the listener.
  void Recycle();
  // Forgets the module, the listener and the counts (tests).
  void ResetForTests();
  // The listener (tests feed it notifications).
  TapTapRelationCallBack* GetCallBack() const { return m_RelationCallBack.get(); }

  int m_NewFansCount = 0;
  int m_UnreadMsgCount = 0;

private:
  sdk::ITapRelation* Module(const char* operation) const;

  sdk::ITapRelation* m_Relation = nullptr;
  std::unique_ptr<TapTapRelationCallBack> m_RelationCallBack;
};

}  // namespace meowt
