#include "home/LoadingSceneUI.h"

#include <any>

#include "engine/assets/FieldBinder.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "framework/log/LogManager.h"

namespace meowt {

void LoadingSceneUI::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_SkeletonGraphic", m_SkeletonGraphic);
}

void LoadingSceneUI::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  s_Instance = this;
  m_Finished = false;
  m_OnLoadCompleteCallBack = nullptr;
  m_OnCloseCallBack = nullptr;
  if (param.size() > 0)
    if (const auto* action = std::any_cast<std::function<void()>>(&param[0])) m_OnLoadCompleteCallBack = *action;
  if (param.size() > 1)
    if (const auto* action = std::any_cast<std::function<void()>>(&param[1])) m_OnCloseCallBack = *action;
  engine::AnimationState* state = m_SkeletonGraphic ? m_SkeletonGraphic->GetAnimationState() : nullptr;
  m_TrackEntry = state != nullptr ? state->SetAnimation(0, _targetAnimationName, false) : nullptr;
  if (!m_TrackEntry) {
    // Without its animation the transition would never end: run both steps at once.
    engine::Log::Error("LoadingSceneUI: the transition animation \"animation\" is missing; switching without it");
    engine::Ref<LoadingSceneUI> self(this);
    engine::MainThreadDispatcher::Post([self] {
      if (LoadingSceneUI* ui = self.Get(); ui != nullptr && ui->m_OnLoadCompleteCallBack) ui->m_OnLoadCompleteCallBack();
    });
    return;
  }
  m_TrackEntry->SetTimeScale(1);
  engine::Ref<LoadingSceneUI> self(this);
  m_TrackEntry->Event = [self](engine::TrackEntry& entry, const std::string& name) {
    if (LoadingSceneUI* ui = self.Get()) ui->OnEvent(entry, name);
  };
}

void LoadingSceneUI::OnEvent(engine::TrackEntry& entry, const std::string& eventName) {
  if (eventName != _targetEventName || entry.GetAnimationName() != _targetAnimationName) return;
  Framework::LogManager::Log("捕获到Transition事件，暂停动画播放");
  entry.SetTimeScale(0);
  if (m_OnLoadCompleteCallBack) m_OnLoadCompleteCallBack();
}

void LoadingSceneUI::CloseLoadingSceneUI() {
  if (!m_TrackEntry) {
    // No animation: the switch is done, so the panel ends here.
    Finish();
    return;
  }
  m_TrackEntry->SetTimeScale(1);
  engine::Ref<LoadingSceneUI> self(this);
  m_TrackEntry->Complete = [self](engine::TrackEntry& entry) {
    if (LoadingSceneUI* ui = self.Get()) ui->OnComplete(entry);
  };
}

void LoadingSceneUI::OnComplete(engine::TrackEntry& entry) {
  if (entry.GetAnimationName() != _targetAnimationName || m_Finished) return;
  m_Finished = true;
  // The listeners go and the panel closes after the animation's own update has returned,
  // since the entry is still calling this listener.
  engine::Ref<LoadingSceneUI> self(this);
  engine::MainThreadDispatcher::Post([self] {
    if (LoadingSceneUI* ui = self.Get()) ui->Finish();
  });
}

void LoadingSceneUI::Finish() {
  if (m_TrackEntry) {
    m_TrackEntry->Complete = nullptr;
    m_TrackEntry->Event = nullptr;
  }
  std::function<void()> close = std::move(m_OnCloseCallBack);
  m_OnCloseCallBack = nullptr;
  // The transition is over once its close action runs, whenever the panel object goes.
  if (s_Instance.Get() == this) s_Instance.Reset();
  if (close) close();
  CloseSelfUI();
}

void LoadingSceneUI::OnDestroy() {
  if (m_TrackEntry) {
    m_TrackEntry->Complete = nullptr;
    m_TrackEntry->Event = nullptr;
  }
  if (s_Instance.Get() == this) s_Instance.Reset();
  UIBase::OnDestroy();
}

}  // namespace meowt
