#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/Singleton.h"
#include "framework/ui/GuideTargetRegistry.h"
#include "tables/GuideActionEnum.h"

namespace Table {
class TableGuide;
}

namespace meowt {

class GuideDialog;

// What a target step points at (the registry's record of a view's control and handler).
using GuideTarget = Framework::GuideTarget;

// The tutorial: the saved position's start-up normalisation, the chain of guide ids through
// the first level (1001-1015) and the home and decorate screens (2001-2010), and the overlay
// that shows each id. What an id does is its guide table row: its actions in order, its
// target (a name that a view registers in GuideTargetRegistry) and its waits. A process-wide
// singleton; main thread only.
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
  // Performs the current id: opens the overlay if needed and runs its row's actions. A missing
  // row ends the guide; a row whose step cannot be run, or whose target no view shows, is
  // logged and passed.
  void StartGuide();
  // Closes the overlay and forgets it.
  void Recycle();
  // The open overlay, or null.
  GuideDialog* GetGuideDialog() const { return m_GuideDialog.Get(); }

  // The target `id`'s row names, as the views have registered it now (a null node when none).
  GuideTarget FindTarget(const std::string& id) const;
  // Points at `id`'s target as it is now, or, when it is still not shown, logs and passes it.
  void PointAtShown(const std::string& id);

private:
  friend class Framework::Singleton<GuideManager>;
  GuideManager() = default;
  // Does one action of `id`'s row.
  void Perform(const std::string& id, const Table::TableGuide& row, Table::GuideActionEnum action);
  // Target mode on `target`, or, when it is missing, a log line and the next id. A target that
  // is there but hidden is waited for first (the row's TargetWait) when `mayWait`.
  void PointAt(const std::string& id, GuideTarget target, bool mayWait = true);
  // Logs `reason` with `id` and moves on to the next id.
  void PassStep(const std::string& id, const char* reason);
  GuideDialog* OpenDialog();

  engine::Ref<GuideDialog> m_GuideDialog;
};

}  // namespace meowt
