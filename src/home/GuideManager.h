#pragma once

#include "framework/core/Singleton.h"

namespace meowt {

// The tutorial's manager. For now it answers only whether the tutorial is complete; the
// guided steps join it later.
class GuideManager : public Framework::Singleton<GuideManager> {
public:
  // Whether the whole tutorial is finished (the saved flag).
  bool IsGuideComplete() const;

private:
  friend class Framework::Singleton<GuideManager>;
  GuideManager() = default;
};

}  // namespace meowt
