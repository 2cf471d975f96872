#pragma once

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "puzzle/core/CombatData.h"
#include "puzzle/core/CombatTool.h"

namespace meowt::bench {

// The 210-cat level 70 that shipped before the levels got their difficulty curve, kept as the
// benchmarks' largest board so that frame, tap and memory figures stay comparable across
// changes to the shipped levels.
inline std::optional<CombatData> LoadLevel70Fixture() {
  std::ifstream in(std::string(engine::Application::SourceRoot()) + "/bench/fixtures/Level70_210Cats.json", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && text.empty()) return std::nullopt;
  return CombatTool::Deserialize(text);
}

}  // namespace meowt::bench
