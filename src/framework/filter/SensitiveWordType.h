#pragma once

#include <cstdint>

#include "framework/json/EnumNames.h"

namespace Framework {

// The category of a forbidden word.
enum class SensitiveWordType : std::int32_t { Abuse = 0, Advertisement = 1, Politics = 2, Pornography = 3, Other = 4 };
MEOWT_ENUM_NAMES(SensitiveWordType, Abuse, Advertisement, Politics, Pornography, Other);

}  // namespace Framework
