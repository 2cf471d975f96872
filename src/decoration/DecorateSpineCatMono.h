#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "puzzle/AudioConst.h"

namespace engine {
class SkeletonGraphic;
class AnimationState;
class TrackEntry;
}  // namespace engine

namespace meowt {

// The room cat's behaviour, on the cat object beside its skeleton view: plays the equipped
// action once and then idles, and plays it again when the player taps the cat (with a meow),
// unless the action is the default one or is playing already. The room calls ChangeAction.
class DecorateSpineCatMono : public engine::Component, public engine::IPointerClickHandler {
public:
  // The sound of a tap on the cat.
  static constexpr const char* CatSound = AudioConst::sound_cat;
  // The default action, which a tap does not replay.
  static constexpr const char* DefaultActionId = "2001";

  // Shows action `id`: nothing when it is already the one shown; otherwise it is kept and, when
  // it has a table row, its animation (the row's ResPath) plays once before the idle loop.
  void ChangeAction(const std::string& id);
  // The action shown ("" before the first ChangeAction).
  const std::string& GetActionId() const { return m_ActionId; }
  // The tap on the cat (also what a pointer click on the object does).
  void OnCatTap();
  // The cat's skeleton view, or null.
  engine::SkeletonGraphic* GetSkeletonGraphic() const { return m_SkeletonGraphic.Get(); }
  // The animation of the action now playing on track 0 ("" when it idles or nothing plays).
  std::string GetPlayingAction() const;

  void OnPointerClick(const engine::PointerEventData& eventData) override;
  std::string_view GetTypeName() const override { return "DecorateSpineCatMono"; }

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  void PlayAnimation(const std::string& animation);
  void DropSubscription();
  void TakeState();

  engine::Ref<engine::SkeletonGraphic> m_SkeletonGraphic;
  engine::AnimationState* spineAnimationState = nullptr;
  std::shared_ptr<engine::TrackEntry> currentTrackEntry;
  std::string m_ActionId;
};

}  // namespace meowt
