#pragma once

#include "framework/core/Singleton.h"

namespace meowt {

// The tutorial's manager: the saved position's start-up normalisation, its step, advancing
// and starting the current id. The guided overlay and the per-id actions join it later; until
// then StartGuide only logs the id it would perform.
class GuideManager : public Framework::Singleton<GuideManager> {
public:
  // Whether the whole tutorial is finished (the saved flag).
  bool IsGuideComplete() const;
  // At start-up: restarts the saved sequence from its first id, moves past a finished
  // continuing one, or marks the guide complete when nothing is left.
  void InitGuide();
  // The Step of the current id's row; 0 when the id has no row (never the first level).
  int GetGuideStep() const;
  // Finishes the current id and moves to the next one (the home sequence after the first
  // level's), then starts it.
  void GuideComplete();
  // Performs the current id (a missing row ends the guide).
  void StartGuide();

private:
  friend class Framework::Singleton<GuideManager>;
  GuideManager() = default;
};

}  // namespace meowt
