/*
 * Turns the Kind of a parsed link into log lines and, for a gift code, one call of the caller's
 * function. The link is logged before it is parsed, so a refused one leaves a trace too.
 */
#include "platform/deeplink/DeepLinkHandler.h"

#include "engine/text/Utf8.h"
#include "framework/log/LogManager.h"
#include "platform/deeplink/DeepLink.h"

namespace meowt {

using Framework::LogManager;

bool DeepLinkHandler::Handle(const std::string& url, const std::function<void(const std::string& code)>& openGiftCode) {
  const auto escaped = [](const std::string& text) { return engine::Utf8::EscapeForLog(text, 4096); };
  LogManager::Log("deepLinkUrl: " + escaped(url));
  const DeepLink link = DeepLink::Parse(url);
  switch (link.kind) {
    case DeepLink::Kind::Gift:
      LogManager::Log("codeValue: " + escaped(link.code));
      if (openGiftCode) openGiftCode(link.code);
      // An empty function is not called and makes the result false, though the code has been
      // logged by then.
      return static_cast<bool>(openGiftCode);
    case DeepLink::Kind::GiftWithoutCode: LogManager::LogWarning("DeepLink字符串中不包含code参数！"); return false;
    case DeepLink::Kind::ControlInCode: LogManager::LogWarning("DeepLink的兑换码含有控制字符，已忽略：" + escaped(link.code)); return false;
    case DeepLink::Kind::OtherScheme: LogManager::LogWarning("DeepLink的scheme不是meowt，已忽略：" + escaped(link.scheme)); return false;
    case DeepLink::Kind::OtherHost: LogManager::LogWarning("DeepLink的host不是gifts，已忽略：" + escaped(link.host)); return false;
    // Leaves the switch for the shared warning below; the other kinds return from their own case.
    case DeepLink::Kind::Invalid: break;
  }
  LogManager::LogWarning("DeepLink无法解析为URL，已忽略");
  return false;
}

}  // namespace meowt
