/*
 * Runs a state machine that Update advances once per frame. WaitLevel hands over to BeginLevel,
 * which solves the level; Tapping then plays the taps, WaitDialog looks for the success dialog,
 * and EndLevel records the result. A win with levels left goes through CloseDialog back to
 * WaitLevel, while a failure or the last level goes to Finish and Done. The stages share m_Wait
 * and m_Frames, so a stage change has to leave them as the next stage expects. Configure sets the
 * level range and should come before the first Update.
 */
#include "dev/CombatAutoPlayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/App.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "puzzle/CombatCatInstance.h"
#include "puzzle/CombatDataModule.h"
#include "puzzle/CombatManager.h"
#include "puzzle/core/CombatConst.h"
#include "puzzle/core/CombatSolver.h"
#include "puzzle_view/CombatCatItem.h"
#include "puzzle_view/CombatUI.h"

namespace meowt {
namespace {

// Both limits count Update calls, so the times given hold at 60 frames a second: 36000 frames here
// and 600 below.
constexpr int kLevelFrameLimit = 60 * 600;  // ten minutes of game time
constexpr int kStartFrameLimit = 60 * 10;   // a level that has not started after ten seconds

// The configured level that shown level `shown` plays (the mapping of CombatDataModule::GmLevel).
int ConfiguredLevelOf(int shown) {
  // Levels up to MaxLevelCount play themselves, and 0 or less counts as 1. Later ones go round in
  // cycles of LoopLevelCount: remainder 1 plays StartLoopLevel + 1, and remainder 0, the end of a
  // cycle, plays MaxLevelCount.
  if (shown <= CombatConst::MaxLevelCount) return std::max(shown, 1);
  const int r = (shown - CombatConst::MaxLevelCount) % CombatConst::LoopLevelCount;
  return r == 0 ? CombatConst::MaxLevelCount : r + CombatConst::StartLoopLevel;
}

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // Picks the nearest rank without interpolating. With 10 values, q 0.5 gives 4.5 + 0.5 = index 5,
  // the sixth smallest, and q 0.99 gives 9.41, cut to index 9, the largest.
  const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5));
  return v[i];
}

Framework::UIBase* SuccessDialog() {
  Framework::UIManager* ui = Framework::UIManager::Instance();
  if (ui == nullptr) return nullptr;
  // A win may open either of two dialogs; whichever is up counts.
  if (Framework::UIBase* d = ui->GetUI(Framework::UIPath::CombatSuccessDialog)) return d;
  return ui->GetUI(Framework::UIPath::CombatSuccessNotDialog);
}

}  // namespace

void CombatAutoPlayer::Configure(int first, int last, std::string screenshotDir) {
  m_First = first;
  m_Last = last;
  m_Current = first;
  m_Dir = std::move(screenshotDir);
  m_Stage = Stage::WaitLevel;
}

bool CombatAutoPlayer::AllWon() const {
  // True for an empty list as well, which is why ExitCode also asks for at least one result.
  return std::all_of(m_Results.begin(), m_Results.end(), [](const auto& r) { return r.won; });
}

void CombatAutoPlayer::Shot(const std::string& name) {
  if (m_Dir.empty()) return;
  if (engine::App* app = engine::App::Current()) app->RequestScreenshot(m_Dir + "/" + name);
}

void CombatAutoPlayer::BeginLevel() {
  CombatLogicalController* logical = CombatManager::Instance().GetLogical();
  m_Level = CombatAutoLevelResult{};
  m_Level.level = m_Current;
  m_Taps.clear();
  m_Next = 0;
  m_Frames = 0;
  m_Wait = 0;
  m_MidShot = false;
  // Drops the frames spent waiting for the level, so the percentiles cover only play and the
  // success dialog.
  m_FrameMs.clear();
  // EndLevel with false moves the stage to Done, so each failure here must return before the last
  // line sets Tapping.
  if (logical == nullptr || !logical->m_DataController->m_CombatData) {
    EndLevel(false, "level " + std::to_string(m_Current) + " cannot be loaded");
    return;
  }
  // A level that could not be loaded is passed over by the launcher: the one on screen is
  // then not the one this run is at.
  if (logical->m_DataController->m_CombatData->m_GameID != ConfiguredLevelOf(m_Current)) {
    EndLevel(false, "level " + std::to_string(m_Current) + " cannot be loaded (level " +
                        std::to_string(logical->m_DataController->m_CombatData->m_GameID) + " started instead)");
    return;
  }
  const auto& cats = logical->m_DataController->m_CombatData->m_GameCatDataLists;
  m_Level.cats = static_cast<int>(cats.size());
  CombatSolver::Options options;
  options.maxNodes = 200000;
  const CombatSolveResult solve = CombatSolver::Solve(cats, options);
  // Any verdict other than Solved ends the run, since there is then no full tap order to follow.
  if (solve.verdict != CombatSolveResult::Verdict::Solved) {
    EndLevel(false, "the solver found no tap order");
    return;
  }
  m_Taps = solve.taps;
  m_Stage = Stage::Tapping;
}

void CombatAutoPlayer::EndLevel(bool won, std::string failure) {
  m_Level.won = won;
  m_Level.failure = std::move(failure);
  m_Level.frames = m_Frames;
  m_Level.frameP50 = Percentile(m_FrameMs, 0.5);
  m_Level.frameP99 = Percentile(m_FrameMs, 0.99);
  if (CombatLogicalController* logical = CombatManager::Instance().GetLogical())
    m_Level.gameTime = logical->m_StatisticsController->m_TotalTime;
  // A win the store could only keep in memory (a full disk, a read-only folder) says so: it is
  // not saved yet.
  const char* outcome = engine::PlayerPrefs::Store().CanSave() ? "success dialog" : "success dialog, not saved";
  std::printf("level %3d  cats %3d  taps %3d  game %6.1fs  frames %6d  frame p50 %6.2fms p99 %6.2fms  %s\n", m_Level.level, m_Level.cats,
              m_Level.taps, static_cast<double>(m_Level.gameTime), m_Level.frames, m_Level.frameP50, m_Level.frameP99,
              won ? outcome : ("FAILED: " + m_Level.failure).c_str());
  std::fflush(stdout);
  // Stored before Finish is called, so the totals include this level.
  m_Results.push_back(m_Level);
  // The run stops at the first failure: the next level is reached only by closing a success
  // dialog.
  if (!won || m_Current >= m_Last) {
    Finish();
    return;
  }
  ++m_Current;
  m_Stage = Stage::CloseDialog;
  m_Wait = 0;
}

void CombatAutoPlayer::Finish() {
  m_Stage = Stage::Done;
  int won = 0, taps = 0, frames = 0;
  double worst99 = 0;
  for (const auto& r : m_Results) {
    won += r.won ? 1 : 0;
    taps += r.taps;
    frames += r.frames;
    // The summary gives the highest of the levels' own p99 values, not a percentile over all
    // frames.
    worst99 = std::max(worst99, r.frameP99);
  }
  std::printf("autoplay: %d of %zu levels won, %d taps, %d frames, worst frame p99 %.2f ms\n", won, m_Results.size(), taps, frames,
              worst99);
  std::fflush(stdout);
  if (engine::App* app = engine::App::Current()) app->RequestQuit();
}

void CombatAutoPlayer::Update() {
  if (m_Stage == Stage::Done) return;
  if (engine::App* app = engine::App::Current()) m_FrameMs.push_back(app->GetLastTimings().total);
  ++m_Frames;
  CombatLogicalController* logical = CombatManager::Instance().GetLogical();
  switch (m_Stage) {
    case Stage::WaitLevel:
      if (m_Frames > kStartFrameLimit) return EndLevel(false, "level " + std::to_string(m_Current) + " did not start");
      // The counter comes last in the condition, so it grows only on frames where the screen
      // exists and the state is None; the third such frame begins the level.
      if (logical != nullptr && CombatManager::Instance().m_CombatUI && logical->m_GameStateEnum == CombatGameStateEnum::None &&
          ++m_Wait > 2)
        BeginLevel();
      return;
    case Stage::Tapping: {
      if (m_Frames > kLevelFrameLimit) return EndLevel(false, "time out while tapping");
      // With 7 taps the picture is requested once 3 are done, before the fourth; with 0 or 1 it is
      // requested at once.
      if (!m_MidShot && m_Next >= m_Taps.size() / 2) {
        m_MidShot = true;

        char name[64];
        std::snprintf(name, sizeof name, "level_%02d_mid.png", m_Current);
        Shot(name);
      }
      if (m_Next >= m_Taps.size()) {
        m_Stage = Stage::WaitDialog;
        m_Wait = 0;
        return;
      }
      // Looked up again on each frame, not kept, because a cat can leave the board between two
      // frames.
      CombatCatInstance* cat = logical->m_CatController->FindByListIndex(m_Taps[m_Next]);
      if (m_Asked) {
        // A named tap has arrived once its cat moves off or is gone.
        if (cat == nullptr || cat->GetMoveState() == CombatCatMoveEnum::Move || cat->GetMatchState() == CombatCatMatchEnum::Match) {
          m_Asked = false;
          ++m_Level.taps;
          ++m_Next;
          // On the 241st frame without a reaction the flag is cleared, and the next Update names
          // the same tap again because m_Next has not moved.
          m_Wait = 0;
        } else if (++m_Wait > 240) {
          m_Asked = false;  // name it again
        }
        return;
      }
      if (cat == nullptr) {  // already gone (a solver's tap on a cat that left)
        // Moves on without adding to the tap count, since nothing was tapped.
        ++m_Next;
        return;
      }
      // A player waits for a sliding cat to stop before tapping it again.
      if (cat->GetMoveState() == CombatCatMoveEnum::Move || cat->GetMatchState() == CombatCatMatchEnum::Match) return;
      auto* item = dynamic_cast<CombatCatItem*>(cat->m_CatItem.Get());
      if (item == nullptr) return EndLevel(false, "a cat has no view");
      if (m_ExternalTaps) {
        // The centre is turned into window pixels, and adding 0.5 before the cut rounds it: 100.6
        // is printed as 101.
        const engine::Vec2 pixel = engine::Screen::WorldToPixel(engine::ScriptedInput::GetCenter(*item->m_BtnClick->GetGameObject()));
        std::printf("tap %d %d\n", static_cast<int>(pixel.x + 0.5f), static_cast<int>(pixel.y + 0.5f));
        // Output to a pipe is normally held in a buffer, so without the flush the driver might not
        // see the tap while the bot waits for it.
        std::fflush(stdout);
        m_Asked = true;
        m_Wait = 0;
        return;
      }
      engine::ScriptedInput::TapOn(item->m_BtnClick->GetGameObject());
      ++m_Level.taps;
      ++m_Next;
      m_Wait = 0;
      return;
    }
    case Stage::WaitDialog:
      if (SuccessDialog() != nullptr && logical->m_GameStateEnum == CombatGameStateEnum::GameOver) {
        // One field holds two counts: below 0x10000 the frames without a dialog, above it the
        // frames since one opened. The first stays under 2402, so they cannot meet. The screenshot
        // is requested on frame 70 of the dialog, and the level ends on frame 73, which leaves
        // frames in between before the dialog is tapped closed.
        if (m_Wait < 0x10000) m_Wait = 0x10000;  // counts the frames since the dialog opened
        if (++m_Wait - 0x10000 == 70) {          // the continue hint is up after 0.5 s
          char name[64];
          std::snprintf(name, sizeof name, "level_%02d_success.png", m_Current);
          Shot(name);
        } else if (m_Wait - 0x10000 > 72) {
          EndLevel(true, {});
        }
      } else if (++m_Wait > 60 * 40) {
        EndLevel(false, "no success dialog after the last tap");
      }
      return;
    case Stage::CloseDialog: {
      Framework::UIBase* dialog = SuccessDialog();
      // Taps during the dialog's close animation would land on it: wait until it is gone.
      if (dialog == nullptr && m_Closing) return;
      // Kept so that, once the manager no longer reports the dialog, its object can still be
      // watched until it goes.
      if (dialog != nullptr) m_Closing = dialog->GetGameObject();
      if (dialog == nullptr) {  // closed: the next level starts
        m_Stage = Stage::WaitLevel;
        m_Wait = 0;
        // Gives the next level a full start limit, counted from the moment the dialog is gone.
        m_Frames = 0;
        m_FrameMs.clear();
        return;
      }
      // Taps on frames 1, 11, 21 and so on, so a tap that had no effect is repeated without one
      // landing on every frame.
      if (++m_Wait % 10 == 1)
        if (engine::GameObject* close = dialog->GetGameObject()->Find("BtnClose")) engine::ScriptedInput::TapOn(close);
      return;
    }
    case Stage::Done: return;
  }
}

}  // namespace meowt
