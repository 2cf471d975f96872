#pragma once

namespace Framework {

// The framework's clip names; every clip lives under AudioResRootPath.
struct AudioConst {
  static constexpr const char* AudioResRootPath = "Assets/Sounds/";
  static constexpr const char* sound_button = "sound_button.ogg";
};

}  // namespace Framework
