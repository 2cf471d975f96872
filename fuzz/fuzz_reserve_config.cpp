// Fuzzes the reservation campaign's configuration document as the download reads it (body
// text decoding, JSON, the record reader), then the checks that decide whether it is offered
// and the app page built from its app id. Besides memory and undefined-behaviour errors it
// checks that a usable campaign has an app id and a reward that is a decoration of the table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "framework/json/JsonCodec.h"
#include "home/ReserveConfig.h"
#include "home/ReserveConst.h"
#include "platform/web/WebText.h"
#include "tables/TableDecorate.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  meowt::fuzz::UseShippedContent();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  meowt::fuzz::FreshPrefs();
  const std::string body(reinterpret_cast<const char*>(data), size);
  const std::string text = Framework::DecodeBodyText(body);
  (void)Framework::BodyForLog(text);
  meowt::ReserveConfig config{};
  try {
    const nlohmann::json document = nlohmann::json::parse(text);
    Framework::JsonReadContext context("ReserveConfig");
    if (!Framework::JsonCodec<meowt::ReserveConfig>::Read(document, config, context)) return 0;
  } catch (const std::exception&) {
    return 0;  // the download's own error line
  }
  if (meowt::ReserveConst::IsUsable(config)) {
    if (config.app_id.empty()) std::abort();
    if (!Table::DataTableManager::Inst().GetDataTableByID<Table::TableDecorate>(config.reward_id)) std::abort();
  }
  (void)meowt::ReserveConst::IsOffered(config);
  (void)meowt::ReserveConst::JumpUrlFor(config.app_id);
  return 0;
}
