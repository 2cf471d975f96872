/*
 * Answers pointer presses in the Home scene state with a click sound and a one-shot skeleton
 * animation at the pressed point. Update releases finished effects first and then passes a new
 * press to OnTouchBegan, which converts the position and hands it to PlayCommonClickEffect. The
 * shared state is trackEntryToObj, which ties a playing animation to its instance; a record leaves
 * it when the animation completes, when the instance is gone, or when CloseAllClickEffects runs.
 */
#include "home/ClickEffect.h"

#include "engine/input/Input.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "framework/asset/AddressableManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/log/LogManager.h"
#include "home/GameSceneManager.h"
#include "puzzle/AudioConst.h"

namespace meowt {

ClickEffect* ClickEffect::Create(engine::GameObject* parent) {
  engine::GameObject* go = engine::GameObject::Create("ClickEffect", parent);
  engine::RectTransform& rect = go->GetRect();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  ClickEffect* effect = go->AddComponent<ClickEffect>();
  effect->m_SelfRect = go;
  return effect;
}

void ClickEffect::Awake() { s_Instance = this; }

void ClickEffect::OnDestroy() {
  CloseAllClickEffects();
  // Cleared only while it still points here, so a newer effect that registered itself in Awake
  // stays reachable.
  if (s_Instance.Get() == this) s_Instance = nullptr;
}

void ClickEffect::Update() {
  ReleaseFinished();
  if (engine::Input::GetPointerDown()) OnTouchBegan(engine::Input::GetPointerPosition());
}

bool ClickEffect::OnTouchBegan(engine::Vec2 world) {
  // Levels, the loading panel and transitions have their own feedback: taps there stay plain.
  if (GameSceneManager::GetSceneState() != SceneStateEnum::Home) return false;
  engine::GameObject* area = m_SelfRect.Get();
  if (area == nullptr) return false;
  Framework::AudioManager::Instance().PlayAudioEffect(AudioConst::sound_click);
  PlayCommonClickEffect(area->GetRect().WorldToLocal(world));
  return true;
}

void ClickEffect::PlayCommonClickEffect(engine::Vec2 localPoint) {
  engine::GameObject* obj = Framework::AddressableManager::Instance().Instantiate(CommonClickEffectPath, m_SelfRect.Get());
  if (obj == nullptr) return;
  obj->GetRect().SetLocalPosition(localPoint);
  engine::SkeletonGraphic* graphic = obj->GetComponentInChildren<engine::SkeletonGraphic>(true);
  engine::AnimationState* state = graphic != nullptr ? graphic->GetAnimationState() : nullptr;
  std::shared_ptr<engine::TrackEntry> entry = state != nullptr ? state->SetAnimation(0, "animation", false) : nullptr;
  // A missing graphic, state or animation all end up here as null. The instance is released at
  // once because without a map record nothing later would release it.
  if (entry == nullptr) {
    Framework::LogManager::LogError(std::string("点击特效没有动画: ") + CommonClickEffectPath);
    Framework::AddressableManager::Instance().ReleaseInstance(obj);
    return;
  }
  // The record holds the entry as a shared pointer, so the address used as the key cannot pass to
  // another entry while the record exists.
  trackEntryToObj[entry.get()] = {entry, obj};
}

void ClickEffect::ReleaseFinished() {
  for (auto it = trackEntryToObj.begin(); it != trackEntryToObj.end();) {
    const auto& [entry, obj] = it->second;
    // An instance destroyed elsewhere reads as null; its record is dropped with nothing to
    // release.
    if (entry->IsComplete() || obj.Get() == nullptr) {
      if (engine::GameObject* go = obj.Get()) Framework::AddressableManager::Instance().ReleaseInstance(go);
      it = trackEntryToObj.erase(it);
    } else {
      ++it;
    }
  }
}

void ClickEffect::CloseAllClickEffects() {
  for (auto& [key, record] : trackEntryToObj) {
    if (engine::GameObject* go = record.second.Get()) {
      go->SetActive(false);
      Framework::AddressableManager::Instance().ReleaseInstance(go);
    }
  }
  trackEntryToObj.clear();
}

}  // namespace meowt
