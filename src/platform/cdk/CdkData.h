#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/json/JsonField.h"

namespace meowt {

// One reward of a redeemed gift code as the gift-code service sends it: `Name` is a decimal
// kind, "_" and an id (kind 1: a prop table id, kind 2: a decoration id); `Number` is the
// amount of a prop. A plain value read from the service's answer.
struct CdkData {
  std::string Name;
  std::int32_t Number = 0;
  MEOWT_RECORD(CdkData, MEOWT_FIELD(Name), MEOWT_FIELD(Number));
};

// The service's answer to a granted code: the rewards in the order they are granted.
struct CdkDataRoot {
  std::vector<CdkData> Content;
  MEOWT_RECORD(CdkDataRoot, MEOWT_FIELD(Content));
};

// The body of a redemption request, written compact with its members in this order.
struct CdkRequestBody {
  std::string client_id;
  std::string gift_code;
  std::string character_id;
  std::string nonce_str;
  std::int64_t timestamp = 0;
  std::string sign;
  MEOWT_RECORD(CdkRequestBody, MEOWT_FIELD(client_id), MEOWT_FIELD(gift_code), MEOWT_FIELD(character_id), MEOWT_FIELD(nonce_str),
               MEOWT_FIELD(timestamp), MEOWT_FIELD(sign));
};

}  // namespace meowt
