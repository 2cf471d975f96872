/*
 * Drives the room-dressing overlay: its buttons, one list panel shared by the decoration types,
 * and the hiding of its bars for the atlas and for pictures. Init must run before Display, since
 * it stores the root, hooks up the buttons and the list callbacks and starts listening; Recycle
 * undoes this. A type button fills m_ListIds, and the pooled list then asks BindEntry for entries
 * by index into it. Icons and the save look are read from DecorateManager, so they show unsaved
 * picks. Callbacks that can arrive late hold a Ref to the screen and check it before use.
 */
#include "decoration/DecorateUI.h"

#include <any>
#include <functional>

#include "decoration/DecorateConst.h"
#include "decoration/DecorateDataModule.h"
#include "decoration/DecorateEvent.h"
#include "decoration/DecorateFunc.h"
#include "decoration/DecorateItem.h"
#include "decoration/DecorateManager.h"
#include "decoration/DecorateRoot.h"
#include "decoration/RedPointEvent.h"
#include "decoration/RedPointManager.h"
#include "engine/assets/FieldBinder.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "framework/event/EventCenter.h"
#include "framework/log/LogManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "platform/share/ScreenshotManager.h"
#include "puzzle/CombatDataModule.h"
#include "tables/DataTableManager.h"
#include "tables/TableGlobalParams.h"

namespace meowt {

using Table::DecorateTypeEnum;

namespace {

// Registers a button's press (delayed click, click sound, no vibration), replacing an old one.
void Register(ButtonTouchEffect* button, std::function<void()> press) {
  // A prefab without this button is tolerated; the button is simply not wired.
  if (button == nullptr) return;
  // Init runs at each opening of the home root, so without this a second opening would make one
  // press fire twice.
  button->RemoveAllListeners();
  button->AddListener(std::move(press), true, true, false);
}

// The global parameter's value, or `fallback` (with an error log) when the row is missing.
int GlobalParam(const char* id, int fallback) {
  const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableGlobalParams>(id);
  if (!row) {
    Framework::LogManager::LogError(std::string("全局参数不存在:") + id);
    return fallback;
  }
  return row->m_Param;
}

}  // namespace

// The strings are the keys the fields are bound under, so renaming one here also means renaming it
// in the data being bound. m_ListRedPoint is additionally sensitive to order, see InitView.
void DecorateUI::BindFields(engine::FieldBinder& b) {
  Component::BindFields(b);
  b.Field("m_CtnTop", m_CtnTop);
  b.Field("m_CtnLeft", m_CtnLeft);
  b.Field("m_CtnRight", m_CtnRight);
  b.Field("m_CtnBottom", m_CtnBottom);
  b.Field("m_BtnBg", m_BtnBg);
  b.Field("m_BtnAction", m_BtnAction);
  b.Field("m_BtnColor", m_BtnColor);
  b.Field("m_BtnHouse", m_BtnHouse);
  b.Field("m_BtnToy", m_BtnToy);
  b.Field("m_BtnScaffold", m_BtnScaffold);
  b.Field("m_BtnBowl", m_BtnBowl);
  b.Field("m_BtnWater", m_BtnWater);
  b.Field("m_ImgColor", m_ImgColor);
  b.Field("m_ImgHouse", m_ImgHouse);
  b.Field("m_ImgToy", m_ImgToy);
  b.Field("m_ImgScaffold", m_ImgScaffold);
  b.Field("m_ImgBowl", m_ImgBowl);
  b.Field("m_ImgWater", m_ImgWater);
  b.Field("m_BtnSave", m_BtnSave);
  b.Field("m_ImgOn", m_ImgOn);
  b.Field("m_ImgOff", m_ImgOff);
  b.Field("m_BtnReturn", m_BtnReturn);
  b.Field("m_BtnPicture", m_BtnPicture);
  b.Field("m_BtnAtlas", m_BtnAtlas);
  b.Field("m_CtnDecorate", m_CtnDecorate);
  b.Field("m_ListDecorate", m_ListDecorate);
  b.Field("m_DecorateItemPrefab", m_DecorateItemPrefab);
  b.Field("m_BtnDecorateClose", m_BtnDecorateClose);
  b.Field("m_BtnMask", m_BtnMask);
  b.Field("m_LabelName", m_LabelName);
  b.Field("m_ListRedPoint", m_ListRedPoint);
  b.Field("m_ImgAtlasRedPoint", m_ImgAtlasRedPoint);
}

// The comparison is strict: with a threshold of 5, level 5 still hides the button and level 6
// shows it.
bool DecorateUI::IsPictureShown(int levelShow, int param) { return levelShow > param; }

// The root is kept first because later steps and presses reach the room through it. Listening
// starts last, when the icons and the red point map that the events refresh are in place.
void DecorateUI::Init(DecorateRoot* root) {
  m_MainRootUI = root;
  InitBtn();
  InitView();
  InitEvent();
}

void DecorateUI::InitBtn() {
  engine::Ref<DecorateUI> self(this);
  // Wraps a member function so that the press looks the screen up again when it fires; if the
  // screen is gone by then, the press does nothing.
  const auto bind = [self](void (DecorateUI::*press)()) {
    return [self, press] {
      if (DecorateUI* ui = self.Get()) (ui->*press)();
    };
  };
  Register(m_BtnBg.Get(), bind(&DecorateUI::OnBgBtn));
  Register(m_BtnAction.Get(), bind(&DecorateUI::OnActionBtn));
  Register(m_BtnColor.Get(), bind(&DecorateUI::OnColorBtn));
  Register(m_BtnHouse.Get(), bind(&DecorateUI::OnHouseBtn));
  Register(m_BtnToy.Get(), bind(&DecorateUI::OnToyBtn));
  Register(m_BtnScaffold.Get(), bind(&DecorateUI::OnScaffoldBtn));
  Register(m_BtnBowl.Get(), bind(&DecorateUI::OnBowlBtn));
  Register(m_BtnWater.Get(), bind(&DecorateUI::OnWaterBtn));
  Register(m_BtnSave.Get(), bind(&DecorateUI::OnSaveBtn));
  Register(m_BtnReturn.Get(), bind(&DecorateUI::OnReturnBtn));
  Register(m_BtnAtlas.Get(), bind(&DecorateUI::OnAtlasBtn));
  Register(m_BtnDecorateClose.Get(), bind(&DecorateUI::OnDecorateItemCloseBtn));
  // The backdrop is a plain Button rather than a ButtonTouchEffect, so it cannot go through
  // Register and is cleared and bound by hand. It starts hidden because the list starts closed.
  if (engine::Button* mask = m_BtnMask.Get()) {
    mask->GetOnClick().RemoveAllListeners();
    mask->GetOnClick().AddListener(bind(&DecorateUI::OnDecorateItemCloseBtn));
    mask->GetGameObject()->SetActive(false);
  }
  if (ButtonTouchEffect* picture = m_BtnPicture.Get()) {
    // A missing parameter row counts as threshold 0, which shows the button from level 1 on.
    const bool shown = IsPictureShown(CombatDataModule::GameLevelShow(), GlobalParam(PictureLevelParam, 0));
    picture->GetGameObject()->SetActive(shown);
    // Old presses are dropped even when the button ends up hidden, so none is left over from an
    // earlier setup.
    picture->RemoveAllListeners();
    if (shown) picture->AddListener(bind(&DecorateUI::OnPictureBtn), true, true, false);
  }
  // Registrations from an earlier setup go first, so repeated calls do not pile up targets in the
  // vector.
  m_GuideTargets.clear();
  Framework::GuideTargetRegistry& targets = Framework::GuideTargetRegistry::Instance();
  const auto target = [&](const char* id, ButtonTouchEffect* button, void (DecorateUI::*press)()) {
    if (button != nullptr)
      m_GuideTargets.push_back(targets.Register(id, button->GetGameObject(), Framework::BindGuideHandler(this, press)));
  };
  target(GuideTargetColor, m_BtnColor.Get(), &DecorateUI::OnColorBtn);
  target(GuideTargetClose, m_BtnDecorateClose.Get(), &DecorateUI::OnDecorateItemCloseBtn);
  target(GuideTargetReturn, m_BtnReturn.Get(), &DecorateUI::OnReturnBtn);
  // List entries are pooled and may not exist yet, so this target is a lookup run on demand
  // instead of a fixed object. For "3001" it finds or scrolls to that item and returns its click
  // button; an item that is not listed gives an empty target.
  m_GuideTargets.push_back(targets.Register(GuideTargetItem, [self](std::string_view id) {
    DecorateUI* ui = self.Get();
    DecorateItem* item = ui != nullptr ? ui->GetDecorateItemById(std::string(id)) : nullptr;
    ButtonTouchEffect* button = item != nullptr ? item->m_BtnClick.Get() : nullptr;
    if (button == nullptr) return Framework::GuideTarget{};
    return Framework::GuideTarget{button->GetGameObject(), Framework::BindGuideHandler(item, &DecorateItem::OnClickBtn)};
  }));
  // The first callback fills an entry when the list needs it for an index, the second cleans the
  // item when the list lets the entry go. The second needs nothing from the screen, so it captures
  // nothing.
  if (PooledScrollList* list = m_ListDecorate.Get()) {
    list->SetCallbacks(
        [self](engine::GameObject* entry, int index) {
          if (DecorateUI* ui = self.Get()) ui->BindEntry(entry, index);
        },
        [](engine::GameObject* entry) {
          if (DecorateItem* item = entry->GetComponent<DecorateItem>()) item->Recycle();
        });
  }
}

// Puts the screen into its closed starting state, whatever state the previous use left it in.
void DecorateUI::InitView() {
  // Bg and Action are left out because their buttons have no icon image to fill.
  for (DecorateTypeEnum type : {DecorateTypeEnum::Color, DecorateTypeEnum::House, DecorateTypeEnum::Toy, DecorateTypeEnum::Scaffold,
                                DecorateTypeEnum::Bowl, DecorateTypeEnum::Water})
    OnChangeDecorate(type);
  m_DecorateTypeRedPointDict.clear();
  // The position in the bound list decides the type: entry 0 belongs to enum value 1, entry 7 to
  // value 8. Reordering the list or renumbering the enum would light the wrong button's point.
  for (std::size_t i = 0; i < m_ListRedPoint.size(); ++i)
    m_DecorateTypeRedPointDict[static_cast<DecorateTypeEnum>(i + 1)] = m_ListRedPoint[i];
  // The list starts closed, out of sight.
  m_IsOpenDecorateItemList = false;
  m_OpenDecorateTypeEnum = DecorateTypeEnum::None;
  m_LastSelectDecorateId.clear();
  // The panel is placed directly, without a tween, and keeps its own X.
  if (engine::GameObject* panel = m_CtnDecorate.Get()) {
    engine::RectTransform& rect = panel->GetRect();
    rect.SetAnchoredPosition({rect.GetAnchoredPosition().x, ListClosedY});
  }
  RefreshSaveBtnState();
  RefreshRedPoint();
}

void DecorateUI::InitEvent() {
  // Guards against a second Init without a Recycle between, which would register the same
  // callbacks twice.
  if (m_Listening) return;
  Framework::EventCenter::AddListener(DecorateEvent::ChangeDecorate,
                                      Framework::Callback<DecorateTypeEnum>(this, &DecorateUI::OnChangeDecorate));
  Framework::EventCenter::AddListener(RedPointEvent::RedPointChangeEvent, Framework::Callback<>(this, &DecorateUI::RefreshRedPoint));
  m_Listening = true;
}

// The callbacks are rebuilt from the same object and methods as in InitEvent, so a listener added
// there needs its matching removal here.
void DecorateUI::RemoveEvent() {
  if (!m_Listening) return;
  Framework::EventCenter::RemoveListener(DecorateEvent::ChangeDecorate,
                                         Framework::Callback<DecorateTypeEnum>(this, &DecorateUI::OnChangeDecorate));
  Framework::EventCenter::RemoveListener(RedPointEvent::RedPointChangeEvent, Framework::Callback<>(this, &DecorateUI::RefreshRedPoint));
  m_Listening = false;
}

// The reveal routine is stopped before the list is cleared, so it does not go on switching entries
// that went back to the pool. The open flag and the open type are not reset here; InitView does
// that at the next Init.
void DecorateUI::Recycle() {
  m_GuideTargets.clear();
  RemoveEvent();
  StopRoutine(m_ShowDecorateItemCoroutine);
  if (PooledScrollList* list = m_ListDecorate.Get()) list->Clear();
  m_ListIds.clear();
  m_ListMove.Kill();
  // Callbacks still under way, such as the zoom started by Leave, test this pointer and do nothing
  // once it is null.
  m_MainRootUI = nullptr;
}

void DecorateUI::Display(bool isAni) {
  if (!isAni) GetGameObject()->SetActive(true);
  Framework::AudioManager::Instance().PlayBackgroundMusic(Music, MusicVolume);
  // A picture cut short by leaving leaves no bar hidden.
  m_TakingPicture = false;
  SetBarsShown(true);
  // PictureRoutine turns the button off and back on only at its end, so an interrupted one would
  // leave it dead without this.
  if (ButtonTouchEffect* picture = m_BtnPicture.Get())
    if (engine::Button* button = picture->GetButton()) button->SetInteractable(true);
  // The icons are read again because the working copy may have changed while the overlay was
  // hidden, for example when leaving cancelled the changes.
  for (DecorateTypeEnum type : {DecorateTypeEnum::Color, DecorateTypeEnum::House, DecorateTypeEnum::Toy, DecorateTypeEnum::Scaffold,
                                DecorateTypeEnum::Bowl, DecorateTypeEnum::Water})
    OnChangeDecorate(type);
  RefreshSaveBtnState();
  RefreshRedPoint();
}

void DecorateUI::Disable(bool isAni) {
  if (!isAni) GetGameObject()->SetActive(false);
  Framework::AudioManager::Instance().StopBackgroundMusic();
}

void DecorateUI::RefreshSaveBtnState() {
  // One flag drives both images in opposite senses, so they are not shown together.
  const bool pending = DecorateManager::Instance().IsShowSaveTip();
  if (engine::GameObject* on = m_ImgOn.Get()) on->SetActive(pending);
  if (engine::GameObject* off = m_ImgOff.Get()) off->SetActive(!pending);
}

void DecorateUI::RefreshRedPoint() {
  const RedPointManager& red = RedPointManager::Instance();
  // The map holds what InitView paired up; a type with no bound point is skipped.
  for (const auto& [type, point] : m_DecorateTypeRedPointDict)
    if (engine::GameObject* go = point.Get()) go->SetActive(red.IsDecorateRed(type));
  if (engine::GameObject* atlas = m_ImgAtlasRedPoint.Get()) atlas->SetActive(red.IsAtlasRed());
}

// Types without an icon, Bg and Action among them, fall to the default case and return, so the
// event may be sent for them too.
void DecorateUI::OnChangeDecorate(DecorateTypeEnum type) {
  engine::Image* image = nullptr;
  switch (type) {
    case DecorateTypeEnum::Color: image = m_ImgColor.Get(); break;
    case DecorateTypeEnum::House: image = m_ImgHouse.Get(); break;
    case DecorateTypeEnum::Toy: image = m_ImgToy.Get(); break;
    case DecorateTypeEnum::Scaffold: image = m_ImgScaffold.Get(); break;
    case DecorateTypeEnum::Bowl: image = m_ImgBowl.Get(); break;
    case DecorateTypeEnum::Water: image = m_ImgWater.Get(); break;
    default: return;
  }
  if (image == nullptr) return;
  // The id comes from the working copy, so a pick shows on its button before it is saved.
  image->SetSprite(DecorateFunc::GetIconById(DecorateFunc::GetDecorateIdByType(DecorateManager::Instance().m_DecorateData, type), type));
}

void DecorateUI::SetBarsShown(bool shown) {
  for (engine::GameObject* bar : {m_CtnTop.Get(), m_CtnLeft.Get(), m_CtnRight.Get(), m_CtnBottom.Get()})
    if (bar != nullptr) bar->SetActive(shown);
}

// Serves both opening and switching. From closed, a press on colour slides the panel from -50 to
// 960 and pans the room by 450; a press on house after that replaces the contents, while panel and
// room stay put.
void DecorateUI::RefreshDecorateItemList(DecorateTypeEnum type) {
  // Pressing the button of the open type again keeps the scroll position and does not replay the
  // reveal.
  if (m_IsOpenDecorateItemList && m_OpenDecorateTypeEnum == type) return;
  const auto& names = DecorateConst::DecorateTypeNameDict();
  if (engine::Label* title = m_LabelName.Get()) {
    const auto it = names.find(type);
    // A type without a name clears the title rather than leaving the previous type's name.
    title->SetText(it != names.end() ? it->second : std::string());
  }
  if (engine::Button* mask = m_BtnMask.Get()) mask->GetGameObject()->SetActive(true);
  m_OpenDecorateTypeEnum = type;
  // The ids must be fetched and sorted before SetCount below, because BindEntry reads m_ListIds by
  // index when entries are built.
  m_ListIds = DecorateFunc::GetDecorateIdListsByType(type);
  DecorateFunc::SortDecorateIdListsByType(m_ListIds, type);
  m_LastSelectDecorateId = DecorateFunc::GetDecorateIdByType(DecorateManager::Instance().m_DecorateData, type);
  if (PooledScrollList* list = m_ListDecorate.Get()) list->SetCount(static_cast<int>(m_ListIds.size()));
  // The entries in view appear one after another; ones scrolled into view later show at once.
  StopRoutine(m_ShowDecorateItemCoroutine);
  // The earlier reveal is stopped first, otherwise two routines would switch the same pooled
  // entries on and off after a quick change of type.
  m_ShowDecorateItemCoroutine = StartRoutine(ShowDecorateItem());
  if (!m_IsOpenDecorateItemList) {
    m_IsOpenDecorateItemList = true;
    if (engine::GameObject* panel = m_CtnDecorate.Get()) {
      // A closing slide may still be running; left alive, it would pull the same Y the other way.
      m_ListMove.Kill();
      m_ListMove = engine::Tween::AnchorPosYTo(panel, ListOpenY, DecorateConst::DecorateItemListScrollTime);
    }
    if (m_MainRootUI != nullptr) m_MainRootUI->DoDecorateOffset(RoomOpenOffsetY, nullptr);
  }
}

engine::Routine DecorateUI::ShowDecorateItem() {
  // The entries are copied as Refs because the list may build or release some during the waits
  // below.
  std::vector<engine::Ref<engine::GameObject>> entries;
  if (PooledScrollList* list = m_ListDecorate.Get())
    for (engine::GameObject* entry : list->GetBuiltEntries()) entries.emplace_back(entry);
  // They are hidden together first, then revealed one per ItemShowInterval: with five entries, the
  // fifth appears after about 0.4 seconds.
  for (const auto& entry : entries)
    if (engine::GameObject* go = entry.Get()) go->SetActive(false);
  for (const auto& entry : entries) {
    engine::GameObject* go = entry.Get();
    // An entry scrolled away meanwhile went back to the pool; it stays as the list left it.
    if (go == nullptr || m_ListDecorate.Get() == nullptr || m_ListDecorate->IndexOf(go) < 0) continue;
    go->SetActive(true);
    // Starting a little small and easing with OutBack gives a short pop that overshoots full size
    // and settles at 1.
    go->GetRect().SetLocalScale({0.85f, 0.85f, 1});
    engine::Tween::ScaleTo(go, 1, ItemShowInterval).SetEase(engine::Ease::OutBack);
    // Skipped entries jump past this wait, so they leave no gap in the sequence.
    co_await engine::WaitSeconds{ItemShowInterval};
  }
}

void DecorateUI::BindEntry(engine::GameObject* entry, int index) {
  DecorateItem* item = entry->GetComponent<DecorateItem>();
  // The range check covers an index that no longer fits m_ListIds, which Recycle empties and a
  // change of type replaces.
  if (item == nullptr || index < 0 || index >= static_cast<int>(m_ListIds.size())) return;
  item->Init(m_ListIds[static_cast<std::size_t>(index)], this);
}

// Also called by Leave, so it must work without a root. The ids and the built entries stay while
// the panel slides out; the cleared open flag makes the next type button refill them.
void DecorateUI::OnDecorateItemCloseBtn() {
  if (m_MainRootUI != nullptr) m_MainRootUI->DoDecorateOffset(0, nullptr);
  if (engine::Button* mask = m_BtnMask.Get()) mask->GetGameObject()->SetActive(false);
  if (engine::GameObject* panel = m_CtnDecorate.Get()) {
    // An opening slide cut short continues from where the panel is now, instead of two tweens
    // competing.
    m_ListMove.Kill();
    m_ListMove = engine::Tween::AnchorPosYTo(panel, ListClosedY, DecorateConst::DecorateItemListScrollTime).SetEase(engine::Ease::OutBack);
  }
  m_IsOpenDecorateItemList = false;
  m_OpenDecorateTypeEnum = DecorateTypeEnum::None;
  m_LastSelectDecorateId.clear();
}

// Built from the list at each call and not cached, since scrolling changes which entries exist.
// The pointers should not be kept across a scroll or a refill.
std::vector<DecorateItem*> DecorateUI::GetDecorateItems() const {
  std::vector<DecorateItem*> items;
  if (PooledScrollList* list = m_ListDecorate.Get())
    for (engine::GameObject* entry : list->GetBuiltEntries())
      if (DecorateItem* item = entry->GetComponent<DecorateItem>()) items.push_back(item);
  return items;
}

// Looks through the built entries first, so an item already in view is returned without moving the
// list. An empty id is refused at once.
DecorateItem* DecorateUI::GetDecorateItemById(const std::string& id) {
  if (id.empty()) return nullptr;
  for (DecorateItem* item : GetDecorateItems())
    if (item->GetId() == id) return item;
  // Listed but scrolled out of view: bring its row to the top and build it.
  PooledScrollList* list = m_ListDecorate.Get();
  if (list == nullptr) return nullptr;
  for (std::size_t i = 0; i < m_ListIds.size(); ++i) {
    if (m_ListIds[i] != id) continue;
    // Integer division turns the index into a row: with 3 columns, index 7 lies in row 7 / 3 = 2.
    // The column count must be at least 1.
    list->ScrollToRow(static_cast<int>(i) / list->GetColumns());
    // The built entries are gathered again because scrolling has changed them.
    for (DecorateItem* item : GetDecorateItems())
      if (item->GetId() == id) return item;
  }
  return nullptr;
}

void DecorateUI::SwitchLastSelectDecorateItemState(const std::string& id) {
  // Every entry in view follows the working copy: the old pick loses its mark and a type that
  // falls back to its default (background "1001", action "2001") marks that entry.
  for (DecorateItem* item : GetDecorateItems()) item->RefreshSelectState();
  // The id is just recorded; the marks above come from each item's own check, not from this value.
  m_LastSelectDecorateId = id;
}

void DecorateUI::OnSaveBtn() {
  DecorateManager& manager = DecorateManager::Instance();
  if (!manager.IsShowSaveTip()) return;
  manager.SaveDecorateData();
  // The save leaves nothing pending, so the button's look has to be read again.
  RefreshSaveBtnState();
}

void DecorateUI::OnReturnBtn() {
  if (!DecorateManager::Instance().IsShowSaveTip()) {
    Leave();
    return;
  }
  engine::Ref<DecorateUI> self(this);
  // The dialog receives its choices by position: cancel first, save second, the same order as in
  // OnAtlasBtn. Swapping them would discard what the player meant to keep. Nothing is changed or
  // closed here until one of them is called.
  Framework::UIParams params;
  params.emplace_back(std::function<void()>([self] {
    if (DecorateUI* ui = self.Get()) ui->OnCancelSaveBtn();
  }));
  params.emplace_back(std::function<void()>([self] {
    if (DecorateUI* ui = self.Get()) ui->OnSaveConfirmBtn();
  }));
  if (Framework::UIManager* ui = Framework::UIManager::Instance()) ui->ShowUI(Framework::UIPath::DecorateSaveDialog, params);
}

// The changes are dropped before leaving, so the room is back to the saved look by the time the
// menu shows.
void DecorateUI::OnCancelSaveBtn() {
  DecorateManager::Instance().CancelDecorateData();
  Leave();
}

void DecorateUI::OnSaveConfirmBtn() {
  DecorateManager::Instance().SaveDecorateData();
  Leave();
}

// Shared end of the three ways out: nothing pending, cancelled or saved. The caller must have
// settled pending changes, because this does not check for them.
void DecorateUI::Leave() {
  // An open list closes first, so the room is not left panned under the menu.
  if (m_IsOpenDecorateItemList) OnDecorateItemCloseBtn();
  Disable(false);
  // Without a root the overlay still hides, but there is no room to zoom and no menu to show.
  if (m_MainRootUI == nullptr) return;
  DecorateRoot* root = m_MainRootUI;
  engine::Ref<DecorateUI> self(this);
  // The menu waits for the zoom back to scale 1. The callback reads m_MainRootUI again, since
  // Recycle may have cleared it during the zoom.
  root->DoDecorateScale(1, [self] {
    DecorateUI* ui = self.Get();
    if (ui != nullptr && ui->m_MainRootUI != nullptr) ui->m_MainRootUI->DisplayMainMenu();
  });
}

void DecorateUI::OnAtlasBtn() {
  DecorateManager& manager = DecorateManager::Instance();
  if (!manager.IsShowSaveTip()) {
    OpenAtlas();
    return;
  }
  engine::Ref<DecorateUI> self(this);
  Framework::UIParams params;
  params.emplace_back(std::function<void()>([self] {
    // The choice itself is carried out even if the screen is gone; just the refresh and the
    // opening of the atlas depend on it.
    DecorateManager::Instance().CancelDecorateData();
    if (DecorateUI* ui = self.Get()) {
      ui->RefreshSaveBtnState();
      // Cancelling can change what is equipped while the list is still open, so the marks are
      // refreshed. Passing the recorded id back leaves the record as it was. The save choice needs
      // no such step, as it keeps the picks already marked.
      ui->SwitchLastSelectDecorateItemState(ui->m_LastSelectDecorateId);
      ui->OpenAtlas();
    }
  }));
  params.emplace_back(std::function<void()>([self] {
    DecorateManager::Instance().SaveDecorateData();
    if (DecorateUI* ui = self.Get()) {
      ui->RefreshSaveBtnState();
      ui->OpenAtlas();
    }
  }));
  if (Framework::UIManager* ui = Framework::UIManager::Instance()) ui->ShowUI(Framework::UIPath::DecorateSaveDialog, params);
}

void DecorateUI::OpenAtlas() {
  Framework::UIManager* ui = Framework::UIManager::Instance();
  // A panel that fails to open has already logged why; the screen stays as it is.
  if (ui == nullptr || ui->ShowUI(Framework::UIPath::AtlasUI) == nullptr) return;
  // The flag and the hiding go together: Update brings the bars back only while this flag is set,
  // so hiding them without it would leave them hidden.
  m_AtlasOpen = true;
  SetBarsShown(false);
}

// Watches for the atlas closing by asking the UI manager each frame while the flag is set. A
// missing manager counts as closed, so the bars are not held back for good.
void DecorateUI::Update() {
  if (!m_AtlasOpen) return;
  const Framework::UIManager* ui = Framework::UIManager::Instance();
  if (ui != nullptr && ui->GetUI(Framework::UIPath::AtlasUI) != nullptr) return;
  m_AtlasOpen = false;
  // If a picture is under way, the bars stay out of it; PictureRoutine shows them itself when it
  // ends.
  if (!m_TakingPicture) SetBarsShown(true);
}

void DecorateUI::OnPictureBtn() {
  if (m_TakingPicture) return;
  // Set before the routine starts, so a second press meanwhile is ignored and Update leaves the
  // bars alone.
  m_TakingPicture = true;
  StartRoutine(PictureRoutine());
}

// Timeline from the press: bars hidden at 0, click effects closed at about 0.1 seconds, capture at
// 0.2, bars and button back at 1.7. The short waits let each change reach the screen before the
// capture.
engine::Routine DecorateUI::PictureRoutine() {
  ButtonTouchEffect* picture = m_BtnPicture.Get();
  if (picture != nullptr)
    if (engine::Button* button = picture->GetButton()) button->SetInteractable(false);
  SetBarsShown(false);
  co_await engine::WaitSeconds{0.1f};
  // The root may have been cleared by Recycle during the wait.
  if (m_MainRootUI != nullptr) m_MainRootUI->CloseAllClickEffects();
  co_await engine::WaitSeconds{0.1f};
  ScreenshotManager::Instance().CaptureFullScreenScreenshotShare();
  co_await engine::WaitSeconds{1.5f};
  // The button is fetched again rather than reusing the earlier pointer, which may have become
  // stale during the waits.
  if (ButtonTouchEffect* again = m_BtnPicture.Get())
    if (engine::Button* button = again->GetButton()) button->SetInteractable(true);
  SetBarsShown(true);
  m_TakingPicture = false;
  // Later pictures end here, with the bars and the flag already restored.
  if (DecorateDataModule::PictureShareData()) co_return;
  // The first picture ever earns a decoration, once per player. The grant is saved before
  // the flag: a run that ends between the two grants it again at the next picture (owning it
  // twice changes nothing), where the other order would lose it.
  const std::string reward = std::to_string(GlobalParam(PictureRewardParam, 0));
  // The number from the table becomes a text id, so a value of 3001 grants decoration "3001".
  DecorateDataModule::AddDecorateItem(reward);
  DecorateDataModule::SetPictureShareData(true);
  Framework::UIParams params;
  params.emplace_back(reward);
  // The dialog merely announces the reward; the grant and the flag are already set, so a dialog
  // that does not open costs the player nothing.
  if (Framework::UIManager* ui = Framework::UIManager::Instance()) ui->ShowUI(Framework::UIPath::GetRewardDialog, params);
}

}  // namespace meowt
