#pragma once

#include <functional>
#include <string>

#include "home/SceneStateEnum.h"

namespace meowt {

// Moves the player between the home screen and a level, each move through the full-screen
// transition panel (LoadingSceneUI): the old screen goes and the new one is built while the
// animation is frozen at its event, and the scene state changes when the animation has ended.
// Also holds the process-wide scene state and the two offers a won level leaves for the next
// return home. Static; nothing of it is saved. Main thread only.
class GameSceneManager {
public:
  // The current scene state; None before start.
  static SceneStateEnum GetSceneState() { return SceneState; }
  // Sets the scene state (the start-up flow, the transitions, tests).
  // Sets the scene state (also told to the page hosting the game, as its "scene").
  static void SetSceneState(SceneStateEnum state);

  // From home to a level (the home screen's play button): Loading, the transition, then Game.
  static void OnEnterGame();
  // From a level to home (the level's end dialogs, the guide's last first-level step): Loading,
  // the transition, then Home and at most one of the two offers.
  static void OnEnterHome();

  // The transition to a level at its frozen frame: the home root goes, the level is built, the
  // archive is synced, and the animation resumes.
  static void LoadGameCompleteCallBack();
  // The transition to a level has ended.
  static void OnLoadingGameCloseCallBack();
  // The transition home at its frozen frame: the level goes, the home root opens, the archive
  // is synced, and the animation resumes.
  static void LoadHomeCompleteCallBack();
  // The transition home has ended: Home, then the review offer or else the remove-ads offer.
  static void OnLoadingHomeCloseCallBack();

  // Opens a dialog of the return home by address (the review and remove-ads offers). The
  // default opens it through the panel manager; tests replace it. Empty restores it.
  static void SetDialogOpener(std::function<void(const std::string& path)> opener) { s_DialogOpener = std::move(opener); }
  // Back to the start: None, both offers cleared, the default dialog opener (tests).
  static void ResetForTests();

  // Offer the review dialog on the next return home (set by the won level of parameter "1003").
  static inline bool m_IsPopRevive = false;
  // Offer the remove-ads dialog on the next return home (set by the won level of parameter "1005").
  static inline bool m_IsPopRemoveAds = false;

private:
  static void OpenDialog(const std::string& path);
  static void OpenTransition(void (*loadComplete)(), void (*close)());

  static inline SceneStateEnum SceneState = SceneStateEnum::None;
  static inline std::function<void(const std::string&)> s_DialogOpener;
};

}  // namespace meowt
