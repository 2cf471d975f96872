#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/cloud/ArchiveMerge.h"

namespace meowt {

// How the cloud archive reaches one archived record without knowing its type: the game
// registers one binding per member of GameArchiveData at start-up (before the first sync),
// and the archive only ever sees JSON. Owned by GameArchiveData once registered.
struct ArchiveRecordBinding {
  // The record's current local value as JSON text, loaded the way its getter loads it.
  std::function<std::string()> m_ReadJson;
  // Checks a downloaded value of the record (`payload` is the whole downloaded document, for
  // checks across records). On success it returns the action that stores the value through
  // the record's setter; on refusal it sets `error` and returns an empty action. It must not
  // write anything itself, so a refused payload leaves every local record as it was.
  std::function<std::function<void()>(const nlohmann::json& value, const nlohmann::json& payload, std::string& error)> m_PrepareWrite;
  // The progress (levels won) that a value of the record stands for, so a start can tell
  // whether the cloud copy is behind the device's; empty for records that carry none.
  std::function<std::optional<std::int64_t>(const nlohmann::json& value)> m_Progress;
  // How the record's fields merge when the device and the cloud both changed since they
  // last agreed (by default: the side that changed, the one with more progress when both).
  ArchiveMergeRules m_MergeRules;
};

}  // namespace meowt
