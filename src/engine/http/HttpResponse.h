#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/http/HttpHeaders.h"

namespace engine {

struct PixelImage;

// How a transfer ended.
enum class HttpResult {
  InProgress,           // not finished yet
  Success,              // an answer with a status below 400 (and, for images, a decoded picture)
  ConnectionError,      // no complete answer: refused, unreachable, TLS refused, timed out, cut off
  ProtocolError,        // the server answered with a status of 400 or more
  DataProcessingError,  // the answer arrived but could not be used (too large, not an image)
  Aborted,              // the owner aborted the transfer or the client shut down
};

// The name of a result as it appears in logs ("ConnectionError").
std::string_view HttpResultName(HttpResult result);

// What a finished transfer produced. Filled on the worker thread, read on the main thread.
struct HttpResponse {
  // How the transfer ended.
  HttpResult result = HttpResult::InProgress;
  // The HTTP status of the final answer, 0 when none arrived.
  long status = 0;
  // The headers of the final answer (after redirects).
  HttpHeaders headers;
  // The body bytes as received (after content decoding).
  std::string body;
  // A readable reason when result is not Success; empty otherwise.
  std::string error;
  // Whether the transfer's own time-out ended it.
  bool timedOut = false;
  // The decoded picture when the request asked for one and it decoded.
  std::shared_ptr<const PixelImage> image;

  // Whether the result is Success.
  bool IsSuccess() const { return result == HttpResult::Success; }
};

}  // namespace engine
