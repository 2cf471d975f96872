#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/ui/GuideTargetRegistry.h"
#include "home/ReserveConst.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

class MainRootUI;
class CommonHead;

// The home menu overlay of MainRootUI: the play button with the level number, the head, the
// cat-house button and the side buttons, each shown by its own rule. Initialised by the root
// each time it opens and recycled when it closes; Display starts the home music.
class MainUI : public engine::Component {
public:
  // The tutorial's names for the cat-house and play buttons.
  static constexpr const char* GuideTargetCatHouse = "home.cat-house";
  static constexpr const char* GuideTargetPlay = "home.play";

  // The review button's rule: the shown level is past `reviewLevel` (global parameter
  // "1003") and the review reward is not taken.
  static bool IsReviewShown(int levelShow, int reviewLevel, bool rewardTaken);
  // The remove-ads button's rule: unlocked, its reward not taken, and either enough videos
  // watched or its window still running (`coverTime` false).
  static bool IsRemoveAdsShown(bool unlock, bool gotReward, bool enoughVideos, bool coverTime);
  // Both rules on the saved records.
  static bool IsReviewShown();
  static bool IsRemoveAdsShown();

  // Keeps the root, sets up the head and every button and refreshes the labels.
  void Init(MainRootUI* root);
  // Shows the menu (the object itself only when `isAni` is false) and starts the home music.
  void Display(bool isAni);
  // Hides the menu (the object itself only when `isAni` is false) and stops the music.
  void Disable(bool isAni);
  // Stops the reservation downloads, stops listening and lets go of the head.
  void Recycle();
  // The level label and the cat-house red point.
  void RefreshUI();
  // The red points of the cat house and the friends and achievements buttons.
  void RefreshRedPoint();
  // Shows each conditional button by its rule.
  void RefreshButtons();
  // The reservation button: hidden, then the run's configuration (fetched now when the run has
  // none) decides through RefreshReserve; a failed fetch leaves it hidden.
  void InitReserve();
  // Shows the reservation button with its picture when the configuration is offered (open, its
  // reward not taken); the picture comes from the run's cache or is downloaded, and a failed
  // download hides the button.
  void RefreshReserve();

  // The room's zoom while the decorate screen is up.
  static constexpr float DecorateZoom = 0.8f;

  // The cat-house press: hides the menu, zooms the room out and then shows the decorate screen.
  void OnCatHouseBtn();
  void OnBtnGame();

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "MainUI"; }

  engine::Ref<MainRootUI> m_MainRootUI;
  engine::Ref<CommonHead> m_CommonHead;
  engine::Ref<ButtonTouchEffect> m_BtnGame;
  engine::Ref<engine::Label> m_LabelLevel;
  engine::Ref<ButtonTouchEffect> m_BtnCatHouse;
  engine::Ref<ButtonTouchEffect> m_BtnGm;
  engine::Ref<ButtonTouchEffect> m_BtnReview;
  engine::Ref<ButtonTouchEffect> m_BtnReserve;
  engine::Ref<ButtonTouchEffect> m_BtnRemoveAds;
  engine::Ref<engine::GameObject> m_ImgHouseRed;
  engine::Ref<ButtonTouchEffect> m_BtnQq;
  engine::Ref<ButtonTouchEffect> m_btnRank;
  engine::Ref<ButtonTouchEffect> m_BtnFriend;
  engine::Ref<engine::GameObject> m_ImgFriendRed;
  engine::Ref<ButtonTouchEffect> m_BtnAchievement;
  engine::Ref<engine::GameObject> m_ImgAchievementRed;
  engine::Ref<engine::Image> m_ImgReserve;
  std::optional<ReserveConfig> m_ReserveConfig;
  engine::RoutineHandle m_RefreshJsonCoroutine;
  engine::RoutineHandle m_ReserveIconCoroutine;

private:
  void SetReservePicture(std::shared_ptr<engine::Sprite> sprite);
  void InitBtn();
  bool m_Listening = false;
  // The tutorial's targets on the menu (the cat house, play) while the menu is set up.
  std::vector<Framework::GuideTargetRegistration> m_GuideTargets;
};

}  // namespace meowt
