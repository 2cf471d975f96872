#pragma once

#include <functional>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Label.h"

namespace meowt {

// A reward burst: coins spring from a start point, spread out and fly along curved, tumbling
// paths to an end point while a "+N" label rises and fades at the start; half a second after
// the last coin lands the completion action runs. Tuning values are fields a layout may set;
// distances are in UI units (the scatter values count in hundreds of them).
class GoldCoinEffect : public engine::Component {
public:
  // Starts the effect; `_coinCount` is only the number shown in the label.
  void PlayEffect(int _coinCount, std::function<void()> completeAction);
  // Destroys every live coin and stops the flights and the end wait.
  void DestroyAll();
  // Coins in flight.
  int GetLiveCoinCount() const { return static_cast<int>(m_ObjLists.size()); }

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "GoldCoinEffect"; }

  engine::Ref<engine::GameObject> coinPrefab;
  engine::Ref<engine::GameObject> startPointA;
  engine::Ref<engine::GameObject> endPointC;
  engine::Ref<engine::GameObject> m_TargetPointC;
  engine::Ref<engine::Label> m_LabelCoinCount;
  int coinCount = 10;
  float dispersionStrength = 1;
  float startPointDispersion = 0.3f;
  float pathDispersion = 0.7f;
  bool pathDispersionAppliesToWholePath = true;
  bool useFixedSeed = false;
  int fixedSeed = 42;
  float minTotalDuration = 1.2f;
  float maxTotalDuration = 1.8f;
  float minDelay = 0;
  float maxDelay = 0.3f;
  float minDistanceBetweenCoins = 0.3f;
  int maxPlacementAttempts = 100;
  // Full turns about x and y over the flight (drawn as a flip of the coin's width).
  engine::Vec2 rotationLoops{2, 2};
  // Coin scale at the start, middle and end of the flight.
  std::vector<float> scaleCurve{0.6f, 1.1f, 0.7f};
  // UI units per scatter unit.
  float m_UnitScale = 100;

protected:
  void Update() override;

private:
  struct Flight {
    engine::Ref<engine::GameObject> coin;
    engine::Vec2 start, a, b, end, offset;
    float delay = 0, duration = 1, elapsed = 0;
  };
  engine::Vec2 CalculateDispersedPosition(engine::Vec2 basePosition, float dispersionProportion);
  bool IsPositionValid(engine::Vec2 position) const;
  engine::Vec2 RandomInCircle();
  float Random(float min, float max);
  float Scale(float t) const;
  engine::Vec2 LocalOf(const engine::GameObject* object) const;

  // Seeded once per run so that headless runs and tests repeat exactly.
  std::mt19937 m_Random{0x5EEDu};
  std::vector<engine::Vec2> usedPositions;
  std::vector<Flight> m_Flights;
  std::vector<engine::Ref<engine::GameObject>> m_ObjLists;
  std::function<void()> m_CompleteAction;
  int m_CurCoinCount = 0;
  int m_showCoinCount = 0;
  float m_EndWait = -1;
  engine::SequenceHandle m_CoinsSequence;
};

}  // namespace meowt
