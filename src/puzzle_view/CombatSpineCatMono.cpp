/*
 * Turns a skin id into a skin on one cat's skeleton and plays named animations on track 0. The
 * four play methods go through Play, which remembers the entry it started in currentTrackEntry and
 * does not restart an animation that is still current. Idle, run and match loop; a hit runs once,
 * and its Complete callback puts idle back. Without a skeleton graphic or an animation state the
 * calls do nothing.
 */
#include "puzzle_view/CombatSpineCatMono.h"

#include "engine/assets/FieldBinder.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "puzzle/core/CombatAniConst.h"
#include "tables/DataTableManager.h"
#include "tables/TableSkin.h"

namespace meowt {

void CombatSpineCatMono::BindFields(engine::FieldBinder& binder) { binder.Field("m_SkeletonGraphic", m_SkeletonGraphic); }

void CombatSpineCatMono::Awake() {
  if (!m_SkeletonGraphic) m_SkeletonGraphic = GetGameObject()->GetComponent<engine::SkeletonGraphic>();
}

engine::AnimationState* CombatSpineCatMono::State() const {
  engine::SkeletonGraphic* graphic = m_SkeletonGraphic.Get();
  return graphic != nullptr ? graphic->GetAnimationState() : nullptr;
}

void CombatSpineCatMono::Init(const std::string& id) {
  m_Id = id;
  // The same lookup as in Awake, so Init also works on a component whose Awake has not run yet.
  if (!m_SkeletonGraphic) m_SkeletonGraphic = GetGameObject()->GetComponent<engine::SkeletonGraphic>();
  const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableSkin>(id);
  if (row) ChangeSkin(row->SkinName);
}

void CombatSpineCatMono::ChangeSkin(const std::string& skinName) {
  engine::SkeletonGraphic* graphic = m_SkeletonGraphic.Get();
  if (graphic == nullptr) return;
  graphic->SetSkin(skinName);
  // Resetting the slots keeps attachments of the former skin from staying on the cat; it has to
  // follow SetSkin and precede UpdatePose, which applies the result.
  if (engine::Skeleton* skeleton = graphic->GetSkeleton()) skeleton->SetSlotsToSetupPose();
  graphic->UpdatePose();
  graphic->SetInitialSkinName(skinName);
}

std::string CombatSpineCatMono::GetCurrentAnimationName() const {
  engine::AnimationState* state = State();
  if (state == nullptr) return {};
  const auto current = state->GetCurrent(0);
  return current ? current->GetAnimationName() : std::string();
}

std::shared_ptr<engine::TrackEntry> CombatSpineCatMono::Play(const char* name, bool loop) {
  engine::AnimationState* state = State();
  if (state == nullptr) return nullptr;
  // A null result means that nothing new was started, so callers must not expect an entry for an
  // animation that is already running.
  if (currentTrackEntry && currentTrackEntry->IsCurrent() && currentTrackEntry->GetAnimationName() == name) return nullptr;
  currentTrackEntry = state->SetAnimation(0, name, loop);
  return currentTrackEntry;
}

void CombatSpineCatMono::PlayIdleAnimation() { Play(CombatAniConst::IdleAnimation, true); }
void CombatSpineCatMono::PlayRunAnimation() { Play(CombatAniConst::RunAnimation, true); }
void CombatSpineCatMono::PlayMatchAnimation() { Play(CombatAniConst::MatchAnimation, true); }

void CombatSpineCatMono::PlayHitAnimation() {
  std::shared_ptr<engine::TrackEntry> entry = Play(CombatAniConst::HitAnimation, false);
  if (!entry) return;
  // Entries that lost the track are dropped before the new one is added, which keeps the list from
  // growing with each hit.
  std::erase_if(trackedEntries, [](const auto& e) { return !e->IsCurrent(); });
  // The entry is shared and may outlive this component, so the callback holds a Ref and checks it.
  engine::Ref<CombatSpineCatMono> self(this);
  entry->Complete = [self](engine::TrackEntry& e) {
    if (CombatSpineCatMono* mono = self.Get()) mono->OnHitAnimationComplete(e);
  };
  trackedEntries.push_back(entry);
}

// Storing the idle entry matters: a following PlayIdleAnimation then sees idle as current and
// leaves it running, while a new hit can start.
void CombatSpineCatMono::OnHitAnimationComplete(engine::TrackEntry& trackEntry) {
  if (trackEntry.GetAnimationName() != CombatAniConst::HitAnimation) return;
  // The finished entry is dropped from the list at the next hit, not here: its own handler is running.
  if (engine::AnimationState* state = State()) currentTrackEntry = state->SetAnimation(0, CombatAniConst::IdleAnimation, true);
}

void CombatSpineCatMono::SetAnimationSpeed(float speed) {
  if (engine::AnimationState* state = State()) state->SetTimeScale(speed);
}

// Removes the handlers from entries that others may still hold, so none of them calls back after
// the component is gone.
void CombatSpineCatMono::OnDestroy() {
  for (const auto& entry : trackedEntries) entry->Complete = nullptr;
  trackedEntries.clear();
  if (currentTrackEntry) currentTrackEntry->Complete = nullptr;
}

}  // namespace meowt
