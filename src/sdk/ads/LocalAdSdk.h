#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "sdk/ads/IAdSdk.h"

namespace sdk {

class LocalAdSdk;

// The full-screen stand-in advert: a card with a 5 s countdown and a close button that
// works at any time; the reward comes only when the countdown has run out.
class LocalAdvertView : public engine::Component {
public:
  static constexpr float kCountdown = 5.0f;

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "LocalAdvertView"; }

  // Starts the countdown for `placementId` on behalf of `sdk`.
  void Begin(LocalAdSdk* sdk, const std::string& placementId);
  // Whether the countdown has run out (the reward has been granted).
  bool IsRewarded() const { return m_Rewarded; }
  // Seconds left on the countdown.
  float GetRemaining() const { return m_Remaining; }
  engine::Button* GetCloseButton() const { return m_BtnClose.Get(); }

protected:
  void Update() override;

private:
  void OnClose();

  engine::Ref<engine::Label> m_LabelCountdown;
  engine::Ref<engine::Label> m_LabelTip;
  engine::Ref<engine::Button> m_BtnClose;
  LocalAdSdk* m_Sdk = nullptr;
  std::string m_PlacementId;
  float m_Remaining = kCountdown;
  bool m_Rewarded = false;
  bool m_Closed = false;
};

// The desktop stand-in for the ad-mediation SDK. Placements become ready a moment after
// auto-loading starts and after each show; Show opens Assets/UI/Ads/LocalAdvert.prefab on
// top of everything and reports the events a real SDK would.
class LocalAdSdk final : public IAdSdk {
public:
  static constexpr float kLoadSeconds = 1.0f;
  static constexpr const char* kAdvertPrefab = "Assets/UI/Ads/LocalAdvert.prefab";

  void SetDebugLog(bool on) override { m_Debug = on; }
  void Initialize(const std::string& appId, const std::string& appKey) override;
  void SetListener(IAdListener* listener) override { m_Listener = listener; }
  void StartAutoLoad(const std::vector<std::string>& placementIds) override;
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId) override;

  // The advert on screen, or null.
  LocalAdvertView* GetOpenAdvert() const { return m_Open.Get(); }

private:
  friend class LocalAdvertView;
  friend class LocalAdLoader;
  void ScheduleLoad(const std::string& placementId);
  void FinishLoad(const std::string& placementId);
  void Rewarded(const std::string& placementId);
  void Closed(const std::string& placementId, bool rewarded);

  IAdListener* m_Listener = nullptr;
  bool m_Debug = false;
  bool m_Initialized = false;
  std::set<std::string> m_AutoLoad;
  std::set<std::string> m_Ready;
  engine::Ref<LocalAdvertView> m_Open;
};

}  // namespace sdk
