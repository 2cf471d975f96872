#pragma once

namespace sdk {

// The platform's store review module.
class ITapReview {
public:
  virtual ~ITapReview() = default;
  // Opens the platform's review page of the game.
  virtual void OpenReview() = 0;
};

}  // namespace sdk
