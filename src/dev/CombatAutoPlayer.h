#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace meowt {

// What the bot measured on one level.
struct CombatAutoLevelResult {
  int level = 0;
  int cats = 0;
  int taps = 0;
  float gameTime = 0;  // the level's own play time
  int frames = 0;
  double frameP50 = 0, frameP99 = 0;  // whole-frame time, ms
  bool won = false;
  std::string failure;
};

// Plays levels through the real screen as a player would: taps the cat views in the solver's
// order (waiting for a cat to stop before tapping it again), checks that the level ends in the
// success dialog, writes a mid-level and a success screenshot, closes the dialog (which starts
// the next level) and at the end prints a table and quits the app.
class CombatAutoPlayer : public engine::Component {
public:
  // Plays shown levels `first` to `last`; screenshots go to `screenshotDir` when not empty.
  void Configure(int first, int last, std::string screenshotDir);
  // With `on`, the bot does not tap itself: it names each tap on standard output as
  // "tap X Y" (window pixels) for a driver outside the game to click through the window
  // system, waits until the cat reacts, and names the tap again when it has not after two
  // seconds. The window's own input path then carries every tap (tools/xvfb/).
  void SetExternalTaps(bool on) { m_ExternalTaps = on; }
  // The results so far.
  const std::vector<CombatAutoLevelResult>& GetResults() const { return m_Results; }
  // Whether every level was won.
  bool AllWon() const;
  // The process exit code the run asks for (0 when every level was won).
  int ExitCode() const { return AllWon() && !m_Results.empty() ? 0 : 1; }

  std::string_view GetTypeName() const override { return "CombatAutoPlayer"; }

protected:
  void Update() override;

private:
  enum class Stage { WaitLevel, Tapping, WaitDialog, CloseDialog, Done };
  void BeginLevel();
  void EndLevel(bool won, std::string failure);
  void Finish();
  void Shot(const std::string& name);

  int m_First = 0, m_Last = 0, m_Current = 0;
  std::string m_Dir;
  Stage m_Stage = Stage::WaitLevel;
  std::vector<int> m_Taps;
  std::size_t m_Next = 0;
  int m_Frames = 0;
  int m_Wait = 0;
  bool m_MidShot = false;
  bool m_ExternalTaps = false;
  bool m_Asked = false;  // the current tap was named and has not arrived yet
  std::vector<double> m_FrameMs;
  CombatAutoLevelResult m_Level;
  std::vector<CombatAutoLevelResult> m_Results;
  engine::Ref<engine::GameObject> m_Closing;  // the success dialog being closed
};

}  // namespace meowt
