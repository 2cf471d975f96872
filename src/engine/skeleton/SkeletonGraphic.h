#pragma once

#include <memory>
#include <string>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A skeleton drawn in the UI tree: its skeleton space is the object's local space (units
// of the canvas, y up, origin at the pivot). Every frame the animation state advances by
// the scaled frame time (times this view's time scale), poses the skeleton and the view
// draws each slot's attachment from the skeleton's shared atlas, tinted by the graphic's
// colour, the slot's colour and the alpha inherited from canvas groups.
class SkeletonGraphic : public Graphic {
public:
  // Shows `data` (replacing what was shown), in its default skin, with no animation.
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  // Loads and shows the skeleton at `address`; false when it does not load.
  bool SetSkeletonAddress(const std::string& address);
  const std::shared_ptr<const SkeletonData>& GetSkeletonData() const { return m_Data; }

  // The posed skeleton, or null before data is set.
  Skeleton* GetSkeleton() { return m_Skeleton.get(); }
  // The animation tracks, or null before data is set.
  AnimationState* GetAnimationState() { return m_State.get(); }
  // Selects a skin by name (false when missing); the slots go back to the setup pose.
  bool SetSkin(const std::string& name);
  // The skin selected when the view was set up (prefabs, ChangeSkin).
  const std::string& GetInitialSkinName() const { return m_InitialSkin; }
  void SetInitialSkinName(std::string name) { m_InitialSkin = std::move(name); }
  // This view's own time scale (on top of the state's and each track's).
  float GetTimeScale() const { return m_TimeScale; }
  void SetTimeScale(float scale) { m_TimeScale = scale; }
  // Poses the skeleton from the current tracks without advancing time.
  void UpdatePose();

  void Populate(DrawContext& context) override;
  std::string_view GetTypeName() const override { return "SkeletonGraphic"; }

protected:
  void Update() override;

private:
  std::shared_ptr<const SkeletonData> m_Data;
  std::unique_ptr<Skeleton> m_Skeleton;
  std::unique_ptr<AnimationState> m_State;
  std::shared_ptr<SkeletonAtlas> m_Atlas;
  std::string m_InitialSkin;
  float m_TimeScale = 1;
};

}  // namespace engine
