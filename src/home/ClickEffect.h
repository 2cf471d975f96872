#pragma once

#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class TrackEntry;
}

namespace meowt {

// The tap effect: a paw print with sparkles played wherever a touch begins while the home
// screen is interactive, never during a level, the loading panel or a transition. One lives for
// the whole run on a full-screen object over every panel; Instance() returns it.
class ClickEffect : public engine::Component {
public:
  static constexpr const char* CommonClickEffectPath = "Assets/Spine/Common/Prefab/click/click.prefab";

  // The effect, or null before one is created.
  static ClickEffect* Instance() { return s_Instance.Get(); }
  // Makes the run's effect on a full-screen object under `parent` (the top layer).
  static ClickEffect* Create(engine::GameObject* parent);

  // A touch began at `world` (canvas units): plays the click sound and an effect there, but
  // only in the Home scene state. True when an effect was started.
  bool OnTouchBegan(engine::Vec2 world);
  // Plays one effect at `localPoint` of the tap area.
  void PlayCommonClickEffect(engine::Vec2 localPoint);
  // Ends and releases every playing effect.
  void CloseAllClickEffects();
  // How many effects are playing.
  std::size_t PlayingCount() const { return trackEntryToObj.size(); }

  std::string_view GetTypeName() const override { return "ClickEffect"; }

  engine::Ref<engine::GameObject> m_SelfRect;

protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  // Releases the effects whose animation has ended.
  void ReleaseFinished();

  static inline engine::Ref<ClickEffect> s_Instance;
  std::map<engine::TrackEntry*, std::pair<std::shared_ptr<engine::TrackEntry>, engine::Ref<engine::GameObject>>> trackEntryToObj;
};

}  // namespace meowt
