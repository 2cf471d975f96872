#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/Singleton.h"

namespace meowt {

class GuideDialog;

// What a target step points at: the control whose place the overlay's click area takes, and
// the control's own handler that the click area runs. A null node: the target is not there.
struct GuideTarget {
  engine::GameObject* node = nullptr;
  std::function<void()> handler;
};

// The tutorial: the saved position's start-up normalisation, the chain of guide ids through
// the first level (1001-1015) and the home and decorate screens (2001-2010), and the overlay
// that shows each id. A process-wide singleton; main thread only.
class GuideManager : public Framework::Singleton<GuideManager> {
public:
  // The room background shown until the guide is complete (or the room is revealed).
  static constexpr const char* GuideBgPath = "Assets/Sprite/Bg/Decorate_1001_Guide.png";

  // Whether the whole tutorial is finished (the saved flag).
  bool IsGuideComplete() const;
  // At start-up: restarts the saved sequence from its first id, moves past a finished
  // continuing one, or marks the guide complete when nothing is left.
  void InitGuide();
  // The Step of the current id's row; 0 when the id has no row (never the first level).
  int GetGuideStep() const;
  // Finishes the current id and moves to the next one (the home sequence after the first
  // level's, the end after the home sequence's last), then performs it.
  void GuideComplete();
  // Performs the current id: opens the overlay if needed and shows the id's mode or runs its
  // action. A missing row ends the guide; a target that cannot be found is logged and passed.
  void StartGuide();
  // Closes the overlay and forgets it.
  void Recycle();
  // The open overlay, or null.
  GuideDialog* GetGuideDialog() const { return m_GuideDialog.Get(); }

  // The target of a target step on the screen now up (a null node when there is none).
  GuideTarget FindTarget(const std::string& id) const;
  // Points at `id`'s target as it is now, or, when it is still not shown, logs and passes it.
  void PointAtShown(const std::string& id);

private:
  friend class Framework::Singleton<GuideManager>;
  GuideManager() = default;
  // Target mode on `target`, or, when it is missing, a log line and the next id. A home menu
  // target that is there but hidden (the menu still coming back) is waited for first when
  // `mayWait`.
  void PointAt(const std::string& id, GuideTarget target, bool mayWait = true);
  GuideDialog* OpenDialog();

  engine::Ref<GuideDialog> m_GuideDialog;
};

}  // namespace meowt
