/*
 * Plays the cat's action animations on one skeleton track. A new action id or a tap starts its
 * animation once, and the completion callback then puts the looping default action back.
 * currentTrackEntry is set just while such a one-shot is being followed, which is how a tap knows
 * whether the action is still running.
 */
#include "decoration/DecorateSpineCatMono.h"

#include "decoration/DecorateConst.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "framework/audio/AudioManager.h"
#include "framework/log/LogManager.h"
#include "tables/DataTableManager.h"
#include "tables/TableDecorate.h"

namespace meowt {

namespace {

// The animation of an action decoration, or "" when it has no row or no animation name.
std::string AnimationOf(const std::string& id) {
  if (id.empty()) return {};
  const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableDecorate>(id);
  return row ? row->ResPath : std::string();
}

}  // namespace

void DecorateSpineCatMono::Awake() {
  TakeState();
  // The cat answers taps over its whole frame (skeleton views ignore the pointer by default).
  if (engine::SkeletonGraphic* graphic = m_SkeletonGraphic.Get()) graphic->SetRaycastTarget(true);
}

// Finds the skeleton view if none is set, inactive children included, and takes its animation
// state. PlayAnimation calls it again while the state is null, so an action asked for before the
// state exists can still play.
void DecorateSpineCatMono::TakeState() {
  if (m_SkeletonGraphic.Get() == nullptr) m_SkeletonGraphic = GetGameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true);
  engine::SkeletonGraphic* graphic = m_SkeletonGraphic.Get();
  spineAnimationState = graphic != nullptr ? graphic->GetAnimationState() : nullptr;
}

void DecorateSpineCatMono::OnDestroy() { DropSubscription(); }

void DecorateSpineCatMono::ChangeAction(const std::string& id) {
  if (id == m_ActionId) return;
  // Stored before the lookup, so an id without an animation is remembered too; the cat then keeps
  // its current motion and taps do nothing.
  m_ActionId = id;
  const std::string animation = AnimationOf(id);
  if (!animation.empty()) PlayAnimation(animation);
}

void DecorateSpineCatMono::DropSubscription() {
  if (currentTrackEntry) currentTrackEntry->Complete = nullptr;
  currentTrackEntry.reset();
}

void DecorateSpineCatMono::PlayAnimation(const std::string& animation) {
  if (spineAnimationState == nullptr) TakeState();
  if (spineAnimationState == nullptr) return;
  // The old entry loses its callback before it is replaced; otherwise its completion could reset
  // the new entry and cut the new action short with the default one.
  DropSubscription();
  engine::SkeletonGraphic* graphic = m_SkeletonGraphic.Get();
  if (graphic != nullptr && graphic->GetSkeletonData() && graphic->GetSkeletonData()->FindAnimation(animation) == nullptr) {
    Framework::LogManager::LogError("猫咪动作不存在:" + animation);
    return;
  }
  // Not looped, so the end of the single pass is what brings the default action back on the same
  // track 0.
  currentTrackEntry = spineAnimationState->SetAnimation(0, animation, false);
  if (!currentTrackEntry) return;
  // The callback holds a Ref and checks it, since the track entry may complete after this
  // component is gone.
  engine::Ref<DecorateSpineCatMono> self(this);
  currentTrackEntry->Complete = [self](engine::TrackEntry&) {
    DecorateSpineCatMono* cat = self.Get();
    if (cat == nullptr || cat->spineAnimationState == nullptr) return;
    // The ended entry is replaced and never completes again, so letting go of it drops the
    // subscription (its callback is not cleared from inside itself).
    cat->currentTrackEntry.reset();
    cat->spineAnimationState->SetAnimation(0, DecorateConst::CatDefaultAction, true);
  };
}

std::string DecorateSpineCatMono::GetPlayingAction() const {
  if (!currentTrackEntry || !currentTrackEntry->IsCurrent()) return {};
  return currentTrackEntry->GetAnimationName();
}

void DecorateSpineCatMono::OnCatTap() {
  if (m_ActionId.empty() || m_ActionId == DefaultActionId) return;
  const std::string animation = AnimationOf(m_ActionId);
  if (animation.empty()) return;
  // A tap during the action is ignored instead of restarting it with its sound; once it completes,
  // GetPlayingAction gives "" and a tap plays it again.
  if (GetPlayingAction() == animation) return;
  Framework::AudioManager::Instance().PlayAudioEffect(CatSound);
  PlayAnimation(animation);
}

void DecorateSpineCatMono::OnPointerClick(const engine::PointerEventData&) { OnCatTap(); }

}  // namespace meowt
