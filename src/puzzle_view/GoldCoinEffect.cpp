/*
 * Plans a burst of coins in one go and then moves them frame by frame to a target. PlayEffect
 * clears the previous burst, draws each coin's delay, duration and curve points into a Flight, and
 * starts the label's tween. Update advances the flights, removes landed coins and, when coinCount
 * have landed, lets m_EndWait run out before calling the completion action. Planning works in this
 * object's local space, and its random draws share m_Random, so their order decides what a fixed
 * seed reproduces.
 */
#include "puzzle_view/GoldCoinEffect.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/assets/FieldBinder.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace meowt {
namespace {

constexpr float kDegreesPerTurn = 360.0f;
constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;

// Binds a curve's key list; an odd-length list (a broken layout) keeps the default.
void BindCurve(engine::FieldBinder& b, const char* name, CoinCurve& curve) {
  std::vector<float> keys = curve.keys;
  b.Field(name, keys);
  if (keys.size() % 2 == 0) {
    curve.keys = std::move(keys);
  } else {
    engine::Log::Error(std::string("GoldCoinEffect: ") + name + " needs (time, value) pairs; the default is kept");
  }
}

// Binds a Vec3 written as [x, y, z].
void BindVec3(engine::FieldBinder& b, const char* name, engine::Vec3& value) {
  std::vector<float> xyz{value.x, value.y, value.z};
  b.Field(name, xyz);
  if (xyz.size() == 3) value = {xyz[0], xyz[1], xyz[2]};
}

}  // namespace

float CoinCurve::Evaluate(float t) const {
  const std::size_t n = keys.size() / 2;
  if (n == 0) return 0;
  if (t <= keys[0] || n == 1) return keys[1];
  for (std::size_t i = 1; i < n; ++i) {
    const float t1 = keys[2 * i];
    // Keys must be in ascending time order: the first key at or after t closes the segment.
    if (t > t1) continue;
    const float t0 = keys[2 * i - 2], v0 = keys[2 * i - 1], v1 = keys[2 * i + 1];
    const float f = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
    // Eases between the two keys: for (0, 0.6) and (0.5, 1.1), t = 0.125 gives f = 0.25, a weight
    // of 0.156 and a value of 0.678.
    return v0 + (v1 - v0) * f * f * (3 - 2 * f);
  }
  return keys[2 * n - 1];
}

engine::Vec2 CoinPathController::CalculatePathOffset(float progress, float coinRotationZ, engine::Vec2) const {
  const float c = std::cos(coinRotationZ * kRadiansPerDegree), s = std::sin(coinRotationZ * kRadiansPerDegree);
  // At 90 degrees right is about (0, 1) and up about (-1, 0), so a positive offset along up moves
  // the coin to smaller x.
  const engine::Vec2 right{c, s}, up{-s, c};
  return (right * affectedAxes.x + up * affectedAxes.y) * (offsetCurve.Evaluate(progress) * offsetStrength);
}

GoldCoinEffect::GoldCoinEffect() : m_Random(std::random_device{}()) {}

void GoldCoinEffect::BindFields(engine::FieldBinder& b) {
  b.Field("coinPrefab", coinPrefab);
  b.Field("startPointA", startPointA);
  b.Field("endPointC", endPointC);
  b.Field("m_TargetPointC", m_TargetPointC);
  b.Field("m_LabelCoinCount", m_LabelCoinCount);
  b.Field("coinCount", coinCount);
  b.Field("zOffset", zOffset);
  b.Field("dispersionStrength", dispersionStrength);
  b.Field("startPointDispersion", startPointDispersion);
  b.Field("pathDispersion", pathDispersion);
  BindCurve(b, "dispersionCurve", dispersionCurve);
  b.Field("pathDispersionAppliesToWholePath", pathDispersionAppliesToWholePath);
  b.Field("useFixedSeed", useFixedSeed);
  b.Field("fixedSeed", fixedSeed);
  b.Field("regenerateOnPlay", regenerateOnPlay);
  b.Field("minTotalDuration", minTotalDuration);
  b.Field("maxTotalDuration", maxTotalDuration);
  BindCurve(b, "scaleCurve", scaleCurve);
  BindCurve(b, "speedCurve", speedCurve);
  BindCurve(b, "rotationSpeedCurve", rotationSpeedCurve);
  BindCurve(b, "offsetCurve", pathController.offsetCurve);
  b.Field("affectedAxes", pathController.affectedAxes);
  b.Field("offsetStrength", pathController.offsetStrength);
  BindVec3(b, "rotationLoops", rotationLoops);
  b.Field("minDelay", minDelay);
  b.Field("maxDelay", maxDelay);
  b.Field("minDistanceBetweenCoins", minDistanceBetweenCoins);
  b.Field("maxPlacementAttempts", maxPlacementAttempts);
  b.Field("m_UnitScale", m_UnitScale);
}

float GoldCoinEffect::Random(float min, float max) {
  // An equal or reversed range gives min without using a draw, which also keeps the distribution's
  // requirement min <= max.
  if (!(max > min)) return min;
  return std::uniform_real_distribution<float>(min, max)(m_Random);
}

engine::Vec3 GoldCoinEffect::RandomInSphere() {
  // Draws points in the surrounding cube until one falls inside the unit sphere, which spreads
  // them evenly through its volume; about half the tries succeed, so the number of draws varies.
  for (;;) {
    const engine::Vec3 p{Random(-1, 1), Random(-1, 1), Random(-1, 1)};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
  }
}

void GoldCoinEffect::ReseedFromClock() {
  const std::int64_t ms =
      m_MillisecondClock
          ? m_MillisecondClock()
          : std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  m_Random.seed(static_cast<std::uint32_t>(ms));
}

void GoldCoinEffect::InitializeFixedSeeds() {
  m_Random.seed(static_cast<std::uint32_t>(fixedSeed));
  std::uniform_int_distribution<std::uint32_t> whole(0, std::numeric_limits<std::uint32_t>::max());
  coinSeeds.clear();
  for (int i = 0; i < coinCount; ++i) coinSeeds.push_back(whole(m_Random));
  ReseedFromClock();
  isSeedInitialized = true;
}

bool GoldCoinEffect::IsPositionValid(engine::Vec3 position) const {
  if (minDistanceBetweenCoins <= 0) return true;
  const float min = minDistanceBetweenCoins * m_UnitScale;
  return std::none_of(usedPositions.begin(), usedPositions.end(), [&](engine::Vec3 p) {
    const engine::Vec3 d = p - position;
    // Compares squares to avoid a root: with the defaults the limit is 30, so a point 20 across
    // and 10 up (500 < 900) is too close.
    return d.x * d.x + d.y * d.y + d.z * d.z < min * min;
  });
}

engine::Vec3 GoldCoinEffect::CalculateDispersedPosition(engine::Vec3 basePosition, float dispersionProportion) {
  const float strength = dispersionStrength * dispersionProportion * dispersionCurve.Evaluate(0) * m_UnitScale;
  engine::Vec3 candidate = basePosition;
  // At least one try is made; when none is far enough from the used positions, the last is kept,
  // so a crowded burst still gets its coins.
  for (int attempt = 0; attempt < std::max(1, maxPlacementAttempts); ++attempt) {
    candidate = basePosition + RandomInSphere() * strength;
    if (IsPositionValid(candidate)) break;
  }
  // Start and middle points share this list, so a middle point also keeps its distance from the
  // starts.
  usedPositions.push_back(candidate);
  return candidate;
}

engine::Vec3 GoldCoinEffect::CalculateCubicBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3) {
  const float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

engine::Vec2 GoldCoinEffect::LocalOf(const engine::GameObject* object) const {
  return GetGameObject()->GetRect().WorldToLocal(object->GetRect().GetPosition());
}

void GoldCoinEffect::Place(engine::GameObject* coin, engine::Vec3 position) const {
  coin->GetRect().SetLocalPosition({position.x, position.y});
  coin->GetRect().SetLocalZ(position.z);
}

void GoldCoinEffect::PlayEffect(int _coinCount, std::function<void()> completeAction) {
  // Replaces the action of a burst still under way, which is then dropped.
  m_CompleteAction = std::move(completeAction);
  m_CurCoinCount = 0;
  m_showCoinCount = _coinCount;
  if (!startPointA || !endPointC || !coinPrefab) {
    engine::Log::Error("startPointA or endPointC is not assigned!");
    return;
  }
  // Must precede the planning: it empties m_Flights, so old coins cannot count as landings of this
  // burst, and it cancels a running end wait.
  DestroyAll();
  usedPositions.clear();
  if (useFixedSeed && (regenerateOnPlay || !isSeedInitialized || coinSeeds.size() < static_cast<std::size_t>(coinCount)))
    InitializeFixedSeeds();
  const engine::Vec3 origin(LocalOf(startPointA.Get()), zOffset);
  m_TargetPos = engine::Vec3(LocalOf(m_TargetPointC ? m_TargetPointC.Get() : endPointC.Get()), zOffset);
  for (int i = 0; i < coinCount; ++i) {
    // Seeding per coin keeps the retries of one coin from shifting the draws of the next.
    if (useFixedSeed) m_Random.seed(coinSeeds[static_cast<std::size_t>(i)]);
    Flight f;
    f.delay = Random(minDelay, maxDelay);
    f.duration = std::max(1e-3f, Random(minTotalDuration, maxTotalDuration));
    engine::GameObject* coin = engine::Prefab::Clone(coinPrefab.Get(), GetGameObject());
    if (coin == nullptr) continue;
    f.start = CalculateDispersedPosition(origin, startPointDispersion);
    Place(coin, f.start);
    coin->GetRect().SetLocalRotationZ(0);
    const float scale = scaleCurve.Evaluate(0);
    coin->GetRect().SetLocalScale({scale, scale, scale});
    coin->SetActive(true);
    f.mid = CalculateDispersedPosition(f.start, pathDispersion);
    f.offset = RandomInSphere() * m_UnitScale;
    f.end = m_TargetPos;
    // Control points of the flight: with m_UnitScale 100, start (0, 0), mid (40, 20) and end (400,
    // 300), a is (20, 60) and b is (148, 104). The path is pulled towards mid without having to
    // pass through it.
    f.a = f.start + (f.mid - f.start) * 0.5f + engine::Vec3(0, 0.5f * m_UnitScale, 0);
    f.b = f.mid + (f.end - f.mid) * 0.3f;
    f.coin = coin;
    m_Flights.push_back(f);
    m_ObjLists.emplace_back(coin);
  }
  if (engine::Label* label = m_LabelCoinCount.Get()) {
    engine::GameObject* go = label->GetGameObject();
    label->SetText("+" + std::to_string(_coinCount));
    go->GetRect().SetLocalPosition({origin.x, origin.y});
    go->GetRect().SetLocalZ(-600);
    go->GetRect().SetLocalScale({0, 0, 1});
    label->SetColor(engine::Color{1, 1, 1, 0});
    go->SetActive(true);
    m_CoinsSequence.Kill();
    m_CoinsSequence = engine::Tween::Sequence();
    // After the 0.2 s delay the label grows and fades in over 0.4 s, rises for 1.3 s, and fades
    // out from 1.1 s to 1.4 s. The rise is measured from the position set above.
    m_CoinsSequence.Append(engine::Tween::ScaleTo(go, 1.0f, 0.4f))
        .Join(engine::Tween::FadeTo(label, 1.0f, 0.4f))
        .Join(engine::Tween::AnchorPosYTo(go, go->GetRect().GetAnchoredPosition().y + 2.5f * m_UnitScale, 1.3f)
                  .SetEase(engine::Ease::InCubic))
        .Insert(1.1f, engine::Tween::FadeTo(label, 0.0f, 0.3f))
        .SetDelay(0.2f)
        .SetLink(go);
  }
  if (useFixedSeed) ReseedFromClock();
}

void GoldCoinEffect::DestroyAll() {
  for (auto& coin : m_ObjLists)
    if (engine::GameObject* go = coin.Get()) engine::GameObject::Destroy(go);
  m_ObjLists.clear();
  m_Flights.clear();
  // A negative wait means idle, so a burst stopped here does not run its completion action.
  m_EndWait = -1;
}

void GoldCoinEffect::Update() {
  const float dt = engine::Time::DeltaTime();
  for (auto it = m_Flights.begin(); it != m_Flights.end();) {
    Flight& f = *it;
    engine::GameObject* coin = f.coin.Get();
    if (coin == nullptr) {
      it = m_Flights.erase(it);
      continue;
    }
    if (f.delay > 0) {
      f.delay -= dt;
      ++it;
      continue;
    }
    if (f.elapsed < f.duration) {
      const float t = f.elapsed / f.duration;
      // Position follows s while scale, turns and scatter follow t; the clamp stops a speed curve
      // that overshoots 0..1 from carrying the coin beyond the Bézier's ends.
      const float s = std::clamp(speedCurve.Evaluate(t), 0.0f, 1.0f);
      engine::Vec3 p = CalculateCubicBezierPoint(s, f.start, f.a, f.b, f.end);
      if (pathDispersionAppliesToWholePath) p = p + f.offset * (pathDispersion * dispersionStrength * dispersionCurve.Evaluate(t));
      const engine::Vec3 toEnd = f.end - p;
      const engine::Vec2 side = pathController.CalculatePathOffset(t, coin->GetRect().GetLocalRotationZ(), {toEnd.x, toEnd.y});
      p = p + engine::Vec3(side * m_UnitScale, 0);
      Place(coin, p);
      // The turns made so far; those about x and y fold the flat coin through its edge.
      const float turned = t * rotationSpeedCurve.Evaluate(t) * kDegreesPerTurn * kRadiansPerDegree;
      const float scale = scaleCurve.Evaluate(t);
      // With two loops about y and a rotation factor of 1, t = 0.125 is a quarter turn and gives
      // width 0; t = 0.25 is half a turn and gives the mirrored full width.
      coin->GetRect().SetLocalScale({scale * std::cos(rotationLoops.y * turned), scale * std::cos(rotationLoops.x * turned), scale});
      coin->GetRect().SetLocalRotationZ(rotationLoops.z * turned / kRadiansPerDegree);
      // Advanced after placing, so the first frame shows t = 0; reaching duration goes on to the
      // landing in the same frame.
      f.elapsed += dt;
      if (f.elapsed < f.duration) {
        ++it;
        continue;
      }
    }
    // Landed: at the end point exactly, then gone.
    Place(coin, f.end);
    engine::GameObject::Destroy(coin);
    // Sweeps references already dead as well, so it works whether or not Destroy clears this one
    // at once.
    std::erase_if(m_ObjLists, [coin](const auto& r) { return r.Get() == coin || !r; });
    it = m_Flights.erase(it);
    if (++m_CurCoinCount >= coinCount) m_EndWait = 0.5f;
  }
  if (m_EndWait >= 0) {
    m_EndWait -= dt;
    if (m_EndWait < 0) {
      m_CoinsSequence.Kill();
      if (engine::Label* label = m_LabelCoinCount.Get()) label->GetGameObject()->SetActive(false);
      if (m_CompleteAction) {
        // The action is moved out before the call so that it may start a new burst with its own
        // action, which clearing afterwards would wipe.
        auto action = std::move(m_CompleteAction);
        m_CompleteAction = nullptr;
        action();
      }
    }
  }
}

}  // namespace meowt
