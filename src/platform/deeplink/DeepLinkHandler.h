#pragma once

#include <functional>
#include <string>

namespace meowt {

// Acts on one deep link the way the game's start-up does: logs "deepLinkUrl: " and the
// link, and for a gift link with a code logs "codeValue: " and the code and calls
// `openGiftCode` with it (the caller opens the gift-code dialog with that one argument);
// a gift link without a code logs the warning "DeepLink字符串中不包含code参数！"; a code
// holding a control character, a scheme other than "meowt:" and any other link are logged
// with a warning and dropped. Text from outside is escaped in the log. Stateless; call it
// on the main thread when the link is to be handled.
class DeepLinkHandler {
public:
  // Handles `url`; true when `openGiftCode` was called.
  static bool Handle(const std::string& url, const std::function<void(const std::string& code)>& openGiftCode);
};

}  // namespace meowt
