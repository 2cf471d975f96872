#pragma once

#include <memory>
#include <string>
#include <vector>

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
//
// A slow animation moves its parts by a small fraction of a pixel from one frame to the
// next (a board cat's idle sway is about a tenth of a pixel a frame at 120 frames a second),
// which would make every frame a new picture. So the view keeps drawing the pose it drew last
// until some corner of some part would land at least a hold's worth of window pixels away
// from where it was drawn, or a part's picture or colour changes; the animation's own time, events
// and completions run every frame as before, and the object's own movement always shows at
// once (the held pose is in the object's local space). Frames in between draw the same
// geometry, so the renderer skips them.
class SkeletonGraphic : public Graphic {
public:
  // The hold of every view that sets none, in window pixels (0: every frame draws the
  // current pose).
  static constexpr float kDefaultHoldPixels = 0.5f;
  static float GetDefaultHoldPixels();
  static void SetDefaultHoldPixels(float pixels);
  // This view's hold in window pixels; negative (the default): the default hold.
  float GetHoldPixels() const;
  void SetHoldPixels(float pixels) { m_HoldPixels = pixels; }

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
  // One part as drawn: its sprite, its corners in local space and its colour.
  struct DrawnPart {
    const Sprite* sprite = nullptr;
    Vec2 corners[4];
    Color color;
  };
  // Whether `next` would look as m_Drawn does under the linear part of `toPixel`.
  bool LooksAsDrawn(const std::vector<DrawnPart>& next, const Affine& toPixel) const;

  std::vector<DrawnPart> m_Drawn;  // the pose drawn last (empty: none yet)
  std::vector<DrawnPart> m_Posed;  // this frame's pose, kept for its allocation
  std::shared_ptr<const SkeletonData> m_Data;
  std::unique_ptr<Skeleton> m_Skeleton;
  std::unique_ptr<AnimationState> m_State;
  std::shared_ptr<SkeletonAtlas> m_Atlas;
  std::string m_InitialSkin;
  float m_TimeScale = 1;
  float m_HoldPixels = -1;
};

}  // namespace engine
