// Fuzzes what a deep link meets on its way in: the single-instance channel's message check
// and log escaping, then the link reader. Besides memory and undefined-behaviour errors it
// checks the promises callers rely on: an escaped text holds no control byte and is valid
// UTF-8, a text the channel accepts is valid UTF-8, and a gift code is only found in a link
// that holds "?code=" and whose host is "gifts".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/SingleInstanceChannel.h"
#include "platform/deeplink/DeepLink.h"

#include <utf8.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string escaped = engine::SingleInstanceChannel::EscapeForLog(text, 512);
  for (char c : escaped)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
  if (!utf8::is_valid(escaped.begin(), escaped.end())) std::abort();
  if (engine::SingleInstanceChannel::IsAcceptableMessage(text) && !utf8::is_valid(text.begin(), text.end())) std::abort();

  const meowt::DeepLink link = meowt::DeepLink::Parse(text);
  if (link.kind == meowt::DeepLink::Kind::Gift) {
    if (link.host != "gifts" || text.find("?code=") == std::string::npos) std::abort();
    if (link.code.size() > text.size()) std::abort();
    // Only the game's own scheme, and never a code a player could not type.
    if (link.scheme != meowt::DeepLink::Scheme) std::abort();
    for (char c : link.code)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
  }
  const std::string decoded = meowt::DeepLink::PercentDecode(text);
  if (decoded.size() > text.size()) std::abort();
  return 0;
}
