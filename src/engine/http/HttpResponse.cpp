#include "engine/http/HttpResponse.h"

namespace engine {

std::string_view HttpResultName(HttpResult result) {
  switch (result) {
    case HttpResult::InProgress: return "InProgress";
    case HttpResult::Success: return "Success";
    case HttpResult::ConnectionError: return "ConnectionError";
    case HttpResult::ProtocolError: return "ProtocolError";
    case HttpResult::DataProcessingError: return "DataProcessingError";
    case HttpResult::Aborted: return "Aborted";
  }
  return "Unknown";
}

}  // namespace engine
