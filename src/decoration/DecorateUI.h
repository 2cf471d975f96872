#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/ui/GuideTargetRegistry.h"
#include "puzzle/AudioConst.h"
#include "tables/DecorateTypeEnum.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/PooledScrollList.h"

namespace meowt {

class DecorateItem;
class DecorateRoot;

// The home root's second overlay, where the player dresses the room: eight type buttons each
// open a sliding list of that type's decorations; a pick goes into DecorateManager's working
// copy and shows in the room at once; save keeps it, return offers to save or cancel pending
// changes (DecorateSaveDialog); a picture button captures the room for sharing (the first one
// earns a decoration) and the atlas button opens the collection atlas. Initialised each time the
// home root opens and recycled when it closes; the list builds only the entries in view.
class DecorateUI : public engine::Component {
public:
  // The tutorial's names for the colour-type button, the list's close and the return button,
  // and for a list item ("decorate.item:3001": the item of decoration 3001, scrolled in).
  static constexpr const char* GuideTargetColor = "decorate.color";
  static constexpr const char* GuideTargetClose = "decorate.close";
  static constexpr const char* GuideTargetReturn = "decorate.return";
  static constexpr const char* GuideTargetItem = "decorate.item";

  // The background music of the screen.
  static constexpr const char* Music = AudioConst::bgm_home;
  static constexpr float MusicVolume = 0.4f;
  // The anchored Y of the list panel, open and closed, and the room's pan while it is open.
  static constexpr float ListOpenY = 960;
  static constexpr float ListClosedY = -50;
  static constexpr float RoomOpenOffsetY = 450;
  // The global parameter whose value the shown level must exceed for the picture button.
  static constexpr const char* PictureLevelParam = "1004";
  // The global parameter naming the first picture's decoration.
  static constexpr const char* PictureRewardParam = "1002";

  // Keeps the root, registers the buttons, fills the icons and marks, listens to
  // "ChangeDecorate" and "RedPointChangeEvent". Called each time the home root opens.
  void Init(DecorateRoot* root);
  // Shows the overlay (the object itself only when `isAni` is false), starts its music and
  // refreshes the icons, the save look and the bars.
  void Display(bool isAni);
  // Hides the overlay (the object itself only when `isAni` is false) and stops the music.
  void Disable(bool isAni);
  // Stops listening, lets every entry go and forgets them (the home root closes).
  void Recycle();

  // The type buttons' presses: each opens (or refills) the list of its type.
  void OnBgBtn() { RefreshDecorateItemList(Table::DecorateTypeEnum::Bg); }
  void OnActionBtn() { RefreshDecorateItemList(Table::DecorateTypeEnum::Action); }
  void OnColorBtn() { RefreshDecorateItemList(Table::DecorateTypeEnum::Color); }
  void OnHouseBtn() { RefreshDecorateItemList(Table::DecorateTypeEnum::House); }
  void OnToyBtn() { RefreshDecorateItemList(Table::DecorateTypeEnum::Toy); }
  void OnScaffoldBtn() { RefreshDecorateItemList(Table::DecorateTypeEnum::Scaffold); }
  void OnBowlBtn() { RefreshDecorateItemList(Table::DecorateTypeEnum::Bowl); }
  void OnWaterBtn() { RefreshDecorateItemList(Table::DecorateTypeEnum::Water); }
  // Opens the list of `type` (nothing when it is already open): title, backdrop, the type's ids
  // owned first and by number; a closed list slides in and the room pans up.
  void RefreshDecorateItemList(Table::DecorateTypeEnum type);
  // Closes the list (its close button and the backdrop): the room pans back, the panel slides out.
  void OnDecorateItemCloseBtn();
  // Saves pending changes in place.
  void OnSaveBtn();
  // Leaves for the home menu, asking first when changes are pending.
  void OnReturnBtn();
  // The dialog's choices on leaving: cancel or save the changes, then leave.
  void OnCancelSaveBtn();
  void OnSaveConfirmBtn();
  // Opens the atlas, asking first when changes are pending. The screen's bars step aside while
  // the atlas is up (they would show round its card and under its ribbon) and come back once it
  // closes.
  void OnAtlasBtn();
  // Takes a picture of the room for sharing (the bars hidden meanwhile).
  void OnPictureBtn();

  // Seconds between two entries appearing when a list is filled.
  static constexpr float ItemShowInterval = 0.1f;

  // The built list entry showing decoration `id` (the list scrolls to it when it is listed but
  // out of view), or null when the open list does not hold it.
  DecorateItem* GetDecorateItemById(const std::string& id);
  // The entries built now (the ones in view).
  std::vector<DecorateItem*> GetDecorateItems() const;
  // After a pick: every built entry of the open type refreshes its mark and `id` is recorded.
  void SwitchLastSelectDecorateItemState(const std::string& id);
  // The save button's look: on when changes are pending.
  void RefreshSaveBtnState();
  // The type buttons' and the atlas button's red points.
  void RefreshRedPoint();
  // The equipped icon of one type button (on "ChangeDecorate").
  void OnChangeDecorate(Table::DecorateTypeEnum type);
  // Whether the picture button is shown for shown level `levelShow` and threshold `param`.
  static bool IsPictureShown(int levelShow, int param);

  bool IsOpenDecorateItemList() const { return m_IsOpenDecorateItemList; }
  Table::DecorateTypeEnum GetOpenDecorateType() const { return m_OpenDecorateTypeEnum; }
  const std::string& GetLastSelectDecorateId() const { return m_LastSelectDecorateId; }
  // The ids the open list shows, in order.
  const std::vector<std::string>& GetListIds() const { return m_ListIds; }
  // Whether a picture is being taken.
  bool IsTakingPicture() const { return m_TakingPicture; }
  // Whether the atlas opened from here is still up (the bars are hidden meanwhile).
  bool IsAtlasOpen() const { return m_AtlasOpen; }

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "DecorateUI"; }

  engine::Ref<engine::GameObject> m_CtnTop, m_CtnLeft, m_CtnRight, m_CtnBottom;
  engine::Ref<ButtonTouchEffect> m_BtnBg, m_BtnAction, m_BtnColor, m_BtnHouse, m_BtnToy, m_BtnScaffold, m_BtnBowl, m_BtnWater;
  engine::Ref<engine::Image> m_ImgColor, m_ImgHouse, m_ImgToy, m_ImgScaffold, m_ImgBowl, m_ImgWater;
  engine::Ref<ButtonTouchEffect> m_BtnSave;
  engine::Ref<engine::GameObject> m_ImgOn, m_ImgOff;
  engine::Ref<ButtonTouchEffect> m_BtnReturn, m_BtnPicture, m_BtnAtlas;
  engine::Ref<engine::GameObject> m_CtnDecorate;
  engine::Ref<PooledScrollList> m_ListDecorate;
  engine::Ref<engine::GameObject> m_DecorateItemPrefab;
  engine::Ref<ButtonTouchEffect> m_BtnDecorateClose;
  engine::Ref<engine::Button> m_BtnMask;
  engine::Ref<engine::Label> m_LabelName;
  std::vector<engine::Ref<engine::GameObject>> m_ListRedPoint;
  engine::Ref<engine::GameObject> m_ImgAtlasRedPoint;

protected:
  void Update() override;

private:
  void InitBtn();
  void InitView();
  void InitEvent();
  void RemoveEvent();
  void Leave();
  void OpenAtlas();
  void SetBarsShown(bool shown);
  void BindEntry(engine::GameObject* entry, int index);
  engine::Routine PictureRoutine();
  engine::Routine ShowDecorateItem();

  DecorateRoot* m_MainRootUI = nullptr;
  std::map<Table::DecorateTypeEnum, engine::Ref<engine::GameObject>> m_DecorateTypeRedPointDict;
  bool m_IsOpenDecorateItemList = false;
  Table::DecorateTypeEnum m_OpenDecorateTypeEnum = Table::DecorateTypeEnum::None;
  std::string m_LastSelectDecorateId;
  std::vector<std::string> m_ListIds;
  engine::TweenHandle m_ListMove;
  engine::RoutineHandle m_ShowDecorateItemCoroutine;
  bool m_Listening = false;
  bool m_TakingPicture = false;
  bool m_AtlasOpen = false;
  // The tutorial's targets on this screen, while it is set up.
  std::vector<Framework::GuideTargetRegistration> m_GuideTargets;
};

}  // namespace meowt
