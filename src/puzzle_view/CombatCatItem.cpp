/*
 * Shows one cat and plays its slides, half-turns, bumps and fades. The view reads position,
 * direction and state from m_CatIns and calls OnMoveComplete, OnGrabComplete or
 * OnManualClearComplete on it when the matching tween ends. Slides and fades share m_Sequence, so
 * starting one stops the other, except for a grab during a slide; the half-turn has its own handle
 * and may overlap a slide. Init comes first, and OnRecycle drops the raw cat pointer, which the
 * tween callbacks test before they report.
 */
#include "puzzle_view/CombatCatItem.h"

#include "engine/assets/Assets.h"
#include "engine/assets/FieldBinder.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "puzzle/CombatCatInstance.h"
#include "puzzle/core/CombatConst.h"
#include "puzzle_view/CombatSpineCatMono.h"
#include "tables/DataTableManager.h"
#include "tables/TableSkin.h"

namespace meowt {

void CombatCatItem::BindFields(engine::FieldBinder& binder) {
  binder.Field("m_CtnSelfRect", m_CtnSelfRect);
  binder.Field("m_CanvasGroup", m_CanvasGroup);
  binder.Field("m_CtnCat", m_CtnCat);
  binder.Field("m_CtnCatRotation", m_CtnCatRotation);
  binder.Field("m_CtnOffset", m_CtnOffset);
  binder.Field("m_CtnStandIn", m_CtnStandIn);
  binder.Field("m_BtnClick", m_BtnClick);
}

void CombatCatItem::Init(CombatCatInstance* catIns, const std::string& skinId, std::function<void()> callback) {
  m_CatIns = catIns;
  m_ClickCallBack = std::move(callback);
  const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableSkin>(skinId);
  if (row && m_CtnOffset && engine::Assets::Exists(row->SpinePath)) {
    engine::GameObject* instance = engine::Assets::Instantiate(row->SpinePath, m_CtnOffset.Get());
    if (instance != nullptr) {
      m_SpineInstance = instance;
      // The skeleton's pivot is the rear cell's centre, like this view's.
      instance->GetRect().SetAnchoredPosition({0, 0});
      m_CombatSpineCatMono = instance->GetOrAddComponent<CombatSpineCatMono>();
      m_CombatSpineCatMono->Init(skinId);
      m_CombatSpineCatMono->PlayIdleAnimation();
      if (m_CtnStandIn) m_CtnStandIn->SetActive(false);
    }
  }
  RefreshView();
  // Dropped before the test below, so that a cat without a guide tag leaves no earlier name
  // registered.
  m_GuideTarget.Reset();
  if (catIns != nullptr && !catIns->m_GuideTag.empty() && m_CtnCatRotation)
    m_GuideTarget = Framework::GuideTargetRegistry::Instance().Register(GuideTargetPrefix + catIns->m_GuideTag, m_CtnCatRotation.Get(),
                                                                        Framework::BindGuideHandler(this, &CombatCatItem::OnClickBtn));
  if (engine::Button* button = m_BtnClick.Get()) {
    engine::Ref<CombatCatItem> self(this);
    button->GetOnClick().AddListener([self] {
      if (CombatCatItem* item = self.Get()) item->OnClickBtn();
    });
  }
}

void CombatCatItem::RefreshView() {
  if (m_CatIns == nullptr || !m_CtnSelfRect) return;
  engine::RectTransform& rect = m_CtnSelfRect->GetRect();
  rect.SetAnchoredPosition(m_CatIns->GetAnchorPosition());
  rect.SetLocalRotationZ(-90.0f * static_cast<float>(m_CatIns->GetDir()));
}

// `pos` is an anchored position, used as it comes. The bump plays only for a cat that stays on the
// board; a leaving cat runs even when isPlayHit is set.
void CombatCatItem::DoMove(engine::Vec2 pos, float time, bool isPlayHit) {
  if (m_CatIns == nullptr) return;
  const bool leaving = m_CatIns->GetMatchState() == CombatCatMatchEnum::Match;
  // A leaving cat takes no more taps: the ones meant for cats it passes reach them.
  if (leaving && m_CanvasGroup) m_CanvasGroup->SetBlocksRaycasts(false);
  if (leaving) m_GuideTarget.Reset();
  if (!leaving && isPlayHit) {
    PlayHitAnimation();
  } else if (CombatSpineCatMono* spine = m_CombatSpineCatMono.Get()) {
    spine->PlayRunAnimation();
  }
  m_Sequence.Kill();
  engine::Ref<CombatCatItem> self(this);
  // The slide starts from where the view is now, so one that replaces a running slide does not
  // make the picture jump.
  m_MoveFrom = m_CtnSelfRect->GetRect().GetAnchoredPosition();
  m_MoveTo = pos;
  // The slide runs between two stored ends rather than towards a fixed point, so that a
  // half-turn that ends mid-slide can move both ends into the cat's new frame.
  auto place = [self](float t) {
    CombatCatItem* item = self.Get();
    if (item == nullptr || !item->m_CtnSelfRect) return;
    // With ends at x 0 and 150, t = 0.5 puts the view at 0 + 150 * 0.5 = 75.
    item->m_CtnSelfRect->GetRect().SetAnchoredPosition({item->m_MoveFrom.x + (item->m_MoveTo.x - item->m_MoveFrom.x) * t,
                                                        item->m_MoveFrom.y + (item->m_MoveTo.y - item->m_MoveFrom.y) * t});
  };
  m_Sequence = engine::Tween::Sequence();
  m_Sequence.Append(engine::Tween::FromTo(0, 1, time, place).SetEase(engine::Ease::Linear))
      .AppendCallback([self] {
        CombatCatItem* item = self.Get();
        if (item == nullptr || item->m_CatIns == nullptr) return;
        // Only a run is ended by the idle animation; a bump that is still playing is not cut off
        // here.
        if (CombatSpineCatMono* spine = item->m_CombatSpineCatMono.Get())
          if (spine->GetCurrentAnimationName() == "run") spine->PlayIdleAnimation();
        // Reports m_MoveTo and not the `pos` of this call, because a half-turn may have moved the
        // end in the meantime.
        item->m_CatIns->OnMoveComplete(item->m_MoveTo);
      })
      .SetLink(GetGameObject());
}

// The inner node turns by 180 degrees while the outer one keeps the old facing. At the end
// RefreshView gives the outer node the cat's direction and the inner one goes back to 0, so the
// two changes cancel out and the picture holds still. This relies on the cat having its new
// direction by the time the tween ends.
void CombatCatItem::FlipCat() {
  if (!m_CtnCatRotation) return;
  m_FlipTween.Kill();
  // A turn that was cut short may have left the node at an angle, and RotateBy adds to the current
  // one, so it has to start from 0.
  m_CtnCatRotation->GetRect().SetLocalRotationZ(0);
  engine::Ref<CombatCatItem> self(this);
  m_FlipTween = engine::Tween::RotateBy(m_CtnCatRotation.Get(), 180, 0.2f).OnComplete([self] {
    CombatCatItem* item = self.Get();
    if (item == nullptr) return;
    // A slide still running was aimed at the anchor of the old facing: both of its ends move
    // by the change of anchor, so it ends where the logic has the cat.
    if (item->m_CatIns != nullptr && item->m_CatIns->GetMoveState() == CombatCatMoveEnum::Move) {
      const engine::Vec2 anchor = item->m_CatIns->GetAnchorPosition();
      // For example, a slide from x 0 to 150 is at 60 and the new anchor is 225: the shift is 75,
      // the ends become 75 and 225 and the view goes to 135, still 40 percent of the way.
      const engine::Vec2 shift{anchor.x - item->m_MoveTo.x, anchor.y - item->m_MoveTo.y};
      // Read before RefreshView, which puts the view right on the anchor; the shifted value is
      // written back after it so that the slide goes on from its place.
      const engine::Vec2 at = item->m_CtnSelfRect ? item->m_CtnSelfRect->GetRect().GetAnchoredPosition() : anchor;
      item->m_MoveFrom = {item->m_MoveFrom.x + shift.x, item->m_MoveFrom.y + shift.y};
      item->m_MoveTo = anchor;
      item->RefreshView();
      if (item->m_CtnSelfRect) item->m_CtnSelfRect->GetRect().SetAnchoredPosition({at.x + shift.x, at.y + shift.y});
    } else {
      item->RefreshView();
    }
    if (item->m_CtnCatRotation) item->m_CtnCatRotation->GetRect().SetLocalRotationZ(0);
  });
}

void CombatCatItem::Fade(bool isGrab) {
  if (m_CanvasGroup) m_CanvasGroup->SetBlocksRaycasts(false);
  // A grab may catch the cat mid-slide: the slide goes on under the fade.
  if (isGrab && m_CatIns != nullptr && m_CatIns->GetMoveState() == CombatCatMoveEnum::Move) {
    engine::Ref<CombatCatItem> self(this);
    // This fade stays out of m_Sequence, which is still needed to run the slide and its
    // OnMoveComplete.
    engine::Tween::FadeTo(m_CanvasGroup.Get(), 0, 0.3f).OnComplete([self] {
      CombatCatItem* item = self.Get();
      if (item != nullptr && item->m_CatIns != nullptr) item->m_CatIns->OnGrabComplete();
    });
    return;
  }
  m_Sequence.Kill();
  engine::Ref<CombatCatItem> self(this);
  m_Sequence = engine::Tween::Sequence();
  m_Sequence.Append(engine::Tween::FadeTo(m_CanvasGroup.Get(), 0, 0.3f))
      .AppendCallback([self, isGrab] {
        CombatCatItem* item = self.Get();
        if (item == nullptr || item->m_CatIns == nullptr) return;
        // The same fade serves both cases; only the report to the cat differs.
        if (isGrab) {
          item->m_CatIns->OnGrabComplete();
        } else {
          item->m_CatIns->OnManualClearComplete();
        }
      })
      .SetLink(GetGameObject());
}

void CombatCatItem::DoFadeClear() { Fade(false); }
void CombatCatItem::DoFadeGarb() { Fade(true); }

void CombatCatItem::PlayHitAnimation() {
  // A skeleton has its own bump animation. The squash below is for the cat without one, and it is
  // skipped while m_CtnCat is being tweened, so quick hits do not pile up.
  if (CombatSpineCatMono* spine = m_CombatSpineCatMono.Get()) {
    spine->PlayHitAnimation();
    return;
  }
  // The stand-in's bump: a short squash.
  if (m_CtnCat && !engine::Tween::IsTweening(m_CtnCat.Get())) engine::Tween::PunchScale(m_CtnCat.Get(), {0.12f, -0.12f, 0}, 0.25f, 8, 0.8f);
}

void CombatCatItem::OnClickBtn() {
  if (m_ClickCallBack) m_ClickCallBack();
}

void CombatCatItem::OnRecycle() {
  // The instance goes back through Assets, which created it, and both references to it are cleared
  // so that the next Init starts without the old skeleton.
  if (engine::GameObject* spine = m_SpineInstance.Get()) engine::Assets::ReleaseInstance(spine);
  m_SpineInstance = nullptr;
  m_CombatSpineCatMono = nullptr;
  m_ClickCallBack = nullptr;
  m_CatIns = nullptr;
  m_GuideTarget.Reset();
  m_Sequence.Kill();
  m_FlipTween.Kill();
}

// Clears the raw pointer and the handler, so a callback that still reaches this object finds
// nothing to call.
void CombatCatItem::OnDestroy() {
  m_GuideTarget.Reset();
  m_ClickCallBack = nullptr;
  m_CatIns = nullptr;
}

}  // namespace meowt
