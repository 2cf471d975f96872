#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace meowt {

// Plays a recorded level exactly: the level text, the seed of random stream 0, the tutorial
// flag, the prop counts, then one action after another through the real screen (a tap on a
// cat of the level's list, a press on a prop button, the cancel button, or a wait). A prop button
// that is not on screen is not pressed, and the action's line says "pressed": false. After each
// action the game runs until every animation it started has ended (or for the action's
// "advance" seconds of game time) and one JSON line describes the board and the level.
class CombatReplayPlayer : public engine::Component {
public:
  // Reads the replay; false (with the reason in `error`) when it is not a replay object.
  bool Load(const nlohmann::json& replay, std::string* error);
  // Prepares the saved state and starts the level (the launcher must have built the screen).
  void StartLevel();
  // The lines printed so far.
  const std::vector<std::string>& GetLines() const { return m_Lines; }
  // Whether every action has run.
  bool IsDone() const { return m_Done; }
  // Quits the app when the last line is out (the command-line replay).
  bool m_QuitWhenDone = true;

  std::string_view GetTypeName() const override { return "CombatReplayPlayer"; }

  // The board and level state as one JSON object (the replay's line without its action).
  static nlohmann::json DescribeState();

protected:
  void Update() override;

private:
  void RunAction(const nlohmann::json& action);
  bool IsQuiet() const;
  void Report();
  void Press(const engine::GameObject* button);

  nlohmann::json m_Replay;
  std::size_t m_Next = 0;
  bool m_Started = false;
  bool m_Done = false;
  bool m_Running = false;  // an action's effects are being run
  double m_RunFor = -1;    // game seconds left to run (advance or wait), -1 = until quiet
  int m_Frames = 0;
  int m_SettleFrames = 3;
  std::vector<std::string> m_Lines;
  std::optional<engine::Vec2> m_ReleaseAt;         // a press to release on the next frame
  bool m_NotPressed = false;                       // the running prop action found its button hidden
  engine::Ref<engine::GameObject> m_ClosingOffer;  // the advert offer being closed
};

}  // namespace meowt
