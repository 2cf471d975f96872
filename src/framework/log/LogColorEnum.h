#pragma once

#include <cstdint>

namespace Framework {

// Colour of an information entry; the tag is the console's rich-text markup.
enum class LogColorEnum : std::int32_t { None = 0, Green = 1, Orange = 2, Pink = 3, Blue = 4, Purple = 5 };

}  // namespace Framework
