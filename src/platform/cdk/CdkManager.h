#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/http/HttpTransfer.h"
#include "engine/routine/Routine.h"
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
  // Receives the answer's text (success) or the failed answer's text, possibly empty.
  using Outcome = std::function<void(const std::string&)>;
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
  // address that is not https:// or a nonce the generator could not make fails at once,
  // before any network access.
  void SubmitCdk(const std::string& cdk, Outcome success, Outcome fail);
  // Starts the request routine for the stored fields.
  engine::RoutineHandle StartRequest(Outcome success, Outcome fail);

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

private:
  // Aborts a transfer still running when the routine's frame goes away.
  struct TransferGuard {
    std::shared_ptr<engine::HttpTransfer> transfer;
    ~TransferGuard() {
      if (transfer && !transfer->IsDone()) transfer->Abort();
    }
  };

  engine::Routine RequestRoutine(std::string url, std::string body, long timeoutMs, Outcome success, Outcome fail);

  static inline OpenIdProvider s_OpenIdProvider;
};

}  // namespace meowt
