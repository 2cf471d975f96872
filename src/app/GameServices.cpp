/*
 * Installs callbacks in the lower layers, through which their later log lines, pulses and share
 * messages reach the engine and the UI. Both log sinks reduce their own level type to two flags
 * and share one helper that picks the engine log call.
 */
#include "app/GameServices.h"

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "framework/audio/VibrateManager.h"
#include "framework/ui/UIManager.h"
#include "puzzle/core/CombatLog.h"
#include "sdk/SdkLog.h"
#include "sdk/native/IHapticsService.h"
#include "sdk/native/LocalShareService.h"

namespace meowt {

namespace {

// Error wins over warning, and a level that is neither is logged as info.
void ToEngineLog(bool error, bool warning, std::string_view text) {
  if (error)
    engine::Log::Error(std::string(text));
  else if (warning)
    engine::Log::Warning(std::string(text));
  else
    engine::Log::Info(std::string(text));
}

}  // namespace

void ConnectGameServices() {
  CombatLog::SetSink([](CombatLogLevel level, std::string_view text) {
    ToEngineLog(level == CombatLogLevel::Error, level == CombatLogLevel::Warning, text);
  });
  sdk::SdkLog::SetSink([](sdk::SdkLogLevel level, std::string_view text) {
    ToEngineLog(level == sdk::SdkLogLevel::Error, level == sdk::SdkLogLevel::Warning, text);
  });
  // The framework's pulse kinds carry the haptics service's numbers.
  static_assert(static_cast<int>(Framework::HapticTypes::HeavyImpact) == static_cast<int>(sdk::HapticTypes::HeavyImpact));
  Framework::VibrateManager::Instance().SetHaptics(
      [] { sdk::IHapticsService::Current().Init(); },
      [](Framework::HapticTypes type) { sdk::IHapticsService::Current().Pulse(static_cast<sdk::HapticTypes>(type)); });
  // The desktop share bridge tells the player where the picture went through the game's toast.
  static sdk::LocalShareService share;
  // The UI manager is looked up when a message arrives, not here; if there is none then, the
  // message is dropped.
  share.SetToast([](const std::string& text) {
    if (Framework::UIManager* ui = Framework::UIManager::Instance()) ui->ShowMessage(text);
  });
  // The service receives a pointer, which stays valid because `share` is static and outlives this
  // call.
  sdk::IShareService::SetCurrent(&share);
}

}  // namespace meowt
