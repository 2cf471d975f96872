/*
 * Builds, signs and sends gift-code requests and sorts their answers into success, refusal or
 * unreachable. SubmitCdk stores the code, open id and nonce, StartRequest turns them into a
 * finished body, and RequestRoutine waits for the transfer and calls one of the two actions. The
 * text given to the success action is checked for its content type but not yet parsed; ReadReward
 * does that as a separate step. The signing, random-text and address helpers are static and use no
 * request fields.
 */
#include "platform/cdk/CdkManager.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/http/HttpClient.h"
#include "framework/json/JsonUtil.h"
#include "framework/log/LogManager.h"
#include "framework/util/TimeUtil.h"
#include "platform/config/AppConfig.h"
#include "platform/web/WebText.h"

namespace meowt {

// Stored in a static member, so a provider can be registered before the singleton exists.
void CdkManager::SetOpenIdProvider(OpenIdProvider provider) { s_OpenIdProvider = std::move(provider); }

void CdkManager::SubmitCdk(const std::string& cdk, Outcome success, FailOutcome fail) {
  // A second submit overwrites these fields while an earlier request may still run. That request
  // is unaffected, because StartRequest copies them into its own body before the routine starts.
  giftCode = cdk;
  characterId = s_OpenIdProvider ? s_OpenIdProvider() : std::string();
  nonceStr = GenerateRandom5LengthString();
  StartRequest(std::move(success), std::move(fail));
}

engine::RoutineHandle CdkManager::StartRequest(Outcome success, FailOutcome fail) {
  const AppConfig& config = AppConfig::Get();
  const std::string url = ApiUrl();
  // Refused before anything is sent: the code and the signature never travel in the clear.
  if (url.rfind("https://", 0) != 0) {
    Framework::LogManager::LogError("API request failed: 兑换服务地址无效（须以https://开头）");
    if (fail) fail(std::string(), Failure::Unreachable);
    // An empty handle, since no routine was started; the caller has already been told through
    // `fail`.
    return {};
  }
  if (nonceStr.empty()) {
    Framework::LogManager::LogError("API request failed: 无法生成随机串");
    if (fail) fail(std::string(), Failure::Unreachable);
    return {};
  }
  CdkRequestBody body;
  body.client_id = config.clientId;
  body.gift_code = giftCode;
  body.character_id = characterId;
  body.nonce_str = nonceStr;
  body.timestamp = Framework::TimeUtil::GetCurrentUTCTimestamp();
  // Signs the timestamp already stored in the body. Reading the clock a second time could give a
  // different second, and the signature would no longer match the values sent with it.
  body.sign = GetSign(body.timestamp, body.nonce_str, body.client_id);
  std::string text = BuildBody(body);
  engine::Log::Info("CDK request: " + Framework::BodyForLog(text));
  // A configured 8 gives 8000 ms; zero or a negative number falls back to 15 seconds, 15000 ms.
  const long timeoutMs = static_cast<long>(config.giftCodeTimeOutSeconds > 0 ? config.giftCodeTimeOutSeconds : 15) * 1000;
  return StartRoutine(RequestRoutine(url, std::move(text), timeoutMs, std::move(success), std::move(fail)));
}

// The parameters are taken by value because the routine outlives the call that starts it;
// references to the caller's strings or actions would dangle after the first wait.
engine::Routine CdkManager::RequestRoutine(std::string url, std::string body, long timeoutMs, Outcome success, FailOutcome fail) {
  engine::HttpRequest request = engine::HttpRequest::PostBody(std::move(url), std::move(body), contentType);
  request.timeoutMs = timeoutMs;
  // A 307 or 308 would send the code, the open id and the signature again to wherever the
  // Location points; a redirect is taken as a failed request instead.
  request.maxRedirects = 0;
  // A memory guard only; ReadReward applies the much smaller limit for rewards.
  request.maxBodyBytes = 1024 * 1024;
  // If the routine is destroyed while waiting below, its frame destroys this guard, which aborts
  // the transfer.
  TransferGuard guard{engine::HttpClient::Shared().Send(std::move(request))};
  const std::shared_ptr<engine::HttpTransfer> transfer = guard.transfer;
  // A named awaiter: g++ 12 destroys a temporary one with captures twice.
  const engine::WaitUntil finished{[transfer] { return transfer->IsDone(); }};
  co_await finished;
  const engine::HttpResponse response = transfer->GetResponse();
  // The transfer is finished and its response copied, so the guard has nothing left to abort.
  guard.transfer.reset();
  const std::string text = Framework::DecodeBodyText(response.body);
  std::string reason = response.FailureReason();
  if (response.IsSuccess()) {
    const auto type = response.headers.find("Content-Type");
    // With redirects switched off a 3xx is the final answer. It gets a reason of its own and goes
    // on to the failure path, where it counts as Unreachable.
    if (response.status >= 300) {
      reason = fmt::format("redirect not followed (HTTP {0})", response.status);
    } else if (type == response.headers.end() || !IsJsonContentType(type->second)) {
      // A sign-in page of a hotel network or a proxy's error page is no answer of the service.
      reason =
          "the answer is not JSON (Content-Type: " + Framework::BodyForLog(type == response.headers.end() ? std::string() : type->second) +
          ")";
    } else {
      Framework::LogManager::Log("API request succeeded");
      // The text lives in this routine's frame, so an action that needs it later has to copy it.
      if (success) success(text);
      co_return;
    }
  }
  Framework::LogManager::LogError("API request failed: " + reason);
  Framework::LogManager::LogError(fmt::format("状态码:{0}", response.status));
  Framework::LogManager::LogError("拦截详情：" + Framework::BodyForLog(text));
  // A 404 is Refused, while a 302, a 500 or a 200 that is not JSON is Unreachable.
  const bool refused = response.status >= 400 && response.status < 500;
  if (fail) fail(text, refused ? Failure::Refused : Failure::Unreachable);
}

bool CdkManager::IsJsonContentType(std::string_view contentType) {
  // Parameters are cut off first, then blanks: " Application/JSON ; charset=utf-8" becomes
  // "Application/JSON", whose 16 characters match without regard to case. A related type such as
  // "application/problem+json" differs in length and is rejected.
  std::string_view media = contentType.substr(0, contentType.find(';'));
  while (!media.empty() && (media.front() == ' ' || media.front() == '\t')) media.remove_prefix(1);
  while (!media.empty() && (media.back() == ' ' || media.back() == '\t')) media.remove_suffix(1);
  constexpr std::string_view json = "application/json";
  if (media.size() != json.size()) return false;
  for (std::size_t i = 0; i < json.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(media[i])) != json[i]) return false;
  return true;
}

std::string CdkManager::GetSign(std::int64_t timestamp, const std::string& nonceStr, const std::string& clientId) {
  // The parts are joined without separators: 1700000000, "aB3dE" and "c1" are hashed as
  // "1700000000aB3dEc1".
  const std::string text = std::to_string(timestamp) + nonceStr + clientId;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha1(), nullptr) != 1 || size != 20) {
    Framework::LogManager::LogError("签名失败：SHA-1 不可用");
    return {};
  }
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    // High half first, so the byte 0xA7 becomes "a7" and the 20 bytes give 40 digits.
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 0x0f]);
  }
  return out;
}

std::string CdkManager::GenerateRandom5LengthString() { return GenerateRandomString(NonceCharSet, 5); }

std::string CdkManager::GenerateRandomString(std::string_view charSet, int length) {
  // One random byte picks one character, so a set of more than 256 could not be reached in full.
  if (charSet.empty() || length <= 0 || charSet.size() > 256) {
    Framework::LogManager::LogError("无效的参数：字符集不能为空，长度必须大于0");
    return {};
  }
  // Bytes at or above the largest multiple of the set's size are drawn again, so every
  // character is equally likely.
  const unsigned limit = 256u - 256u % static_cast<unsigned>(charSet.size());
  std::string out;
  out.reserve(static_cast<std::size_t>(length));
  unsigned char pool[64];
  while (out.size() < static_cast<std::size_t>(length)) {
    if (RAND_bytes(pool, sizeof pool) != 1) {
      Framework::LogManager::LogError("随机数生成失败");
      // Characters gathered so far are thrown away; StartRequest recognises the failure by the
      // empty nonce.
      return {};
    }
    for (unsigned char byte : pool) {
      if (byte >= limit) continue;
      out.push_back(charSet[byte % charSet.size()]);
      if (out.size() == static_cast<std::size_t>(length)) break;
    }
  }
  return out;
}

std::string CdkManager::BuildBody(const CdkRequestBody& body) { return Framework::JsonUtil::SerializeObjToJson(body); }

std::string CdkManager::ApiUrl() {
  std::string base = AppConfig::Get().giftCodeServiceUrl;
  if (base.empty()) return {};
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + ApiPath;
}

std::optional<CdkDataRoot> CdkManager::ReadReward(std::string_view answer) {
  // The size is checked before parsing, so an oversized answer costs no parse.
  if (answer.size() > MaxAnswerBytes) {
    Framework::LogManager::LogError(fmt::format("兑换结果过大（{0} 字节），已忽略", answer.size()));
    return std::nullopt;
  }
  // Only an object can be a reward record; anything else is refused before the reader sees it.
  const nlohmann::json document = nlohmann::json::parse(answer, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    Framework::LogManager::LogError("兑换结果不是奖励记录：" + Framework::BodyForLog(std::string(answer)));
    return std::nullopt;
  }
  return Framework::JsonUtil::DeserializeJsonToObj<CdkDataRoot>(answer);
}

}  // namespace meowt
