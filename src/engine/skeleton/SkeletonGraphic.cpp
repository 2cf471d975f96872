#include "engine/skeleton/SkeletonGraphic.h"

#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/render/DrawContext.h"

namespace engine {

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  m_Data = std::move(data);
  m_Skeleton = m_Data ? std::make_unique<Skeleton>(m_Data) : nullptr;
  m_State = m_Data ? std::make_unique<AnimationState>(m_Data) : nullptr;
  m_Atlas = m_Data ? SkeletonAtlas::For(*m_Data) : nullptr;
  m_InitialSkin = "default";
}

bool SkeletonGraphic::SetSkeletonAddress(const std::string& address) {
  auto data = Assets::Load<SkeletonData>(address);
  if (!data) return false;
  SetSkeletonData(data);
  return true;
}

bool SkeletonGraphic::SetSkin(const std::string& name) {
  if (!m_Skeleton || !m_Skeleton->SetSkin(name)) return false;
  m_Skeleton->SetSlotsToSetupPose();
  // The same shared sheet for most skeletons; a sheet of this skin's pictures for large ones.
  m_Atlas = SkeletonAtlas::For(*m_Data, name);
  return true;
}

void SkeletonGraphic::UpdatePose() {
  if (m_State && m_Skeleton) m_State->Apply(*m_Skeleton);
}

void SkeletonGraphic::Update() {
  if (!m_State) return;
  m_State->Update(Time::DeltaTime() * m_TimeScale);
  UpdatePose();
}

void SkeletonGraphic::Populate(DrawContext& context) {
  if (!m_Skeleton || !m_Atlas) return;
  const Color tint = GetColor();
  const auto& bones = m_Skeleton->Bones();
  const auto& slots = m_Skeleton->Slots();
  const auto& slotData = m_Data->slots;
  MeshVertex quad[4];
  static constexpr std::uint32_t kIndices[6] = {0, 1, 2, 0, 2, 3};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const Skeleton::SlotPose& slot = slots[i];
    if (slot.attachment == nullptr || slot.color.a <= 0) continue;
    const Sprite* sprite = m_Atlas->Find(slot.attachment->image);
    if (sprite == nullptr) continue;
    const AttachmentData& att = *slot.attachment;
    const Vec2 size = (att.size.x > 0 && att.size.y > 0) ? att.size : sprite->GetSize();
    const Affine toSkeleton =
        bones[static_cast<std::size_t>(slotData[i].bone)].world * Affine::TRS(att.position, att.rotation, {1, 1});
    const float x0 = -att.pivot.x * size.x, y0 = -att.pivot.y * size.y;
    const Vec2 corners[4] = {{x0, y0 + size.y}, {x0 + size.x, y0 + size.y}, {x0 + size.x, y0}, {x0, y0}};
    float u0, v0, u1, v1;
    sprite->GetUv(&u0, &v0, &u1, &v1);
    const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    const Color color = tint * slot.color;
    for (int k = 0; k < 4; ++k) quad[k] = {toSkeleton.Apply(corners[k]), uvs[k], color};
    context.AddMesh(m_Atlas->GetTexture(), quad, kIndices);
  }
}

}  // namespace engine
