/*
 * Turns results and failure kinds into fixed log words and joins a failure's kind with its error
 * text. The name views point at string literals, so they stay valid for the life of the program.
 */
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
  // Reached just by a value outside the enum; without a default case, compilers can warn when a
  // new enumerator has no name.
  return "Unknown";
}

std::string_view HttpFailureName(HttpFailure failure) {
  switch (failure) {
    case HttpFailure::None: return "none";
    case HttpFailure::UntrustedCertificate: return "untrusted certificate";
    case HttpFailure::TlsHandshake: return "TLS handshake failed";
    case HttpFailure::RefusedRedirect: return "redirect refused";
    case HttpFailure::SizeLimit: return "size limit";
    case HttpFailure::TimedOut: return "time-out";
    case HttpFailure::HostNotFound: return "host not found (DNS)";
    case HttpFailure::ConnectionRefused: return "connection refused";
    case HttpFailure::CutOff: return "connection cut off";
    case HttpFailure::ErrorStatus: return "error status";
    case HttpFailure::NotAPicture: return "not a usable picture";
    case HttpFailure::Aborted: return "aborted";
    case HttpFailure::Other: return "failed";
  }
  return "failed";
}

std::string HttpResponse::FailureReason() const {
  // A running transfer also gives an empty text, so empty alone does not prove success.
  if (IsSuccess() || result == HttpResult::InProgress) return {};
  // A failure whose kind was left at None reads as "failed" instead of "none".
  const HttpFailure kind = failure == HttpFailure::None ? HttpFailure::Other : failure;
  std::string text(HttpFailureName(kind));
  // TimedOut with the error "x" gives "time-out: x"; with no error text it gives "time-out".
  if (!error.empty()) text += ": " + error;
  return text;
}

}  // namespace engine
