#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIBase.h"
#include "tables/DecorateTypeEnum.h"
#include "widgets/ButtonTouchEffect.h"

namespace engine {
class SkeletonGraphic;
}

namespace meowt {

class MainUI;
struct DecorateData;

// The home screen's root panel: the pet's room built from the equipped decorations (background,
// the skeleton cat in its coat and action, house, toy, scaffold, bowl, water dispenser) under
// the home menu overlay. Opened and closed by MainManager; a layer is redrawn on "ChangeDecorate".
class MainRootUI : public Framework::UIBase {
public:
  void OnShow(const Framework::UIParams& param) override;
  void OnClose(engine::SequenceHandle* sequence) override;
  // Redraws every layer: background, colour, action, house, toy, scaffold, bowl, water.
  void RefreshDecorateAll();
  // Redraws the one layer of `type`; types outside the eight room types are ignored.
  void OnChangeDecorateRes(Table::DecorateTypeEnum type);
  // Shows or hides the full-room cover button of the guide's reveal.
  void SetBlockState(bool active);
  // The cover's press: shows the equipped background even before the guide is complete and
  // hides the cover.
  void OnBlockBtn();
  // The menu overlay, or null when the prefab has none.
  MainUI* GetMainUI() const { return m_MainUI.Get(); }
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

private:
  void RefreshBg(const DecorateData& data);
  void RefreshColor(const DecorateData& data);
  void RefreshAction(const DecorateData& data);
  void RefreshPiece(const DecorateData& data, Table::DecorateTypeEnum type);
  void ReleaseCat();

  engine::Ref<engine::GameObject> m_Cat;
  bool m_Revealed = false;
};

}  // namespace meowt
