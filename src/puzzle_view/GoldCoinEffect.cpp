#include "puzzle_view/GoldCoinEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldBinder.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace meowt {
namespace {
float EaseInOut(float t) { return t * t * (3 - 2 * t); }
engine::Vec2 Bezier(float t, engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3) {
  const float u = 1 - t;
  const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}
}  // namespace

void GoldCoinEffect::BindFields(engine::FieldBinder& b) {
  b.Field("coinPrefab", coinPrefab);
  b.Field("startPointA", startPointA);
  b.Field("endPointC", endPointC);
  b.Field("m_TargetPointC", m_TargetPointC);
  b.Field("m_LabelCoinCount", m_LabelCoinCount);
  b.Field("coinCount", coinCount);
  b.Field("minTotalDuration", minTotalDuration);
  b.Field("maxTotalDuration", maxTotalDuration);
  b.Field("useFixedSeed", useFixedSeed);
  b.Field("fixedSeed", fixedSeed);
}

float GoldCoinEffect::Random(float min, float max) { return std::uniform_real_distribution<float>(min, max)(m_Random); }

engine::Vec2 GoldCoinEffect::RandomInCircle() {
  for (;;) {
    const engine::Vec2 p{Random(-1, 1), Random(-1, 1)};
    if (p.x * p.x + p.y * p.y <= 1) return p;
  }
}

bool GoldCoinEffect::IsPositionValid(engine::Vec2 position) const {
  if (minDistanceBetweenCoins <= 0) return true;
  const float min = minDistanceBetweenCoins * m_UnitScale;
  return std::none_of(usedPositions.begin(), usedPositions.end(), [&](engine::Vec2 p) {
    const float dx = p.x - position.x, dy = p.y - position.y;
    return dx * dx + dy * dy < min * min;
  });
}

engine::Vec2 GoldCoinEffect::CalculateDispersedPosition(engine::Vec2 basePosition, float dispersionProportion) {
  const float strength = dispersionStrength * dispersionProportion * m_UnitScale;  // the scatter curve is 1 at 0
  engine::Vec2 candidate = basePosition;
  for (int attempt = 0; attempt < std::max(1, maxPlacementAttempts); ++attempt) {
    const engine::Vec2 r = RandomInCircle();
    candidate = {basePosition.x + strength * r.x, basePosition.y + strength * r.y};
    if (IsPositionValid(candidate)) break;
  }
  usedPositions.push_back(candidate);
  return candidate;
}

float GoldCoinEffect::Scale(float t) const {
  if (scaleCurve.empty()) return 1;
  if (scaleCurve.size() == 1) return scaleCurve.front();
  const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(scaleCurve.size() - 1);
  const auto i = std::min(static_cast<std::size_t>(x), scaleCurve.size() - 2);
  const float f = x - static_cast<float>(i);
  return scaleCurve[i] + (scaleCurve[i + 1] - scaleCurve[i]) * f;
}

engine::Vec2 GoldCoinEffect::LocalOf(const engine::GameObject* object) const {
  return GetGameObject()->GetRect().WorldToLocal(object->GetRect().GetPosition());
}

void GoldCoinEffect::PlayEffect(int _coinCount, std::function<void()> completeAction) {
  m_CompleteAction = std::move(completeAction);
  m_CurCoinCount = 0;
  m_showCoinCount = _coinCount;
  if (!startPointA || !endPointC || !coinPrefab) {
    engine::Log::Error("startPointA or endPointC is not assigned!");
    return;
  }
  DestroyAll();
  usedPositions.clear();
  if (useFixedSeed) m_Random.seed(static_cast<std::uint32_t>(fixedSeed));
  const engine::Vec2 origin = LocalOf(startPointA.Get());
  const engine::Vec2 end = LocalOf(m_TargetPointC ? m_TargetPointC.Get() : endPointC.Get());
  for (int i = 0; i < coinCount; ++i) {
    Flight f;
    f.delay = Random(minDelay, maxDelay);
    f.duration = Random(minTotalDuration, maxTotalDuration);
    engine::GameObject* coin = engine::Prefab::Clone(coinPrefab.Get(), GetGameObject());
    if (coin == nullptr) continue;
    f.start = CalculateDispersedPosition(origin, startPointDispersion);
    coin->SetActive(true);
    coin->GetRect().SetLocalPosition(f.start);
    coin->GetRect().SetLocalRotationZ(0);
    coin->GetRect().SetLocalScale({Scale(0), Scale(0), 1});
    const engine::Vec2 mid = CalculateDispersedPosition(f.start, pathDispersion);
    const engine::Vec2 off = RandomInCircle();
    f.offset = {off.x * m_UnitScale, off.y * m_UnitScale};
    f.end = end;
    f.a = {f.start.x + (mid.x - f.start.x) * 0.5f, f.start.y + (mid.y - f.start.y) * 0.5f + 0.5f * m_UnitScale};
    f.b = {mid.x + (end.x - mid.x) * 0.3f, mid.y + (end.y - mid.y) * 0.3f};
    f.coin = coin;
    m_Flights.push_back(f);
    m_ObjLists.emplace_back(coin);
  }
  if (engine::Label* label = m_LabelCoinCount.Get()) {
    engine::GameObject* go = label->GetGameObject();
    label->SetText("+" + std::to_string(_coinCount));
    go->GetRect().SetLocalPosition(origin);
    go->GetRect().SetLocalScale({0, 0, 1});
    label->SetAlpha(0);
    go->SetActive(true);
    m_CoinsSequence.Kill();
    m_CoinsSequence = engine::Tween::Sequence();
    m_CoinsSequence.Append(engine::Tween::ScaleTo(go, 1.0f, 0.4f))
        .Join(engine::Tween::FadeTo(label, 1.0f, 0.4f))
        .Join(engine::Tween::AnchorPosYTo(go, go->GetRect().GetAnchoredPosition().y + 2.5f * m_UnitScale, 1.3f)
                  .SetEase(engine::Ease::InCubic))
        .Insert(1.1f, engine::Tween::FadeTo(label, 0.0f, 0.3f))
        .SetDelay(0.2f)
        .SetLink(go);
  }
}

void GoldCoinEffect::DestroyAll() {
  for (auto& coin : m_ObjLists)
    if (engine::GameObject* go = coin.Get()) engine::GameObject::Destroy(go);
  m_ObjLists.clear();
  m_Flights.clear();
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
    f.elapsed += dt;
    const float t = std::min(1.0f, f.elapsed / f.duration);
    const float s = std::clamp(EaseInOut(t), 0.0f, 1.0f);
    engine::Vec2 p = Bezier(s, f.start, f.a, f.b, f.end);
    if (pathDispersionAppliesToWholePath) {
      const float k = pathDispersion * dispersionStrength * (1 - EaseInOut(t));  // the scatter fades out
      p = {p.x + f.offset.x * k, p.y + f.offset.y * k};
    }
    p.y += EaseInOut(t) * (1 - t) * m_UnitScale * 0.5f;  // the sideways lift of the path
    coin->GetRect().SetLocalPosition(p);
    const float scale = Scale(t);
    // The tumble about x and y shows as the coin's width turning through its edge.
    const float turn = std::cos(rotationLoops.x * 6.2831853f * t) * 0.5f + 0.5f;
    coin->GetRect().SetLocalScale({scale * (0.25f + 0.75f * turn), scale, 1});
    if (t >= 1) {
      coin->GetRect().SetLocalPosition(f.end);
      engine::GameObject::Destroy(coin);
      std::erase_if(m_ObjLists, [coin](const auto& r) { return r.Get() == coin || !r; });
      it = m_Flights.erase(it);
      if (++m_CurCoinCount >= coinCount) m_EndWait = 0.5f;
      continue;
    }
    ++it;
  }
  if (m_EndWait >= 0) {
    m_EndWait -= dt;
    if (m_EndWait < 0) {
      m_CoinsSequence.Kill();
      if (engine::Label* label = m_LabelCoinCount.Get()) label->GetGameObject()->SetActive(false);
      if (m_CompleteAction) {
        auto action = std::move(m_CompleteAction);
        m_CompleteAction = nullptr;
        action();
      }
    }
  }
}

}  // namespace meowt
