#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "framework/ui/UIBase.h"

namespace meowt {

// The full-screen transition between home and a level: plays "animation" once on track 0,
// freezes it at the "Transition" event (the screen fully covered) and calls the load-complete
// action; CloseLoadingSceneUI resumes it, and at its end the close action runs and the panel
// closes. Opened by GameSceneManager with (load-complete, close); one per transition.
class LoadingSceneUI : public Framework::UIBase {
public:
  // The open transition panel, or null.
  static LoadingSceneUI* Instance() { return s_Instance.Get(); }

  // Argument 0: the load-complete action; argument 1: the close action.
  void OnShow(const Framework::UIParams& param) override;
  // Lets the frozen animation play to its end, then the panel closes.
  void CloseLoadingSceneUI();
  // Whether the animation is frozen at its event (tests, screenshots).
  bool IsFrozen() const { return m_TrackEntry && m_TrackEntry->GetTimeScale() == 0; }

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "LoadingSceneUI"; }

  engine::Ref<engine::SkeletonGraphic> m_SkeletonGraphic;

protected:
  void OnDestroy() override;

private:
  void OnEvent(engine::TrackEntry& entry, const std::string& eventName);
  void OnComplete(engine::TrackEntry& entry);
  // Unsubscribes, runs the close action and closes the panel.
  void Finish();

  static inline engine::Ref<LoadingSceneUI> s_Instance;
  static constexpr const char* _targetEventName = "Transition";
  static constexpr const char* _targetAnimationName = "animation";
  std::shared_ptr<engine::TrackEntry> m_TrackEntry;
  std::function<void()> m_OnLoadCompleteCallBack;
  std::function<void()> m_OnCloseCallBack;
  bool m_Finished = false;
};

}  // namespace meowt
