#pragma once

#include <cstdint>
#include <string_view>

namespace meowt {

// Why a time request failed; it only labels the log line.
enum class WebRequestErrorType : std::int32_t {
  Timeout = 0,
  NetworkUnavailable = 1,
  InvalidResponse = 2,
  ServerError = 3,
  Other = 4,
};

// The value's name as logged ("Timeout").
constexpr std::string_view WebRequestErrorTypeName(WebRequestErrorType type) {
  switch (type) {
    case WebRequestErrorType::Timeout: return "Timeout";
    case WebRequestErrorType::NetworkUnavailable: return "NetworkUnavailable";
    case WebRequestErrorType::InvalidResponse: return "InvalidResponse";
    case WebRequestErrorType::ServerError: return "ServerError";
    case WebRequestErrorType::Other: return "Other";
  }
  return "Other";
}

}  // namespace meowt
