/*
 * Keeps one changeable pose over shared, read-only skeleton data. Callers alter local bone poses
 * and then call UpdateWorldTransform, because the setup-pose methods leave the world transforms as
 * they were. Slots remember an attachment's name beside its pointer, so that a skin change can
 * look the name up again.
 */
#include "engine/skeleton/Skeleton.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_Data(std::move(data)) {
  // Chosen before the slots are posed, as their tints and attachments depend on the skin.
  m_Skin = m_Data->FindSkin("default");
  m_Bones.resize(m_Data->bones.size());
  m_Slots.resize(m_Data->slots.size());
  SetToSetupPose();
  UpdateWorldTransform();
}

bool Skeleton::SetSkin(const std::string& name) {
  const SkinData* skin = m_Data->FindSkin(name);
  if (skin == nullptr) return false;
  m_Skin = skin;
  m_SkinName = name;
  // Colours are left alone here; the new skin's tints arrive with SetSlotsToSetupPose.
  for (std::size_t i = 0; i < m_Slots.size(); ++i) m_Slots[i].attachment = Resolve(static_cast<int>(i), m_Slots[i].attachmentName);
  return true;
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (std::size_t i = 0; i < m_Bones.size(); ++i) {
    const BoneData& b = m_Data->bones[i];
    m_Bones[i].position = b.position;
    m_Bones[i].rotation = b.rotation;
    m_Bones[i].scale = b.scale;
  }
}

void Skeleton::SetSlotsToSetupPose() {
  for (std::size_t i = 0; i < m_Slots.size(); ++i) {
    const SlotData& s = m_Data->slots[i];
    Color tint = s.color;
    if (m_Skin != nullptr)
      if (auto it = m_Skin->colors.find(static_cast<int>(i)); it != m_Skin->colors.end()) tint = it->second;
    m_Slots[i].color = tint;
    m_Slots[i].attachmentName = s.attachment;
    m_Slots[i].attachment = Resolve(static_cast<int>(i), s.attachment);
  }
}

void Skeleton::SetAttachment(int slot, const std::string& name) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= m_Slots.size()) return;
  // Skips the lookup when nothing changes, but a name that resolved to nothing is tried again.
  if (m_Slots[slot].attachmentName == name && (name.empty() || m_Slots[slot].attachment != nullptr)) return;
  m_Slots[slot].attachmentName = name;
  m_Slots[slot].attachment = Resolve(slot, name);
}

// The result points into m_Data, which this skeleton keeps alive.
const AttachmentData* Skeleton::Resolve(int slot, const std::string& name) const {
  if (name.empty()) return nullptr;
  auto find = [&](const SkinData* skin) -> const AttachmentData* {
    if (skin == nullptr) return nullptr;
    auto s = skin->attachments.find(slot);
    if (s == skin->attachments.end()) return nullptr;
    auto a = s->second.find(name);
    return a == s->second.end() ? nullptr : &a->second;
  };
  if (const AttachmentData* a = find(m_Skin)) return a;
  return find(m_Data->FindSkin("default"));
}

void Skeleton::UpdateWorldTransform() {
  for (std::size_t i = 0; i < m_Bones.size(); ++i) {
    BonePose& pose = m_Bones[i];
    const Affine local = Affine::TRS(pose.position, pose.rotation, pose.scale);
    const int parent = m_Data->bones[i].parent;
    // Relies on parents standing before their children in the data, so that the parent's transform
    // is already this pass's. A child at x = 5 under an unrotated, unscaled root at x = 10 lands
    // at 15.
    pose.world = parent >= 0 ? m_Bones[static_cast<std::size_t>(parent)].world * local : local;
  }
}

}  // namespace engine
