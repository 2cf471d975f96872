#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/http/HttpTransfer.h"
#include "framework/core/MonoSingleton.h"
#include "platform/cdk/CdkData.h"

namespace meowt {

// Sends gift codes (CDKs) to the gift-code service: a signed JSON POST over HTTPS with peer
// verification, one frame-stepped routine per request whose outcome reaches its own actions
// on the main thread. The service's base address, the client id and the time-out come from
// AppConfig at each submit; the player's open id from the provider the account service
// registers. Holds only the fields of the latest request. A process-wide scene singleton;
// main thread.
class CdkManager : public Framework::MonoSingleton<CdkManager> {
public:
  // Why a request failed: the service refused the code (an HTTP 4xx answer), or no usable
  // answer came from it (no address configured, no connection, a time-out, a redirect, a
  // server error, an answer that is not JSON).
  enum class Failure { Refused, Unreachable };
  // Receives the answer's text of a successful request.
  using Outcome = std::function<void(const std::string&)>;
  // Receives the failed answer's text (possibly empty) and why it failed.
  using FailOutcome = std::function<void(const std::string&, Failure)>;
  // Gives the player's current platform open id.
  using OpenIdProvider = std::function<std::string()>;

  // The request path on the service's host.
  static constexpr const char* ApiPath = "/api/v1.0/cdk/game/submit-simple";
  static constexpr const char* contentType = "application/json";
  // The nonce's alphabet.
  static constexpr std::string_view NonceCharSet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // Answers longer than this are not read as rewards.
  static constexpr std::size_t MaxAnswerBytes = 64 * 1024;

  // The code, open id and nonce of the latest request.
  std::string giftCode;
  std::string characterId;
  std::string nonceStr;

  // Registers where the open id comes from (none: requests carry an empty one); takes effect
  // at the next submit. The account service sets it at start-up.
  static void SetOpenIdProvider(OpenIdProvider provider);

  // Stores the code, the current open id and a new nonce, and starts the request. A service
  // address that is not https:// or a nonce the generator could not make fails at once
  // (Unreachable), before any network access, so `fail` may run inside this call. The
  // request follows no redirect: the code and the signature go to the configured host only.
  void SubmitCdk(const std::string& cdk, Outcome success, FailOutcome fail);
  // Starts the request routine for the stored fields.
  engine::RoutineHandle StartRequest(Outcome success, FailOutcome fail);

  // SHA-1 over the timestamp's decimal text, the nonce and the client id, as 40 lower-case
  // hexadecimal digits; empty if the digest could not be made (logged).
  static std::string GetSign(std::int64_t timestamp, const std::string& nonceStr, const std::string& clientId);
  // A new 5-character nonce over NonceCharSet.
  static std::string GenerateRandom5LengthString();
  // `length` characters each drawn uniformly from `charSet` by the system's cryptographic
  // generator; the empty string (logged) for an empty set, a length below 1 or a generator
  // failure.
  static std::string GenerateRandomString(std::string_view charSet, int length);

  // The request body: compact JSON with the members in the service's order.
  static std::string BuildBody(const CdkRequestBody& body);
  // The service's endpoint for the configured base address ("" when none is configured).
  static std::string ApiUrl();
  // Reads a success answer as rewards: nothing (logged) for an answer over MaxAnswerBytes,
  // text that is not a JSON object, or one without a reward list.
  static std::optional<CdkDataRoot> ReadReward(std::string_view answer);
  // Whether a Content-Type value names JSON ("application/json", any parameters, any case).
  static bool IsJsonContentType(std::string_view contentType);

private:
  // Aborts a transfer still running when the routine's frame goes away.
  struct TransferGuard {
    std::shared_ptr<engine::HttpTransfer> transfer;
    ~TransferGuard() {
      if (transfer && !transfer->IsDone()) transfer->Abort();
    }
  };

  engine::Routine RequestRoutine(std::string url, std::string body, long timeoutMs, Outcome success, FailOutcome fail);

  static inline OpenIdProvider s_OpenIdProvider;
};

}  // namespace meowt
