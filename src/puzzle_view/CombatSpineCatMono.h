#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/skeleton/SkeletonGraphic.h"

namespace engine {
class TrackEntry;
class AnimationState;
}  // namespace engine

namespace meowt {

// Wraps one cat skeleton: picks the skin of a skin id and plays the four named animations on
// track 0 (each play does nothing while that animation is already current). A hit plays once
// and returns to idle.
class CombatSpineCatMono : public engine::Component {
public:
  // Sets the skin id and, when the skin table has it, changes to its skin.
  void Init(const std::string& id);
  // Selects a skin by name, resets the slots and updates the view once.
  void ChangeSkin(const std::string& skinName);
  void PlayIdleAnimation();
  void PlayRunAnimation();
  void PlayMatchAnimation();
  void PlayHitAnimation();
  // The end of an entry: a finished hit goes back to idle.
  void OnHitAnimationComplete(engine::TrackEntry& trackEntry);
  // The animation state's time scale.
  void SetAnimationSpeed(float speed);
  // The name of the animation playing on track 0, or empty.
  std::string GetCurrentAnimationName() const;

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "CombatSpineCatMono"; }

  engine::Ref<engine::SkeletonGraphic> m_SkeletonGraphic;
  std::string m_Id;

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  // Plays `name` on track 0 unless it is current; returns the new entry.
  std::shared_ptr<engine::TrackEntry> Play(const char* name, bool loop);
  engine::AnimationState* State() const;

  std::shared_ptr<engine::TrackEntry> currentTrackEntry;
  std::vector<std::shared_ptr<engine::TrackEntry>> trackedEntries;
};

}  // namespace meowt
