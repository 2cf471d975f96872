#pragma once

#include <string>

#include "framework/json/JsonField.h"

namespace meowt {

// The tutorial's saved position, under "GuideData" (archived).
struct GuideData {
  // The current guide id.
  std::string m_GuideIndex = "1001";
  // The whole guide is finished.
  bool m_IsGuideComplete = false;

  MEOWT_RECORD(GuideData, MEOWT_FIELD(m_GuideIndex), MEOWT_FIELD(m_IsGuideComplete));
};

}  // namespace meowt
