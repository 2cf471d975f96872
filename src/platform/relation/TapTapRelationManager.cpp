/*
 * Forwards the game's friend and chat calls to the configured relation module and owns the
 * listener registered there. Calls go through Module, which turns them into a logged no-op while
 * nothing is configured. Configure has to come before Init, because Init without a module creates
 * no listener.
 */
#include "platform/relation/TapTapRelationManager.h"

#include "framework/log/LogManager.h"

namespace meowt {

sdk::ITapRelation* TapTapRelationManager::Module(const char* operation) const {
  // Level play started without the start-up flow (--level, the bot, a replay) has no platform.
  if (m_Relation == nullptr) Framework::LogManager::LogWarning(std::string("好友模块未配置，忽略调用: ") + operation);
  return m_Relation;
}

void TapTapRelationManager::Init() {
  sdk::ITapRelation* relation = Module("Init");
  if (relation == nullptr) return;
  // A repeated Init registers the same listener again, so a pointer the module already holds stays
  // valid.
  if (!m_RelationCallBack) m_RelationCallBack = std::make_unique<TapTapRelationCallBack>();
  relation->SetRelationListener(m_RelationCallBack.get());
}

void TapTapRelationManager::Prepare() {
  if (sdk::ITapRelation* relation = Module("Prepare")) relation->Prepare();
}

void TapTapRelationManager::StartMessenger() {
  if (sdk::ITapRelation* relation = Module("StartMessenger")) relation->StartMessenger();
}

void TapTapRelationManager::InviteGame() {
  if (sdk::ITapRelation* relation = Module("InviteGame")) relation->InviteGame();
}

void TapTapRelationManager::InviteTeam(const std::string& teamId) {
  if (sdk::ITapRelation* relation = Module("InviteTeam")) relation->InviteTeam(teamId);
}

void TapTapRelationManager::ShowTapUserProfile(const std::string& openId, const std::string& unionId) {
  if (sdk::ITapRelation* relation = Module("ShowTapUserProfile")) relation->ShowUserProfile(openId, unionId);
}

int TapTapRelationManager::GetNewFansCount() {
  // The answer may arrive after this method has returned. The callback shares ownership of the
  // int, so a late write still hits live memory, but it reaches neither the caller nor
  // m_NewFansCount.
  auto known = std::make_shared<int>(0);
  if (sdk::ITapRelation* relation = Module("GetNewFansCount")) relation->GetNewFansCount([known](int count) { *known = count; });
  Framework::LogManager::Log("新增粉丝数量: " + std::to_string(*known));
  return *known;
}

int TapTapRelationManager::GetUnreadMessageCount() {
  auto known = std::make_shared<int>(0);
  if (sdk::ITapRelation* relation = Module("GetUnreadMessageCount"))
    relation->GetUnreadMessageCount([known](int count) { *known = count; });
  Framework::LogManager::Log("未读消息数量: " + std::to_string(*known));
  return *known;
}

void TapTapRelationManager::Recycle() {
  // Unregister before the reset, or the module would keep a pointer to a destroyed listener.
  // m_Relation is tested directly, so recycling without a module logs no warning.
  if (m_Relation != nullptr && m_RelationCallBack) m_Relation->SetRelationListener(nullptr);
  m_RelationCallBack.reset();
}

void TapTapRelationManager::ResetForTests() {
  // Must run while m_Relation is still set, since Recycle needs it to unregister.
  Recycle();
  m_Relation = nullptr;
  m_NewFansCount = 0;
  m_UnreadMsgCount = 0;
}

}  // namespace meowt
