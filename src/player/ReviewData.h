#pragma once

#include "framework/json/JsonField.h"

namespace meowt {

// The review prompt's state, saved under "PlayerReviewData" (archived).
struct ReviewData {
  // The player pressed the review dialog's button that opens the platform's review page.
  bool IsClickReviewed = false;
  // The review reward has been taken.
  bool IsGetReviewReward = false;

  MEOWT_RECORD(ReviewData, MEOWT_FIELD(IsClickReviewed), MEOWT_FIELD(IsGetReviewReward));
};

}  // namespace meowt
