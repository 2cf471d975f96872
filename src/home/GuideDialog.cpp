#include "home/GuideDialog.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/FieldBinder.h"
#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/text/Utf8.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/log/LogManager.h"
#include "framework/util/ExtensionMethodDOTween.h"
#include "home/GuideDataModule.h"
#include "home/GuideManager.h"
#include "tables/DataTableManager.h"
#include "tables/TableGuide.h"

namespace meowt {

namespace {

// The cut-out's margin around the click area: the lit ring sits in it.
constexpr float kRingMargin = 22.0f;
// How far the finger's picture reaches beyond the click area's centre (above it at rest).
constexpr float kFingerReach = 230.0f;
// The backdrop's dim in the animation mode, and the lighter one of the text mode, whose texts
// talk about what is on the screen behind.
constexpr float kBackdropAlpha = 0.72f;
constexpr float kTextBackdropAlpha = 0.5f;

// Places `object` (centre-anchored) over `rect` of its parent's local space.
void PlaceRect(engine::GameObject* object, const engine::Rect& rect) {
  if (object == nullptr) return;
  engine::RectTransform& t = object->GetRect();
  t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t.SetPivot({0.5f, 0.5f});
  t.SetSizeDelta({std::max(0.0f, rect.width), std::max(0.0f, rect.height)});
  t.SetLocalPosition(rect.Center());
}

engine::GameObject* ObjectOf(const engine::Component* c) { return c != nullptr ? c->GetGameObject() : nullptr; }

// Shows `text` on `label`; a text too long for one line is broken after the pause (，。！？～)
// nearest its middle, so its lines end where a reader would pause rather than mid-word.
void SetTextAtPause(engine::Label* label, const std::string& text) {
  if (label == nullptr) return;
  label->SetText(text);
  if (label->GetPreferredSize().x <= label->GetGameObject()->GetRect().GetSize().x) return;
  const std::vector<engine::CodePoint> cps = engine::Utf8::Decode(text);
  const double middle = static_cast<double>(cps.size()) / 2;
  std::size_t cut = 0;
  double best = 1e9;
  for (std::size_t i = 0; i + 1 < cps.size(); ++i) {
    const char32_t c = cps[i].value;
    if (c != U'，' && c != U'。' && c != U'！' && c != U'？' && c != U'～') continue;
    const double distance = std::abs(static_cast<double>(i + 1) - middle);
    if (distance < best) best = distance, cut = cps[i + 1].offset;
  }
  if (cut > 0) label->SetText(text.substr(0, cut) + "\n" + text.substr(cut));
}

}  // namespace

void GuideDialog::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_ImgBg", m_ImgBg);
  b.Field("m_CtnAnimationRoot", m_CtnAnimationRoot);
  b.Field("m_Guide_1", m_Guide_1);
  b.Field("m_Guide_2", m_Guide_2);
  b.Field("m_LabelAnimation", m_LabelAnimation);
  b.Field("m_BtnAnimation", m_BtnAnimation);
  b.Field("m_CtnAnimationTip", m_CtnAnimationTip);
  b.Field("m_CtnGuideRoot", m_CtnGuideRoot);
  b.Field("m_BtnGuideClick", m_BtnGuideClick);
  b.Field("m_CtnGuideHand", m_CtnGuideHand);
  b.Field("m_CtnGuideTip", m_CtnGuideTip);
  b.Field("m_LabelGuideTip", m_LabelGuideTip);
  b.Field("m_ImgRing", m_ImgRing);
  b.Field("m_ImgDimTop", m_ImgDimTop);
  b.Field("m_ImgDimBottom", m_ImgDimBottom);
  b.Field("m_ImgDimLeft", m_ImgDimLeft);
  b.Field("m_ImgDimRight", m_ImgDimRight);
  b.Field("m_CtnText", m_CtnText);
  b.Field("m_LabelText", m_LabelText);
  b.Field("m_BtnText", m_BtnText);
  b.Field("m_CtnTextTip", m_CtnTextTip);
}

void GuideDialog::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  if (!m_Wired) {
    m_Wired = true;
    engine::BindClick(m_BtnAnimation, this, &GuideDialog::OnAnimationBtn);
    engine::BindClick(m_BtnText, this, &GuideDialog::OnTextBtn);
    engine::BindClick(m_BtnGuideClick, this, &GuideDialog::OnGuideBtnClick);
  }
  if (engine::GameObject* hand = m_CtnGuideHand.Get()) {
    engine::Tween::KillTweensOf(hand);
    hand->GetRect().SetAnchoredPosition({0, 0});
    engine::Tween::AnchorPosYTo(hand, -HandTravel, HandLoopSeconds).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
  }
  for (engine::GameObject* tip : {m_CtnAnimationTip.Get(), m_CtnTextTip.Get()})
    if (tip != nullptr) Framework::ExtensionMethodDOTween::DoScaleLoop(tip);
  DisableAllGuide();
}

void GuideDialog::OnClose(engine::SequenceHandle* sequence) {
  UIBase::OnClose(sequence);
  m_GuideClickAction = nullptr;
  m_Target = {};
  StopAllRoutines();
  for (engine::GameObject* o : {m_CtnGuideHand.Get(), m_CtnAnimationTip.Get(), m_CtnTextTip.Get()})
    if (o != nullptr) engine::Tween::KillTweensOf(o);
}

void GuideDialog::DisableAllGuide() {
  for (engine::GameObject* o : {m_CtnAnimationRoot.Get(), m_CtnGuideRoot.Get(), m_CtnText.Get()})
    if (o != nullptr) o->SetActive(false);
  m_Target = {};
  // Between modes the whole screen stays covered: nothing under the overlay takes a tap.
  if (engine::Image* bg = m_ImgBg.Get()) bg->SetAlpha(0);
}

void GuideDialog::SetShown(bool shown) { GetGameObject()->SetActive(shown); }

void GuideDialog::PlayScene(engine::GameObject* scene, bool shown) {
  if (scene == nullptr) return;
  scene->SetActive(shown);
  if (!shown) return;
  engine::SkeletonGraphic* graphic = scene->GetComponentInChildren<engine::SkeletonGraphic>(true);
  if (graphic == nullptr || graphic->GetAnimationState() == nullptr) return;
  graphic->GetAnimationState()->SetAnimation(0, "animation", true);
  graphic->UpdatePose();
}

bool GuideDialog::GuideAnimation(std::string_view scene) {
  const bool first = scene == "Guide_1";
  if (!first && scene != "Guide_2") return false;
  DisableAllGuide();
  if (engine::Image* bg = m_ImgBg.Get()) bg->SetAlpha(kBackdropAlpha);
  if (engine::GameObject* root = m_CtnAnimationRoot.Get()) root->SetActive(true);
  const std::string id = GuideDataModule::GuideIndex();
  PlayScene(m_Guide_1.Get(), first);
  PlayScene(m_Guide_2.Get(), !first);
  if (engine::Label* caption = m_LabelAnimation.Get()) {
    const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableGuide>(id);
    SetTextAtPause(caption, row ? row->Desc : std::string());
  }
  if (engine::Button* button = m_BtnAnimation.Get()) button->SetInteractable(false);
  if (engine::GameObject* tip = m_CtnAnimationTip.Get()) tip->SetActive(false);
  m_AnimationWait.Stop();
  m_AnimationWait = StartRoutine(WakeAnimationButton());
  return true;
}

engine::Routine GuideDialog::WakeAnimationButton() {
  co_await engine::WaitSeconds{AnimationGuardSeconds};
  if (engine::Button* button = m_BtnAnimation.Get()) button->SetInteractable(true);
  if (engine::GameObject* tip = m_CtnAnimationTip.Get()) tip->SetActive(true);
}

bool GuideDialog::IsAnimationClickable() const {
  const engine::Button* button = m_BtnAnimation.Get();
  const engine::GameObject* root = m_CtnAnimationRoot.Get();
  return button != nullptr && root != nullptr && root->IsActiveInHierarchy() && button->GetInteractable();
}

void GuideDialog::GuideText(const std::string& text) {
  DisableAllGuide();
  if (engine::Image* bg = m_ImgBg.Get()) bg->SetAlpha(kTextBackdropAlpha);
  if (engine::GameObject* box = m_CtnText.Get()) box->SetActive(true);
  SetTextAtPause(m_LabelText.Get(), text);
}

void GuideDialog::GuideButton(engine::GameObject* target, std::function<void()> action, const std::string& hint) {
  DisableAllGuide();
  m_GuideClickAction = std::move(action);
  if (engine::GameObject* root = m_CtnGuideRoot.Get()) root->SetActive(true);
  const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableGuide>(GuideDataModule::GuideIndex());
  if (!row) {
    Framework::LogManager::Log("引导数据不存在");
  } else if (engine::Button* click = m_BtnGuideClick.Get()) {
    click->GetGameObject()->GetRect().SetSizeDelta({static_cast<float>(row->ClickArea.x), static_cast<float>(row->ClickArea.y)});
  }
  SetTextAtPause(m_LabelGuideTip.Get(), hint);
  if (engine::GameObject* tip = m_CtnGuideTip.Get()) tip->SetActive(!hint.empty());
  m_Target = engine::Ref<engine::GameObject>(target);
  PlaceClickArea();
}

void GuideDialog::OnUpdate() {
  // The target may still be moving in (a sliding menu): the cut-out follows it.
  if (m_Target) PlaceClickArea();
}

void GuideDialog::PlaceClickArea() {
  engine::GameObject* root = m_CtnGuideRoot.Get();
  engine::GameObject* click = ObjectOf(m_BtnGuideClick.Get());
  engine::GameObject* target = m_Target.Get();
  if (root == nullptr || click == nullptr) return;
  if (target != nullptr) {
    const engine::RectTransform& t = target->GetRect();
    const engine::Vec2 world = t.LocalToWorld(t.GetRect().Center());
    engine::RectTransform& c = click->GetRect();
    c.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    c.SetPivot({0.5f, 0.5f});
    c.SetLocalPosition(root->GetRect().WorldToLocal(world));
  }
  const engine::Rect area = click->GetRect().GetRect();
  const engine::Vec2 centre = click->GetRect().GetLocalPosition() + area.Center();
  const engine::Rect screen = root->GetRect().GetRect();
  // The finger points down from above its target; for a target at the top of the screen the
  // click area is turned about, so the finger points up at it from below.
  const bool fingerBelow = centre.y + kFingerReach > screen.YMax();
  click->GetRect().SetLocalRotationZ(fingerBelow ? 180.0f : 0.0f);
  const engine::Rect hole{centre.x - area.width / 2 - kRingMargin, centre.y - area.height / 2 - kRingMargin, area.width + 2 * kRingMargin,
                          area.height + 2 * kRingMargin};
  // Four strips around the hole dim the rest of the screen; the ring's corners round it off.
  // Each strip reaches well past the canvas so taller or wider screens stay covered.
  const float far = std::max(screen.width, screen.height) * 2;
  const float left = screen.x - far, right = screen.XMax() + far, bottom = screen.y - far, top = screen.YMax() + far;
  PlaceRect(ObjectOf(m_ImgDimTop.Get()), {left, hole.YMax(), right - left, top - hole.YMax()});
  PlaceRect(ObjectOf(m_ImgDimBottom.Get()), {left, bottom, right - left, hole.y - bottom});
  PlaceRect(ObjectOf(m_ImgDimLeft.Get()), {left, hole.y, hole.x - left, hole.height});
  PlaceRect(ObjectOf(m_ImgDimRight.Get()), {hole.XMax(), hole.y, right - hole.XMax(), hole.height});
  PlaceRect(ObjectOf(m_ImgRing.Get()), hole);
  // The hint bubble sits below the cut-out, or above it when the target is low on the screen.
  if (engine::GameObject* tip = m_CtnGuideTip.Get()) {
    const engine::Vec2 size = tip->GetRect().GetSizeDelta();
    // Clear of the finger: below it when it points up from below the target.
    const float under = hole.y - 40 - (fingerBelow ? std::max(0.0f, kFingerReach - area.height / 2 - kRingMargin) : 0.0f);
    const bool below = under - size.y > screen.y + 40;
    const float x = std::clamp(centre.x, screen.x + size.x / 2 + 20, screen.XMax() - size.x / 2 - 20);
    const float y = below ? under - size.y / 2 : hole.YMax() + 170 + size.y / 2;
    tip->GetRect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    tip->GetRect().SetLocalPosition({x, y});
  }
}

engine::Vec2 GuideDialog::GetFingerPoint() const {
  const engine::GameObject* click = ObjectOf(m_BtnGuideClick.Get());
  if (click == nullptr) return {};
  const engine::RectTransform& c = click->GetRect();
  // The finger's container sits at the click area's centre and loops down by HandTravel; its
  // picture's pivot is the fingertip.
  engine::Vec2 tip{0, -HandTravel};
  if (const engine::GameObject* hand = m_CtnGuideHand.Get(); hand != nullptr && hand->GetChildCount() > 0)
    tip = tip + hand->GetChild(0)->GetRect().GetLocalPosition();
  return c.LocalToWorld(c.GetRect().Center() + tip);
}

void GuideDialog::OnAnimationBtn() {
  if (!IsAnimationClickable()) return;
  DisableAllGuide();
  GuideManager::Instance().GuideComplete();
}

void GuideDialog::OnTextBtn() {
  const engine::GameObject* box = m_CtnText.Get();
  if (box == nullptr || !box->IsActiveInHierarchy()) return;
  DisableAllGuide();
  GuideManager::Instance().GuideComplete();
}

void GuideDialog::OnGuideBtnClick() {
  const engine::GameObject* root = m_CtnGuideRoot.Get();
  if (root == nullptr || !root->IsActiveInHierarchy()) return;
  std::function<void()> action = std::move(m_GuideClickAction);
  m_GuideClickAction = nullptr;
  DisableAllGuide();
  const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableGuide>(GuideDataModule::GuideIndex());
  // A handler that ends or leaves the scene the guide is in (the last guided cat's, the play
  // button's) comes after the guide has moved on; the others let the target react before the
  // next id is shown.
  if (row && row->AdvanceFirst) {
    GuideManager::Instance().GuideComplete();
  } else {
    StartRoutine(AdvanceLater());
  }
  if (action) action();
}

void GuideDialog::AwaitTarget(const std::string& id, float seconds) {
  DisableAllGuide();
  StartRoutine(WaitForTarget(id, seconds));
}

engine::Routine GuideDialog::WaitForTarget(std::string id, float seconds) {
  const double until = engine::Time::GetTime() + seconds;
  co_await engine::WaitUntil{[&id, until] {
    if (GuideDataModule::GuideIndex() != id || engine::Time::GetTime() >= until) return true;
    const GuideTarget target = GuideManager::Instance().FindTarget(id);
    return target.node != nullptr && target.node->IsActiveInHierarchy();
  }};
  if (GuideDataModule::GuideIndex() != id || GuideDataModule::GuideComplete()) co_return;
  GuideManager::Instance().PointAtShown(id);
}

engine::Routine GuideDialog::AdvanceLater() {
  co_await engine::WaitSeconds{TargetAdvanceSeconds};
  GuideManager::Instance().GuideComplete();
}

}  // namespace meowt
