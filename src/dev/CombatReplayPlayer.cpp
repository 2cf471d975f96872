/*
 * Drives a level from a JSON script and prints the resulting state after each action, as a small
 * state machine stepped once per frame by Update. Load must succeed before StartLevel, which
 * prepares the saved data and begins the level; until then Update does nothing. Update hands the
 * current action to RunAction, waits until its time is used up or IsQuiet reports a still board,
 * then calls Report and moves on. m_Running separates waiting from starting, and m_Next is the
 * index of the action in hand. Input goes through ScriptedInput, so the real buttons respond.
 */
#include "dev/CombatReplayPlayer.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/App.h"
#include "engine/tween/Tween.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "home/GuideDataModule.h"
#include "puzzle/CombatBlockInstance.h"
#include "puzzle/CombatCatInstance.h"
#include "puzzle/CombatDataModule.h"
#include "puzzle/CombatManager.h"
#include "puzzle/core/CombatTool.h"
#include "puzzle_view/CombatCatItem.h"
#include "puzzle_view/CombatPropItem.h"
#include "puzzle_view/CombatUI.h"

namespace meowt {
namespace {

using Table::PropTypeEnum;

constexpr double kQuietLimit = 120;  // game seconds an action may run before it is cut off

// These names are both the keys of the replay's "props" object and the values of its "prop"
// actions, and they appear in the printed state, so changing one breaks existing replays.
const char* PropName(PropTypeEnum type) {
  switch (type) {
    case PropTypeEnum::Clear: return "Clear";
    case PropTypeEnum::Shuffle: return "Shuffle";
    case PropTypeEnum::Grab: return "Grab";
    case PropTypeEnum::Flip: return "Flip";
    default: return "None";
  }
}

// Inverts PropName by trying the four real props. "None" is not among them, so it gives no value,
// just like an unknown name.
std::optional<PropTypeEnum> PropByName(const std::string& name) {
  for (PropTypeEnum t : {PropTypeEnum::Clear, PropTypeEnum::Shuffle, PropTypeEnum::Grab, PropTypeEnum::Flip})
    if (name == PropName(t)) return t;
  return std::nullopt;
}

}  // namespace

bool CombatReplayPlayer::Load(const nlohmann::json& replay, std::string* error) {
  auto fail = [error](const char* why) {
    if (error != nullptr) *error = why;
    return false;
  };
  if (!replay.is_object()) return fail("the replay is not a JSON object");
  if (!replay.contains("level") || !replay["level"].is_string()) return fail("\"level\" must be the level text");
  // The parsed level is dropped here; this call only proves that the text can be read, and
  // StartLevel parses it again.
  if (!CombatTool::Deserialize(replay["level"].get<std::string>())) return fail("\"level\" is not a level text");
  if (replay.contains("seed") && !replay["seed"].is_number_integer()) return fail("\"seed\" must be an integer");
  if (replay.contains("actions") && !replay["actions"].is_array()) return fail("\"actions\" must be an array");
  // Stored only after all checks pass, so a failed Load leaves the earlier replay in place.
  m_Replay = replay;
  return true;
}

void CombatReplayPlayer::StartLevel() {
  const bool guide = m_Replay.value("guideComplete", true);
  GuideDataModule::SetGuideComplete(guide);
  if (m_Replay.contains("props") && m_Replay["props"].is_object()) {
    const nlohmann::json& props = m_Replay["props"];
    for (auto it = props.begin(); it != props.end(); ++it) {
      const auto type = PropByName(it.key());
      if (!type || !it->is_number_integer()) continue;
      // The replay gives a target count but AddProp takes a change, so the difference is passed:
      // with 3 held, a target of 5 passes 2 and a target of 1 passes -2.
      CombatDataModule::AddProp(*type, it->get<int>() - CombatDataModule::GetPropCountByType(*type));
    }
  }
  CombatManager& manager = CombatManager::Instance();
  if (manager.GetLogical() == nullptr) manager.Init();
  CombatLogicalController* logical = manager.GetLogical();
  // The seed and the level must be in place before the enter or restart call below, which begins
  // the level. A replay without a seed uses 0.
  logical->m_NextSeed = m_Replay.value("seed", std::int64_t{0});
  logical->m_NextLevel = CombatTool::Deserialize(m_Replay["level"].get<std::string>());
  // Without a combat screen the game has to be entered; with one already there, a restart is
  // enough.
  if (!manager.m_CombatUI) {
    manager.OnEnterGame();
  } else {
    manager.OnRestartGame();
  }
  m_Started = true;
}

// Checks everything an action can set going here: cats moving or matching, a cat's rotation tween,
// guide blocks fading and items in flight. One of them is enough to keep the action running, so a
// new kind of animation must be added here or its action is reported too early.
bool CombatReplayPlayer::IsQuiet() const {
  CombatLogicalController* logical = CombatManager::Instance().GetLogical();
  if (logical == nullptr) return true;
  for (const auto& cat : logical->m_CatController->GetCats()) {
    if (cat->GetMoveState() == CombatCatMoveEnum::Move || cat->GetMatchState() == CombatCatMatchEnum::Match) return false;
    if (auto* item = dynamic_cast<CombatCatItem*>(cat->m_CatItem.Get()))
      if (item->m_CtnCatRotation && engine::Tween::IsTweening(item->m_CtnCatRotation.Get())) return false;
  }
  for (const auto& block : logical->m_GuideController->m_GuideBlockInsLists)
    if (block->m_IsFading) return false;
  if (auto* ui = dynamic_cast<CombatUI*>(logical->GetCombatUI()))
    if (ui->GetFlyingCount() > 0) return false;
  return true;
}

void CombatReplayPlayer::Press(const engine::GameObject* button) {
  // Down now, up on the next frame, as a finger does.
  m_ReleaseAt = engine::ScriptedInput::GetCenter(*button);
  engine::ScriptedInput::PressAt(*m_ReleaseAt);
}

void CombatReplayPlayer::RunAction(const nlohmann::json& action) {
  CombatLogicalController* logical = CombatManager::Instance().GetLogical();
  auto* ui = logical != nullptr ? dynamic_cast<CombatUI*>(logical->GetCombatUI()) : nullptr;
  // -1 means "run until quiet". With "advance" the action is cut after that many game seconds,
  // even if animations are still running.
  m_RunFor = action.contains("advance") && action["advance"].is_number() ? action["advance"].get<double>() : -1;
  if (action.contains("tap") && action["tap"].is_number_integer() && logical != nullptr) {
    if (CombatCatInstance* cat = logical->m_CatController->FindByListIndex(action["tap"].get<int>()))
      if (auto* item = dynamic_cast<CombatCatItem*>(cat->m_CatItem.Get())) engine::ScriptedInput::TapOn(item->m_BtnClick->GetGameObject());
  } else if (action.contains("prop") && action["prop"].is_string() && ui != nullptr) {
    // Only a button on screen can be pressed: in a tap mode the prop bar is hidden, and a press
    // at its place would land on whatever is drawn there.
    m_NotPressed = true;
    if (const auto type = PropByName(action["prop"].get<std::string>()))
      if (CombatPropItem* item = ui->GetPropItem(*type))
        if (item->m_BtnClick && item->m_BtnClick->GetGameObject()->IsActiveInHierarchy()) {
          Press(item->m_BtnClick->GetGameObject());
          m_NotPressed = false;
        }
  } else if (action.contains("cancel") && ui != nullptr) {
    if (ui->m_BtnCancel && ui->m_BtnCancel->GetGameObject()->IsActiveInHierarchy()) Press(ui->m_BtnCancel->GetGameObject());
  } else if (action.contains("wait") && action["wait"].is_number()) {
    m_RunFor = action["wait"].get<double>();
  }
  // Reached whether or not something was pressed: an unknown action or a missing cat index still
  // runs, goes quiet and gets its line, so lines and actions stay paired.
  m_Running = true;
  m_Frames = 0;
}

nlohmann::json CombatReplayPlayer::DescribeState() {
  nlohmann::json state = nlohmann::json::object();
  CombatLogicalController* logical = CombatManager::Instance().GetLogical();
  nlohmann::json cats = nlohmann::json::array();
  bool dieTip = false;
  if (logical != nullptr) {
    for (const auto& cat : logical->m_CatController->GetCats()) {
      const RectInt& b = cat->GetBounds();
      cats.push_back({{"i", cat->m_ListIndex},
                      {"x", b.x},
                      {"y", b.y},
                      {"w", b.width},
                      {"h", b.height},
                      {"dir", cat->GetDir()},
                      {"match", static_cast<int>(cat->GetMatchState())},
                      {"block", static_cast<int>(cat->GetBlockState())}});
    }
    if (auto* ui = dynamic_cast<CombatUI*>(logical->GetCombatUI()))
      dieTip = ui->m_LabelDie && ui->m_LabelDie->GetGameObject()->IsActiveSelf();
  }
  state["cats"] = cats;
  state["dieTip"] = dieTip;
  // Indexed by the enum's number, so the order must match CombatGameStateEnum and a new state
  // needs an entry here.
  const char* names[] = {"None", "Pause", "GameOver"};
  state["state"] = logical != nullptr ? names[static_cast<int>(logical->m_GameStateEnum)] : "None";
  state["propType"] = logical != nullptr ? PropName(logical->m_PropController->m_PropType) : "None";
  nlohmann::json props = nlohmann::json::object();
  for (PropTypeEnum t : {PropTypeEnum::Clear, PropTypeEnum::Shuffle, PropTypeEnum::Grab, PropTypeEnum::Flip})
    props[PropName(t)] = CombatDataModule::GetPropCountByType(t);
  state["props"] = props;
  state["schedule"] = logical != nullptr ? logical->m_StatisticsController->m_Schedule : 0.0f;
  state["combo"] = logical != nullptr ? logical->m_StatisticsController->m_ComboCount : 0;
  return state;
}

void CombatReplayPlayer::Report() {
  nlohmann::json line = nlohmann::json::object();
  line["action"] = m_Replay["actions"][m_Next];
  if (m_NotPressed) line["pressed"] = false;
  // Cleared after use, so the mark does not carry over to the next action's line.
  m_NotPressed = false;
  const nlohmann::json state = DescribeState();
  for (auto it = state.begin(); it != state.end(); ++it) line[it.key()] = *it;
  m_Lines.push_back(line.dump());
  std::printf("%s\n", m_Lines.back().c_str());
  // Flushed line by line, so a program reading the output through a pipe sees each result at once.
  std::fflush(stdout);
}

void CombatReplayPlayer::Update() {
  if (!m_Started || m_Done) return;
  // The screen lays its prop bar out during its first frames: actions start after them.
  if (m_SettleFrames > 0) {
    --m_SettleFrames;
    return;
  }
  // Static because `actions` is a reference and needs an object that outlives this statement. A
  // replay without actions is done as soon as the settle frames are over.
  static const nlohmann::json none = nlohmann::json::array();
  const nlohmann::json& actions = m_Replay.contains("actions") ? m_Replay["actions"] : none;
  if (m_Running) {
    // The press queued by the action is routed at the start of the next frame, which is the
    // first frame whose time counts.
    ++m_Frames;
    if (m_ReleaseAt) {
      engine::ScriptedInput::ReleaseAt(*m_ReleaseAt);
      m_ReleaseAt.reset();
    }
    bool finished;
    if (m_RunFor >= 0) {
      // Counts down game time: an advance of 0.5 at 1/60 second per frame takes 30 frames. The
      // small tolerance below keeps a rounding remainder from costing one frame more.
      m_RunFor -= engine::Time::DeltaTime();
      finished = m_RunFor <= 1e-6;
    } else {
      // The first frame only routes the press and sends its release, so the board may still look
      // still; a second frame lets the effects begin. The limit is counted in frames, 120 * 60 =
      // 7200, and ends an action that never settles.
      finished = m_Frames >= 2 && (IsQuiet() || m_Frames > kQuietLimit * 60);
    }
    if (!finished) return;
    // A press on an empty prop opens the advert offer; the replay closes it and reports once
    // it has gone (while it closes it still covers the screen).
    if (Framework::UIManager* manager = Framework::UIManager::Instance())
      if (Framework::UIBase* offer = manager->GetUI(Framework::UIPath::CombatAdPropDialog)) {
        m_ClosingOffer = offer->GetGameObject();
        manager->CloseUI(offer);
      }
    // The reference turns empty once the dialog object is destroyed, and only then does the report
    // go out.
    if (m_ClosingOffer) return;
    // Report reads the action at m_Next, so it has to come before the index moves on.
    Report();
    m_Running = false;
    ++m_Next;
  }
  if (m_Next >= actions.size()) {
    m_Done = true;
    if (m_QuitWhenDone)
      if (engine::App* app = engine::App::Current()) app->RequestQuit();
    return;
  }
  // Also reached in the frame that reported the previous action, so no idle frame lies between two
  // actions.
  RunAction(actions[m_Next]);
}

}  // namespace meowt
