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

// Why a transfer did not succeed, finer than HttpResult: logs name it so that, say, a
// certificate that does not verify is not taken for a server that is down.
enum class HttpFailure {
  None,                  // it succeeded (or is still running)
  UntrustedCertificate,  // the server's certificate does not verify against the trusted CAs
  TlsHandshake,          // TLS could not be set up for another reason
  RefusedRedirect,       // a redirect would have left HTTPS, or there were too many
  SizeLimit,             // the body grew past the request's maxBodyBytes
  TimedOut,              // the request's own time-out ended it
  HostNotFound,          // the host name did not resolve (DNS)
  ConnectionRefused,     // nothing answered at the address, or it cannot be reached
  CutOff,                // the connection broke off before the answer was complete
  ErrorStatus,           // the server answered with a status of 400 or more
  NotAPicture,           // a picture was asked for and the body was refused or did not decode
  Aborted,               // the owner aborted it or the client shut down
  Other,                 // anything else (the error text says what)
};

// The failure as a log names it ("untrusted certificate").
std::string_view HttpFailureName(HttpFailure failure);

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
  // The kind of failure; None on success.
  HttpFailure failure = HttpFailure::None;
  // Whether the transfer's own time-out ended it.
  bool timedOut = false;
  // The decoded picture when the request asked for one and it decoded.
  std::shared_ptr<const PixelImage> image;

  // Whether the result is Success.
  bool IsSuccess() const { return result == HttpResult::Success; }
  // The failure's kind and its text for a log line ("untrusted certificate: SSL certificate
  // problem: ..."); empty on success.
  std::string FailureReason() const;
};

}  // namespace engine
