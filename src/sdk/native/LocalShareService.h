#pragma once

#include <functional>
#include <string>

#include "sdk/native/IShareService.h"

namespace sdk {

// Desktop share bridge: there is no platform app to share to, so it tells the player where
// the picture was saved (or that it was not) through the toast the game provides.
class LocalShareService final : public IShareService {
public:
  using Toast = std::function<void(const std::string& text)>;

  // Shows ToastText(path) through the toast, and logs it.
  void SharePicture(const std::string& path) override;
  // The game's toast (set by the app at start-up; without one the text is only logged).
  void SetToast(Toast toast) { m_Toast = std::move(toast); }
  // What the player is told for `path`.
  static std::string ToastText(const std::string& path);

private:
  Toast m_Toast;
};

}  // namespace sdk
