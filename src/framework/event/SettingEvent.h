#pragma once

namespace Framework {

// The framework's event keys.
struct SettingEvent {
  // Panels listen while shown and refresh their texts (nothing in the game broadcasts it).
  static constexpr const char* UpdateLanguage = "UpdateLanguage";
};

}  // namespace Framework
