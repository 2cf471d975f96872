#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// One entry of the preference store: a string, a 32-bit integer or a 32-bit float.
// Strings are byte strings (the game stores UTF-8 text and JSON in them).
using PrefsValue = std::variant<std::string, std::int32_t, float>;

}  // namespace engine
