/*
 * Forwards diagnostic text to the engine log when the game runs in test mode. Information entries
 * also need a known colour, and an entry with any other colour value is dropped whole. Both checks
 * come before the text is assembled, so a suppressed entry costs no string building.
 */
#include "framework/log/LogManager.h"

#include "engine/core/Log.h"
#include "framework/data/StatusModule.h"

namespace Framework {
namespace {

bool IsKnownColor(LogColorEnum c) {
  const auto v = static_cast<std::int32_t>(c);
  // These bounds mirror the enum's first and last values; a new colour needs the upper one raised
  // and a tag in ColorTag.
  return v >= 0 && v <= 5;
}

std::string Colored(std::string_view log, LogColorEnum logColor) {
  // Must come first: ColorTag returns nullptr for None, and a string cannot be built from that.
  if (logColor == LogColorEnum::None) return std::string(log);
  std::string out = LogManager::ColorTag(logColor);
  out += log;
  out += "</color>";
  return out;
}

}  // namespace

const char* LogManager::ColorTag(LogColorEnum logColor) {
  switch (logColor) {
    case LogColorEnum::Green: return "<color=#00FF00>";
    case LogColorEnum::Orange: return "<color=#FFA500>";
    case LogColorEnum::Pink: return "<color=#FF69B4>";
    case LogColorEnum::Blue: return "<color=#00BFFF>";
    case LogColorEnum::Purple: return "<color=#8A2BE2>";
    case LogColorEnum::None: break;
  }
  return nullptr;
}

void LogManager::Log(std::string_view log, LogColorEnum logColor) {
  if (!StatusModule::IsTestMode() || !IsKnownColor(logColor)) return;
  engine::Log::Info(Colored(log, logColor));
}

void LogManager::Log(std::string_view tag, std::string_view log, LogColorEnum logColor) {
  if (!StatusModule::IsTestMode() || !IsKnownColor(logColor)) return;
  std::string text = "[";
  text += tag;
  text += "] ";
  text += Colored(log, logColor);
  engine::Log::Info(text);
}

void LogManager::LogWarning(std::string_view log) {
  if (!StatusModule::IsTestMode()) return;
  engine::Log::Warning(log);
}

void LogManager::LogError(std::string_view log) {
  if (!StatusModule::IsTestMode()) return;
  engine::Log::Error(log);
}

}  // namespace Framework
