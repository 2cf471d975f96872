// What the fuzzers that read game content share: a quiet log, the repository's assets as the
// content root (the shipped tables decide which ids exist) and a fresh in-memory preference
// store per input, so that nothing an input writes is seen by the next one.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/registry/EngineAssets.h"
#include "tables/DataTableManager.h"

namespace meowt::fuzz {

inline void UseShippedContent() {
  engine::Log::SetStderrEnabled(false);  // bad input is logged on purpose; keep the run fast
  engine::Application::SetContentRoot(engine::Application::SourceRoot());
  engine::Assets::Clear();
  engine::RegisterEngineAssets();
  Table::DataTableManager::Inst().Init();
  Table::DataTableManager::Inst().LoadAllTable();
}

inline void FreshPrefs() { engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPrefsStore>()); }

}  // namespace meowt::fuzz
