/*
 * Plays a skeleton's animation and draws its parts as textured quads. Update advances the
 * animation state and applies it to the skeleton; Populate then works out the parts' corners and
 * colours in m_Posed, lets LooksAsDrawn compare them with m_Drawn, and swaps the two when the
 * difference would show. What gets drawn is m_Drawn in either case. Skeleton, state and atlas are
 * made together from the data, so a null data empties the view.
 */
#include "engine/skeleton/SkeletonGraphic.h"

#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/render/DrawContext.h"

namespace engine {

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  m_Data = std::move(data);
  m_Skeleton = m_Data ? std::make_unique<Skeleton>(m_Data) : nullptr;
  m_State = m_Data ? std::make_unique<AnimationState>(m_Data) : nullptr;
  m_Atlas = m_Data ? SkeletonAtlas::For(*m_Data) : nullptr;
  m_Drawn.clear();  // its sprites belonged to the old atlas
  m_InitialSkin = "default";
}

// When loading fails, the view goes on showing what it had.
bool SkeletonGraphic::SetSkeletonAddress(const std::string& address) {
  auto data = Assets::Load<SkeletonData>(address);
  if (!data) return false;
  SetSkeletonData(data);
  return true;
}

// m_Skeleton exists only while m_Data does, so m_Data can be dereferenced below.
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

namespace {

float g_HoldPixels = SkeletonGraphic::kDefaultHoldPixels;

}  // namespace

float SkeletonGraphic::GetDefaultHoldPixels() { return g_HoldPixels; }

// Zero, negative and NaN values are all stored as 0, which turns the hold off.
void SkeletonGraphic::SetDefaultHoldPixels(float pixels) { g_HoldPixels = pixels > 0 ? pixels : 0; }

float SkeletonGraphic::GetHoldPixels() const { return m_HoldPixels < 0 ? g_HoldPixels : m_HoldPixels; }

bool SkeletonGraphic::LooksAsDrawn(const std::vector<DrawnPart>& next, const Affine& m) const {
  const float hold = GetHoldPixels();
  if (!(hold > 0) || next.size() != m_Drawn.size()) return false;
  // Squared to spare a square root: with a hold of 0.5 the limit is 0.25, so a shift of (0.3, 0.3)
  // gives 0.18 and is held, while (0.4, 0.4) gives 0.32 and is not.
  const float limit = hold * hold;
  // Half a step of 8-bit colour: the vertex colour would come out the same.
  constexpr float kColorStep = 0.5f / 255.0f;
  for (std::size_t i = 0; i < next.size(); ++i) {
    const DrawnPart& a = next[i];
    const DrawnPart& b = m_Drawn[i];
    if (a.sprite != b.sprite) return false;
    if (std::fabs(a.color.r - b.color.r) > kColorStep || std::fabs(a.color.g - b.color.g) > kColorStep ||
        std::fabs(a.color.b - b.color.b) > kColorStep || std::fabs(a.color.a - b.color.a) > kColorStep)
      return false;
    for (int k = 0; k < 4; ++k) {
      const float dx = a.corners[k].x - b.corners[k].x, dy = a.corners[k].y - b.corners[k].y;
      // Only the linear part of the matrix is needed, as its translation cancels out in a
      // difference of two points.
      const float px = m.a * dx + m.c * dy, py = m.b * dx + m.d * dy;
      if (!(px * px + py * py < limit)) return false;  // NaN counts as moved
    }
  }
  return true;
}

void SkeletonGraphic::Populate(DrawContext& context) {
  if (!m_Skeleton || !m_Atlas) return;
  const Color tint = GetColor();
  const auto& bones = m_Skeleton->Bones();
  const auto& slots = m_Skeleton->Slots();
  const auto& slotData = m_Data->slots;
  m_Posed.clear();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const Skeleton::SlotPose& slot = slots[i];
    // A slot that fades out fully drops out of the list, and the changed part count alone makes
    // LooksAsDrawn fail.
    if (slot.attachment == nullptr || slot.color.a <= 0) continue;
    const Sprite* sprite = m_Atlas->Find(slot.attachment->image);
    if (sprite == nullptr) continue;
    const AttachmentData& att = *slot.attachment;
    // Both sides must be positive; a width of 60 with height 0 falls back to the sprite's size for
    // both.
    const Vec2 size = (att.size.x > 0 && att.size.y > 0) ? att.size : sprite->GetSize();
    const Affine toSkeleton = bones[static_cast<std::size_t>(slotData[i].bone)].world * Affine::TRS(att.position, att.rotation, {1, 1});
    // The pivot lies at the origin: a size of 60 by 90 with pivot (0.5, 0.5) starts at (-30, -45).
    // The corners run top left, top right, bottom right, bottom left, and the texture coordinates
    // below must keep that order.
    const float x0 = -att.pivot.x * size.x, y0 = -att.pivot.y * size.y;
    const Vec2 corners[4] = {{x0, y0 + size.y}, {x0 + size.x, y0 + size.y}, {x0 + size.x, y0}, {x0, y0}};
    DrawnPart part;
    part.sprite = sprite;
    for (int k = 0; k < 4; ++k) part.corners[k] = toSkeleton.Apply(corners[k]);
    part.color = tint * slot.color;
    m_Posed.push_back(part);
  }
  // Swapping instead of copying hands the old vector to m_Posed, whose memory serves the next
  // frame.
  if (!LooksAsDrawn(m_Posed, context.GetLocalToPixel())) m_Drawn.swap(m_Posed);
  MeshVertex quad[4];
  static constexpr std::uint32_t kIndices[6] = {0, 1, 2, 0, 2, 3};
  for (const DrawnPart& part : m_Drawn) {
    float u0, v0, u1, v1;
    part.sprite->GetUv(&u0, &v0, &u1, &v1);
    const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (int k = 0; k < 4; ++k) quad[k] = {part.corners[k], uvs[k], part.color};
    context.AddMesh(m_Atlas->GetTexture(), quad, kIndices);
  }
}

}  // namespace engine
