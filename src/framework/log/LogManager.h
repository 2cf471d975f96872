#pragma once

#include <string>
#include <string_view>

#include "framework/log/LogColorEnum.h"

namespace Framework {

// The game's diagnostic log. Every operation writes to the engine log only in test builds
// (StatusModule::IsTestMode()); in release builds nothing is built or written.
class LogManager {
public:
  // Information entry, optionally wrapped in a colour tag.
  static void Log(std::string_view log, LogColorEnum logColor = LogColorEnum::None);
  // Information entry "[tag] log", the colour tag (if any) between the space and the text.
  static void Log(std::string_view tag, std::string_view log, LogColorEnum logColor);
  // Warning entry with the text unchanged.
  static void LogWarning(std::string_view log);
  // Error entry with the text unchanged.
  static void LogError(std::string_view log);

  // The tag opened before a coloured text, or nullptr for None and for values outside the enum.
  static const char* ColorTag(LogColorEnum logColor);
};

}  // namespace Framework
