#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Label.h"

namespace meowt {

// A curve over 0..1 given as keys (time, value) in a flat list [t0, v0, t1, v1, ...], as a
// layout writes it. Between two keys it eases in and out (flat tangents at every key); before
// the first and after the last key it holds their values; no keys read as 0.
struct CoinCurve {
  std::vector<float> keys;
  // The curve's value at `t`.
  float Evaluate(float t) const;
};

// The sideways offset of a coin's path: offsetCurve(progress) × offsetStrength along the
// coin's own right and up axes, weighted by affectedAxes (x: right, y: up).
struct CoinPathController {
  CoinCurve offsetCurve{{0, 0, 1, 1}};
  engine::Vec2 affectedAxes{0, 1};
  float offsetStrength = 1;
  // The offset at `progress` for a coin turned by `coinRotationZ` degrees (in scatter units);
  // `direction` (towards the end) does not enter.
  engine::Vec2 CalculatePathOffset(float progress, float coinRotationZ, engine::Vec2 direction) const;
};

// A reward burst: coins spring from a start point, spread out and fly along curved, tumbling
// paths to an end point while a "+N" label rises and fades at the start; half a second after
// the last coin lands the completion action runs. Every tuning value is a field a layout may
// set (curves as key lists, see CoinCurve). Distances are in scatter units of m_UnitScale UI
// units. The scatter is random per effect and per play; with useFixedSeed each coin draws from
// its own seed (made from fixedSeed), so plays repeat, and the generator is reseeded from the
// clock afterwards.
class GoldCoinEffect : public engine::Component {
public:
  // One coin's flight, as planned at the start.
  struct Flight {
    engine::Ref<engine::GameObject> coin;
    engine::Vec3 start, mid, a, b, end, offset;
    float delay = 0, duration = 1, elapsed = 0;
  };

  GoldCoinEffect();

  // Starts the effect; `_coinCount` is only the number shown in the label.
  void PlayEffect(int _coinCount, std::function<void()> completeAction);
  // Destroys every live coin and stops the flights and the end wait.
  void DestroyAll();
  // Seeds the generator with fixedSeed, draws coinCount seeds into coinSeeds, then reseeds
  // the generator from the clock's millisecond.
  void InitializeFixedSeeds();
  // The cubic Bézier point at `t` through p0..p3.
  static engine::Vec3 CalculateCubicBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3);
  // Coins in flight.
  int GetLiveCoinCount() const { return static_cast<int>(m_ObjLists.size()); }
  // The flights of the current play (those not yet landed).
  const std::vector<Flight>& GetFlights() const { return m_Flights; }
  // Replaces the clock whose millisecond reseeds the generator (tests); empty: the system clock.
  void SetMillisecondClock(std::function<std::int64_t()> clock) { m_MillisecondClock = std::move(clock); }

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "GoldCoinEffect"; }

  engine::Ref<engine::GameObject> coinPrefab;
  engine::Ref<engine::GameObject> startPointA;
  engine::Ref<engine::GameObject> endPointC;
  engine::Ref<engine::GameObject> m_TargetPointC;
  engine::Ref<engine::Label> m_LabelCoinCount;
  int coinCount = 10;
  float zOffset = -45;
  float dispersionStrength = 1;
  float startPointDispersion = 0.3f;
  float pathDispersion = 0.7f;
  CoinCurve dispersionCurve{{0, 1, 1, 0}};
  bool pathDispersionAppliesToWholePath = true;
  bool useFixedSeed = false;
  int fixedSeed = 42;
  bool regenerateOnPlay = true;
  float minTotalDuration = 1.2f;
  float maxTotalDuration = 1.8f;
  // Coin scale over the flight.
  CoinCurve scaleCurve{{0, 0.6f, 0.5f, 1.1f, 1, 0.7f}};
  // Progress along the curve over the flight's time.
  CoinCurve speedCurve{{0, 0, 1, 1}};
  // How much of the turns has been made, as a factor on the flight's progress.
  CoinCurve rotationSpeedCurve{{0, 1}};
  CoinPathController pathController;
  // Full turns about x, y and z over the flight; the turns about x and y show as the coin's
  // height and width passing through its edge (the drawing is flat).
  engine::Vec3 rotationLoops{2, 2, 0};
  float minDelay = 0;
  float maxDelay = 0.3f;
  float minDistanceBetweenCoins = 0.3f;
  int maxPlacementAttempts = 100;
  std::vector<engine::Vec3> usedPositions;
  std::vector<std::uint32_t> coinSeeds;
  bool isSeedInitialized = false;
  // UI units per scatter unit.
  float m_UnitScale = 100;

protected:
  void Update() override;

private:
  engine::Vec3 CalculateDispersedPosition(engine::Vec3 basePosition, float dispersionProportion);
  bool IsPositionValid(engine::Vec3 position) const;
  engine::Vec3 RandomInSphere();
  float Random(float min, float max);
  void ReseedFromClock();
  engine::Vec2 LocalOf(const engine::GameObject* object) const;
  void Place(engine::GameObject* coin, engine::Vec3 position) const;

  std::mt19937 m_Random;
  std::function<std::int64_t()> m_MillisecondClock;
  std::vector<Flight> m_Flights;
  std::vector<engine::Ref<engine::GameObject>> m_ObjLists;
  std::function<void()> m_CompleteAction;
  int m_CurCoinCount = 0;
  int m_showCoinCount = 0;
  engine::Vec3 m_TargetPos;
  float m_EndWait = -1;
  engine::SequenceHandle m_CoinsSequence;
};

}  // namespace meowt
