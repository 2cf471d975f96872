#pragma once

#include <functional>

#include "decoration/DecorateRoot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Image.h"
#include "framework/ui/GuideTargetRegistry.h"
#include "framework/ui/UIBase.h"
#include "tables/DecorateTypeEnum.h"
#include "widgets/ButtonTouchEffect.h"

namespace engine {
class SkeletonGraphic;
}

namespace meowt {

class MainUI;
class DecorateUI;
class DecorateSpineCatMono;
struct DecorateData;

// The home screen's root panel: the pet's room built from the working equipment (background,
// the skeleton cat in its coat and action, house, toy, scaffold, bowl, water dispenser) under
// two overlays that take turns, the home menu and the decorate screen; the room zooms out and
// pans for the decorate screen. Opened and closed by MainManager; a layer is redrawn on
// "ChangeDecorate".
class MainRootUI : public Framework::UIBase, public DecorateRoot {
public:
  // The tutorial's name for the cover over the room.
  static constexpr const char* GuideTargetBlock = "home.block";

  void OnShow(const Framework::UIParams& param) override;
  void OnClose(engine::SequenceHandle* sequence) override;
  // Redraws every layer: background, colour, action, house, toy, scaffold, bowl, water.
  void RefreshDecorateAll();
  // Redraws the one layer of `type`; types outside the eight room types are ignored.
  void OnChangeDecorateRes(Table::DecorateTypeEnum type);
  // Shows or hides the full-room cover button of the guide's reveal.
  void SetBlockState(bool active);
  // The cover's press: it stops taking presses, the equipped background shows even before the
  // guide is complete, and the cover's veil fades over 0.3 s before the cover is hidden.
  void OnBlockBtn();
  // The menu overlay, or null when the prefab has none.
  MainUI* GetMainUI() const { return m_MainUI.Get(); }
  // The decorate overlay, or null when the prefab has none.
  DecorateUI* GetDecorateUI() const { return m_DecorateUI.Get(); }
  // The cat's behaviour now shown, or null when no coat is equipped.
  DecorateSpineCatMono* GetDecorateSpineCatMono() const { return m_DecorateSpineCatMono.Get(); }
  // Zooms the background and the room together to `scale` over 0.3 s (the running zoom is
  // killed first), then calls `onComplete`.
  void DoDecorateScale(float scale, std::function<void()> onComplete) override;
  // Moves both containers to anchored Y `offsetY` over 0.3 s with their own sequence.
  void DoDecorateOffset(float offsetY, std::function<void()> onComplete) override;
  // Shows the home menu (the decorate screen was left).
  void DisplayMainMenu() override;
  // Closes the tap effects on screen.
  void CloseAllClickEffects() override;
  // The cat view now shown, or null when no coat is equipped.
  engine::SkeletonGraphic* GetCatGraphic() const;

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "MainRootUI"; }

  engine::Ref<engine::GameObject> m_CtnBgRoot;
  engine::Ref<engine::GameObject> m_CtnDecorateRoot;
  engine::Ref<engine::Image> m_ImgBg;
  engine::Ref<engine::GameObject> m_CtnColorRoot;
  engine::Ref<engine::Image> m_ImgHouse, m_ImgToy, m_ImgScaffold, m_ImgBowl, m_ImgWater;
  engine::Ref<ButtonTouchEffect> m_BtnBlock;
  engine::Ref<MainUI> m_MainUI;
  engine::Ref<DecorateUI> m_DecorateUI;

private:
  void RefreshBg(const DecorateData& data);
  void RefreshColor(const DecorateData& data);
  void RefreshAction(const DecorateData& data);
  void RefreshPiece(const DecorateData& data, Table::DecorateTypeEnum type);
  void ReleaseCat();

  engine::Ref<engine::GameObject> m_Cat;
  engine::Ref<DecorateSpineCatMono> m_DecorateSpineCatMono;
  engine::SequenceHandle m_SequenceDecorateScale;
  engine::SequenceHandle m_SequenceDecorateOffset;
  bool m_Revealed = false;
  // The cover's alpha as the layout gives it (read the first time it is shown).
  float m_BlockAlpha = -1;
  // The cover as the tutorial's target while the root is open.
  Framework::GuideTargetRegistration m_GuideTargetBlock;
};

}  // namespace meowt
