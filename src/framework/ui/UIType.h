#pragma once

#include <cstdint>

namespace Framework {

// The layer a panel goes to, bottom to top.
enum class UIType : std::int32_t { UI = 0, UpUI = 1, Dialog = 2, UpDialog = 3, Loading = 4 };

// A panel's show and close animation.
enum class PanelShowType : std::int32_t { None = 0, InOutBack = 1, Largen = 2, Spread = 3, Fade = 4, StartLargen = 5, EndLargen = 6 };

}  // namespace Framework
