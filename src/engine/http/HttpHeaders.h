#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

// Orders header names without regard to ASCII letter case: HTTP/2 servers send names in
// lower case ("date"), HTTP/1.1 servers usually capitalise them ("Date"), and a lookup must
// find either.
struct HeaderNameLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

// Response headers by name. A name that arrives more than once keeps all its values joined
// by ", " (the list form HTTP allows for repeated fields).
using HttpHeaders = std::map<std::string, std::string, HeaderNameLess>;

}  // namespace engine
