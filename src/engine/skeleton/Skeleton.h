#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

// One posed copy of a skeleton: the current skin, each bone's local pose and world
// transform (skeleton space, y up), and each slot's colour and attachment. Owned by a view.
class Skeleton {
public:
  struct BonePose {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    Affine world;
  };
  struct SlotPose {
    Color color;
    std::string attachmentName;
    const AttachmentData* attachment = nullptr;
  };

  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& GetData() const { return *m_Data; }
  const std::shared_ptr<const SkeletonData>& GetDataPtr() const { return m_Data; }
  // Selects a skin by name; false (and no change) when the skeleton has no such skin.
  bool SetSkin(const std::string& name);
  const std::string& GetSkinName() const { return m_SkinName; }

  // Bones and slots back to the setup pose.
  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  // Shows attachment `name` in `slot` (looked up in the skin, then the default skin).
  void SetAttachment(int slot, const std::string& name);
  // Recomputes the bones' world transforms from their local poses.
  void UpdateWorldTransform();

  std::vector<BonePose>& Bones() { return m_Bones; }
  const std::vector<BonePose>& Bones() const { return m_Bones; }
  std::vector<SlotPose>& Slots() { return m_Slots; }
  const std::vector<SlotPose>& Slots() const { return m_Slots; }

private:
  const AttachmentData* Resolve(int slot, const std::string& name) const;

  std::shared_ptr<const SkeletonData> m_Data;
  std::string m_SkinName = "default";
  const SkinData* m_Skin = nullptr;
  std::vector<BonePose> m_Bones;
  std::vector<SlotPose> m_Slots;
};

}  // namespace engine
