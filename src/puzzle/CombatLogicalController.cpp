#include "puzzle/CombatLogicalController.h"

#include <string>

#include "framework/log/LogManager.h"
#include "framework/util/RandomUtils.h"
#include "framework/util/TimeUtil.h"
#include "puzzle/ICombatHost.h"
#include "puzzle/ICombatScreen.h"

namespace meowt {

namespace {

// The host of a level played without the game around it: nothing to leave to, no tutorial.
class HostlessLevel final : public ICombatHost {
public:
  bool IsGuideComplete() const override { return true; }
  bool IsGameScene() const override { return true; }
  void OnLevelWon(int, int, int) override {}
  void LeaveLevel() override {}
  void AdvanceGuide() override {}
};

}  // namespace

CombatLogicalController::CombatLogicalController(ICombatHost* host)
    : m_DataController(std::make_unique<CombatDataController>(this)),
      m_PropController(std::make_unique<CombatPropController>(this)),
      m_CatController(std::make_unique<CombatCatController>(this)),
      m_GridController(std::make_unique<CombatGridController>(this)),
      m_StatisticsController(std::make_unique<CombatStatisticsController>(this, 1.0f)),
      m_GuideController(std::make_unique<CombatGuideController>(this)),
      m_Host(host) {}

void CombatLogicalController::OnInit() {
  m_DataController->OnInit();
  m_PropController->OnInit();
  m_CatController->OnInit();
  m_GridController->OnInit();
  m_StatisticsController->OnInit();
  m_GuideController->OnInit();
}

void CombatLogicalController::OnEnter(ICombatScreen* combatUI) {
  m_CombatUI = combatUI;
  m_GameStateEnum = CombatGameStateEnum::None;
  m_Seed = m_NextSeed ? *m_NextSeed : Framework::TimeUtil::GetCurrentUTCTimestamp();
  m_NextSeed.reset();
  Framework::LogManager::Log("当前随机种子为:" + std::to_string(m_Seed));
  Framework::RandomUtils::SetRandomFactor(m_Seed, 10, 0);
  m_DataController->OnEnter();
  if (m_NextLevel) {
    m_DataController->m_CombatData = std::move(m_NextLevel);
    m_NextLevel.reset();
  }
  if (!m_DataController->m_CombatData) {
    // Nothing to play: the screen tells the player and offers the way out.
    if (ICombatScreen* ui = GetCombatUI()) ui->ShowLevelMissing();
    return;
  }
  m_CatController->OnEnter();
  if (m_CatController->IsEmpty()) {
    // A level whose every cat was refused (or that has none) can never be won: it is handled
    // as a missing level, and props stay out of reach.
    if (ICombatScreen* ui = GetCombatUI()) ui->ShowLevelMissing();
    return;
  }
  m_PropController->OnEnter();
  m_GridController->OnEnter();
  m_StatisticsController->OnEnter();
  m_GuideController->OnEnter();
}

void CombatLogicalController::OnUpdate() { m_StatisticsController->OnUpdate(); }

void CombatLogicalController::OnRecycle() {
  m_DataController->OnRecycle();
  m_PropController->OnRecycle();
  m_CatController->OnRecycle();
  m_GridController->OnRecycle();
  m_StatisticsController->OnRecycle();
  m_GuideController->OnRecycle();
}

void CombatLogicalController::OnDestroy() {
  m_DataController->OnDestroy();
  m_PropController->OnDestroy();
  m_CatController->OnDestroy();
  m_GridController->OnDestroy();
  m_StatisticsController->OnDestroy();
  m_GuideController->OnDestroy();
}

ICombatScreen* CombatLogicalController::GetCombatUI() const { return m_CombatUI.Get(); }

ICombatHost& CombatLogicalController::GetHost() const {
  static HostlessLevel hostless;
  return m_Host != nullptr ? *m_Host : hostless;
}

}  // namespace meowt
