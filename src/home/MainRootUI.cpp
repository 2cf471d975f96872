/*
 * Draws the home room from the decoration record held by DecorateManager and keeps the two in
 * step. OnShow reloads that record, hands this root to the menu and decorate panels, draws every
 * slot once and then listens for ChangeDecorate, after which an event redraws only the slot it
 * names. Flat pieces are sprites on fixed images, while the cat is an instantiated prefab that has
 * to be released before it is replaced. A cover button, also registered as a guide target, reveals
 * the player's own background when pressed. OnClose undoes the listeners and tweens and releases
 * the cat.
 */
#include "home/MainRootUI.h"

#include <string>

#include "decoration/DecorateConst.h"
#include "decoration/DecorateDataModule.h"
#include "decoration/DecorateEvent.h"
#include "decoration/DecorateFunc.h"
#include "decoration/DecorateManager.h"
#include "decoration/DecorateSpineCatMono.h"
#include "decoration/DecorateUI.h"
#include "engine/assets/FieldBinder.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Tween.h"
#include "framework/asset/AddressableManager.h"
#include "framework/event/EventCenter.h"
#include "framework/log/LogManager.h"
#include "home/ClickEffect.h"
#include "home/GuideManager.h"
#include "home/MainUI.h"
#include "tables/DataTableManager.h"
#include "tables/TableDecorate.h"

namespace meowt {

using Table::DecorateTypeEnum;

namespace {

// Seconds of the room's zoom and pan.
constexpr float kDecorateTweenTime = 0.3f;

// Shows `sprite` at its native size, or hides the image when there is none.
void ShowPicture(engine::Image* image, std::shared_ptr<engine::Sprite> sprite) {
  if (image == nullptr) return;
  // Read before the move below, which may leave the pointer null.
  const bool has = sprite != nullptr;
  image->SetSprite(std::move(sprite));
  if (has) image->SetNativeSize();
  image->GetGameObject()->SetActive(has);
}

}  // namespace

void MainRootUI::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_CtnBgRoot", m_CtnBgRoot);
  b.Field("m_CtnDecorateRoot", m_CtnDecorateRoot);
  b.Field("m_ImgBg", m_ImgBg);
  b.Field("m_CtnColorRoot", m_CtnColorRoot);
  b.Field("m_ImgHouse", m_ImgHouse);
  b.Field("m_ImgToy", m_ImgToy);
  b.Field("m_ImgScaffold", m_ImgScaffold);
  b.Field("m_ImgBowl", m_ImgBowl);
  b.Field("m_ImgWater", m_ImgWater);
  b.Field("m_BtnBlock", m_BtnBlock);
  b.Field("m_MainUI", m_MainUI);
  b.Field("m_DecorateUI", m_DecorateUI);
}

void MainRootUI::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  // Each opening starts unrevealed, so while the guide is unfinished the tutorial background comes
  // back until the cover is pressed again.
  m_Revealed = false;
  // The decorate screen is closed while the root opens, so nothing unsaved can be dropped here;
  // the copy picks up equipment changed elsewhere (grants, the debug panels, a cloud restore).
  DecorateManager::Instance().ReloadFromSaved();
  if (MainUI* menu = m_MainUI.Get()) menu->Init(this);
  // The decorate screen is switched off before the menu is displayed, so home opens on the menu.
  if (DecorateUI* decorate = m_DecorateUI.Get()) {
    decorate->Init(this);
    decorate->Disable(false);
  }
  if (MainUI* menu = m_MainUI.Get()) menu->Display(false);
  engine::Ref<MainRootUI> self(this);
  if (ButtonTouchEffect* block = m_BtnBlock.Get())
    block->AddListener(
        [self] {
          if (MainRootUI* ui = self.Get()) ui->OnBlockBtn();
        },
        false, false, false);
  if (ButtonTouchEffect* block = m_BtnBlock.Get())
    m_GuideTargetBlock = Framework::GuideTargetRegistry::Instance().Register(GuideTargetBlock, block->GetGameObject(),
                                                                             Framework::BindGuideHandler(this, &MainRootUI::OnBlockBtn));
  SetBlockState(false);
  RefreshDecorateAll();
  Framework::EventCenter::AddListener(DecorateEvent::ChangeDecorate,
                                      Framework::Callback<DecorateTypeEnum>(this, &MainRootUI::OnChangeDecorateRes));
}

void MainRootUI::OnClose(engine::SequenceHandle* sequence) {
  UIBase::OnClose(sequence);
  m_GuideTargetBlock.Reset();
  Framework::EventCenter::RemoveListener(DecorateEvent::ChangeDecorate,
                                         Framework::Callback<DecorateTypeEnum>(this, &MainRootUI::OnChangeDecorateRes));
  // Stopped here so that no zoom or pan goes on moving the containers after the close.
  m_SequenceDecorateScale.Kill();
  m_SequenceDecorateOffset.Kill();
  if (MainUI* menu = m_MainUI.Get()) menu->Recycle();
  if (DecorateUI* decorate = m_DecorateUI.Get()) decorate->Recycle();
  if (ButtonTouchEffect* block = m_BtnBlock.Get()) block->RemoveAllListeners();
  ReleaseCat();
}

void MainRootUI::RefreshDecorateAll() {
  const DecorateData& data = DecorateManager::Instance().m_DecorateData;
  RefreshBg(data);
  // The colour comes before the action because the action is applied to the cat that RefreshColor
  // creates.
  RefreshColor(data);
  RefreshAction(data);
  for (DecorateTypeEnum type :
       {DecorateTypeEnum::House, DecorateTypeEnum::Toy, DecorateTypeEnum::Scaffold, DecorateTypeEnum::Bowl, DecorateTypeEnum::Water})
    RefreshPiece(data, type);
}

// The event carries only the slot's type, and the new id is read from the manager's record. The
// record therefore has to be changed before the event is sent, or the old piece is drawn again.
// Types without a case are ignored.
void MainRootUI::OnChangeDecorateRes(DecorateTypeEnum type) {
  const DecorateData& data = DecorateManager::Instance().m_DecorateData;
  switch (type) {
    case DecorateTypeEnum::Bg: RefreshBg(data); break;
    case DecorateTypeEnum::Color: RefreshColor(data); break;
    case DecorateTypeEnum::Action: RefreshAction(data); break;
    case DecorateTypeEnum::House:
    case DecorateTypeEnum::Toy:
    case DecorateTypeEnum::Scaffold:
    case DecorateTypeEnum::Bowl:
    case DecorateTypeEnum::Water: RefreshPiece(data, type); break;
    default: break;
  }
}

void MainRootUI::SetBlockState(bool active) {
  ButtonTouchEffect* block = m_BtnBlock.Get();
  if (block == nullptr) return;
  engine::GameObject* go = block->GetGameObject();
  // A fade still running from OnBlockBtn would go on lowering the alpha set below, and its
  // completion would hide a cover that has just been shown again.
  engine::Tween::KillTweensOf(go);
  if (auto* image = go->GetComponent<engine::Image>()) {
    engine::Tween::KillTweensOf(image);
    // A negative m_BlockAlpha means the alpha has not been read yet. The first call stores the
    // image's current value and later calls put it back: if that was 0.6 and a fade has since left
    // 0, the cover returns at 0.6.
    if (m_BlockAlpha < 0) m_BlockAlpha = image->GetColor().a;
    image->SetAlpha(m_BlockAlpha);
  }
  // OnBlockBtn turns the button off for its fade, so it has to be turned on again here or the
  // cover would ignore the next press.
  if (auto* button = go->GetComponent<engine::Button>()) button->SetInteractable(true);
  go->SetActive(active);
}

void MainRootUI::OnBlockBtn() {
  ButtonTouchEffect* block = m_BtnBlock.Get();
  auto* button = block != nullptr ? block->GetGameObject()->GetComponent<engine::Button>() : nullptr;
  // Drops a repeated press during the fade. The guide can call this handler without going through
  // the button, so the interactable flag is tested here too. A cover shown again by SetBlockState
  // has its button back on and passes, even though m_Revealed is still true.
  if (m_Revealed && button != nullptr && !button->GetInteractable()) return;
  // Has to be set before RefreshBg, which would otherwise draw the tutorial background again while
  // the guide is unfinished.
  m_Revealed = true;
  if (button != nullptr) button->SetInteractable(false);
  RefreshBg(DecorateManager::Instance().m_DecorateData);
  // The cover's veil lifts off the room, then the cover goes.
  auto* image = block != nullptr ? block->GetGameObject()->GetComponent<engine::Image>() : nullptr;
  // With no image there is nothing to fade, so the cover goes at once.
  if (image == nullptr) {
    SetBlockState(false);
    return;
  }
  engine::Ref<MainRootUI> self(this);
  // The end of the fade only hides the object. Its alpha stays 0 and its button off until
  // SetBlockState restores both.
  engine::Tween::FadeTo(image, 0, 0.3f).SetLink(block->GetGameObject()).OnComplete([self] {
    if (MainRootUI* root = self.Get(); root != nullptr && root->m_BtnBlock) root->m_BtnBlock->GetGameObject()->SetActive(false);
  });
}

engine::SkeletonGraphic* MainRootUI::GetCatGraphic() const {
  engine::GameObject* cat = m_Cat.Get();
  return cat != nullptr ? cat->GetComponentInChildren<engine::SkeletonGraphic>(true) : nullptr;
}

void MainRootUI::RefreshBg(const DecorateData& data) {
  // A new player's room stays the tutorial's until the guide ends or reveals it.
  if (!GuideManager::Instance().IsGuideComplete() && !m_Revealed) {
    ShowPicture(m_ImgBg.Get(), Framework::AddressableManager::Instance().LoadResource<engine::Sprite>(GuideManager::GuideBgPath));
    return;
  }
  ShowPicture(m_ImgBg.Get(), DecorateFunc::GetResByType(data, DecorateTypeEnum::Bg));
}

void MainRootUI::RefreshColor(const DecorateData& data) {
  // The old cat goes first, so each early return below leaves the room without a cat instead of
  // with the previous one. An empty id is a quiet case, while a missing row or an empty path is
  // logged.
  ReleaseCat();
  if (data.m_ColorId.empty()) return;
  const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableDecorate>(data.m_ColorId);
  if (!row || row->ResPath.empty()) {
    Framework::LogManager::LogError("猫咪颜色没有模型:" + data.m_ColorId);
    return;
  }
  engine::GameObject* cat = Framework::AddressableManager::Instance().Instantiate(row->ResPath, m_CtnColorRoot.Get());
  m_Cat = engine::Ref<engine::GameObject>(cat);
  if (cat == nullptr) return;
  DecorateSpineCatMono* mono = cat->GetComponent<DecorateSpineCatMono>();
  // The shared room-cat prefabs (the loading panel shows them too) carry no behaviour: the room adds it.
  if (mono == nullptr) mono = cat->AddComponent<DecorateSpineCatMono>();
  // Stored before RefreshAction, which reaches the cat through this reference. A new cat needs the
  // current action applied even when only the colour changed.
  m_DecorateSpineCatMono = mono;
  RefreshAction(data);
}

// Without a cat this does nothing; the action is picked up when RefreshColor next creates one.
void MainRootUI::RefreshAction(const DecorateData& data) {
  if (DecorateSpineCatMono* cat = m_DecorateSpineCatMono.Get()) cat->ChangeAction(data.m_ActionId);
}

void MainRootUI::DoDecorateScale(float scale, std::function<void()> onComplete) {
  // Ends a zoom still under way, so two sequences never pull the same containers to different
  // scales. The new one sets out from the scale reached so far.
  m_SequenceDecorateScale.Kill();
  m_SequenceDecorateScale = engine::Tween::Sequence();
  // Joined tweens run side by side, so both containers finish together after 0.3 s, not one after
  // the other in 0.6 s.
  for (engine::GameObject* root : {m_CtnBgRoot.Get(), m_CtnDecorateRoot.Get()})
    if (root != nullptr) m_SequenceDecorateScale.Join(engine::Tween::ScaleTo(root, scale, kDecorateTweenTime));
  // With neither container bound the sequence would be empty; the interval keeps its length, so
  // onComplete still comes after 0.3 s.
  if (m_CtnBgRoot.Get() == nullptr && m_CtnDecorateRoot.Get() == nullptr) m_SequenceDecorateScale.AppendInterval(kDecorateTweenTime);
  m_SequenceDecorateScale.SetLink(this);
  if (onComplete) m_SequenceDecorateScale.OnComplete(std::move(onComplete));
}

// Built like DoDecorateScale but on a sequence of its own, so a pan and a zoom can run at the same
// time without stopping each other.
void MainRootUI::DoDecorateOffset(float offsetY, std::function<void()> onComplete) {
  m_SequenceDecorateOffset.Kill();
  m_SequenceDecorateOffset = engine::Tween::Sequence();
  for (engine::GameObject* root : {m_CtnBgRoot.Get(), m_CtnDecorateRoot.Get()})
    if (root != nullptr) m_SequenceDecorateOffset.Join(engine::Tween::AnchorPosYTo(root, offsetY, kDecorateTweenTime));
  if (m_CtnBgRoot.Get() == nullptr && m_CtnDecorateRoot.Get() == nullptr) m_SequenceDecorateOffset.AppendInterval(kDecorateTweenTime);
  m_SequenceDecorateOffset.SetLink(this);
  if (onComplete) m_SequenceDecorateOffset.OnComplete(std::move(onComplete));
}

void MainRootUI::DisplayMainMenu() {
  if (MainUI* menu = m_MainUI.Get()) menu->Display(false);
}

void MainRootUI::CloseAllClickEffects() {
  if (ClickEffect* effect = ClickEffect::Instance()) effect->CloseAllClickEffects();
}

void MainRootUI::RefreshPiece(const DecorateData& data, DecorateTypeEnum type) {
  engine::Image* image = nullptr;
  switch (type) {
    case DecorateTypeEnum::House: image = m_ImgHouse.Get(); break;
    case DecorateTypeEnum::Toy: image = m_ImgToy.Get(); break;
    case DecorateTypeEnum::Scaffold: image = m_ImgScaffold.Get(); break;
    case DecorateTypeEnum::Bowl: image = m_ImgBowl.Get(); break;
    case DecorateTypeEnum::Water: image = m_ImgWater.Get(); break;
    // Background, colour and action have no image in this group and are drawn by their own
    // methods.
    default: return;
  }
  ShowPicture(image, DecorateFunc::GetResByType(data, type));
}

void MainRootUI::ReleaseCat() {
  if (engine::GameObject* cat = m_Cat.Get()) Framework::AddressableManager::Instance().ReleaseInstance(cat);
  // Both references are cleared together because the behaviour sits on the released object. A
  // second call then finds no cat and releases nothing.
  m_Cat = {};
  m_DecorateSpineCatMono = {};
}

}  // namespace meowt
