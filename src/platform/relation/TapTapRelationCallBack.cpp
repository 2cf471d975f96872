/*
 * Receives the relation module's notifications, copies the counts into TapTapRelationManager and
 * announces the change through the event centre, so that the friends button can redraw its dot.
 */
#include "platform/relation/TapTapRelationCallBack.h"

#include <string>

#include "framework/event/EventCenter.h"
#include "framework/log/LogManager.h"
#include "platform/MainEvent.h"
#include "platform/account/GameSDKManager.h"
#include "platform/relation/TapTapRelationManager.h"

namespace meowt {

void TapTapRelationCallBack::OnMessengerCodeResult(int code) {
  if (code == sdk::TapRelationCode::kNotLoggedIn) GameSDKManager::Instance().OnLogin(nullptr, nullptr);
  Framework::LogManager::Log("好有好友聊天状态码: " + std::to_string(code));
}

void TapTapRelationCallBack::OnNewFansCountChanged(int code, int newFansCount) {
  // The count is stored before the broadcast, so a handler that calls IsShowFriendRed sees the new
  // value. The code is just logged: whatever it says, the count replaces the old one.
  TapTapRelationManager::Instance().m_NewFansCount = newFansCount;
  Framework::EventCenter::Broadcast(MainEvent::MainFriendRedPointChange);
  Framework::LogManager::Log("好有好友聊天新增粉丝数量变化状态码: " + std::to_string(code) +
                             "新增粉丝数量变化: " + std::to_string(newFansCount));
}

void TapTapRelationCallBack::OnUnreadMessageCountChanged(int code, int unreadMsgCount) {
  TapTapRelationManager::Instance().m_UnreadMsgCount = unreadMsgCount;
  // Stored first and then announced, as with the follower count.
  Framework::EventCenter::Broadcast(MainEvent::MainFriendRedPointChange);
  Framework::LogManager::Log("好有好友聊天新增未读消息数量变化状态码: " + std::to_string(code) +
                             "新增未读消息数量变化: " + std::to_string(unreadMsgCount));
}

}  // namespace meowt
