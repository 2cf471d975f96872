/*
 * Plays a local advert and reports it through the rewarded-video events of IAdListener.
 * StartAutoLoad queues placements on LocalAdLoader, whose Update calls FinishLoad after a wait;
 * Show uses up the ready mark, opens the advert prefab and hands it to LocalAdvertView. The view
 * counts down, calls Rewarded at zero and Closed when its button is pressed, and Closed queues the
 * next load. m_Ready and m_Open together decide IsReady, so a second advert cannot open over the
 * first.
 */
#include "sdk/ads/LocalAdSdk.h"

#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/assets/FieldBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace sdk {

void LocalAdvertView::BindFields(engine::FieldBinder& binder) {
  binder.Field("m_LabelCountdown", m_LabelCountdown);
  binder.Field("m_LabelTip", m_LabelTip);
  binder.Field("m_BtnClose", m_BtnClose);
}

void LocalAdvertView::Begin(LocalAdSdk* sdk, const std::string& placementId) {
  m_Sdk = sdk;
  m_PlacementId = placementId;
  m_Remaining = kCountdown;
  if (engine::Button* close = m_BtnClose.Get()) close->GetOnClick().AddListener([this] { OnClose(); });
  if (engine::Label* label = m_LabelCountdown.Get()) label->SetText(std::to_string(static_cast<int>(kCountdown)));
}

void LocalAdvertView::Update() {
  if (m_Rewarded || m_Closed) return;
  // Unscaled time keeps the countdown running while the game's time scale is 0.
  m_Remaining -= engine::Time::UnscaledDeltaTime();
  // Rounding up keeps 1 on the label until the time is over: 0.2 s left reads 1, and an overrun of
  // -0.1 is held at 0.
  if (engine::Label* label = m_LabelCountdown.Get())
    label->SetText(std::to_string(static_cast<int>(std::ceil(std::max(m_Remaining, 0.0f)))));
  if (m_Remaining > 0) return;
  // Set before the SDK is told; the check at the top then stops later frames from rewarding again.
  m_Rewarded = true;
  if (engine::Label* tip = m_LabelTip.Get()) tip->SetText("奖励已到手，点右上角关闭吧～");
  if (engine::Label* label = m_LabelCountdown.Get()) label->SetText("✓");
  if (m_Sdk != nullptr) m_Sdk->Rewarded(m_PlacementId);
}

void LocalAdvertView::OnClose() {
  if (m_Closed) return;
  m_Closed = true;
  // What Closed needs is copied first, because the members must not be read once this view's
  // object is destroyed. Closing before the countdown ends passes rewarded as false.
  LocalAdSdk* sdk = m_Sdk;
  const std::string placement = m_PlacementId;
  const bool rewarded = m_Rewarded;
  engine::GameObject::Destroy(GetGameObject());
  if (sdk != nullptr) sdk->Closed(placement, rewarded);
}

// Finishes loads after a short wait; one per run, surviving scene changes.
class LocalAdLoader : public engine::Component {
public:
  static LocalAdLoader& Get() {
    static engine::Ref<LocalAdLoader> instance;
    // The reference also turns empty if the loader's object is destroyed, and a new one is then
    // made.
    if (!instance) {
      engine::GameObject* go = engine::GameObject::Create("sdk.LocalAdLoader");
      go->DontDestroyOnLoad();
      instance = go->AddComponent<LocalAdLoader>();
    }
    return *instance;
  }
  void Schedule(LocalAdSdk* sdk, const std::string& placementId) { m_Pending.push_back({sdk, placementId, LocalAdSdk::kLoadSeconds}); }

protected:
  void Update() override {
    for (std::size_t i = 0; i < m_Pending.size();) {
      m_Pending[i].left -= engine::Time::UnscaledDeltaTime();
      if (m_Pending[i].left > 0) {
        ++i;
        continue;
      }
      // Copied and erased before the call, because the listener reached through FinishLoad may
      // queue another load and so reallocate m_Pending. The index stays, as the next entry has
      // moved into this place.
      const Pending done = m_Pending[i];
      m_Pending.erase(m_Pending.begin() + static_cast<std::ptrdiff_t>(i));
      done.sdk->FinishLoad(done.placementId);
    }
  }

private:
  struct Pending {
    LocalAdSdk* sdk;
    std::string placementId;
    float left;
  };
  std::vector<Pending> m_Pending;
};

void LocalAdSdk::Initialize(const std::string&, const std::string&) {
  // The stand-in needs no registration; an empty id or key is fine here.
  m_Initialized = true;
}

void LocalAdSdk::StartAutoLoad(const std::vector<std::string>& placementIds) {
  for (const std::string& id : placementIds) {
    // Remembered so that Closed loads this placement again after each show.
    m_AutoLoad.insert(id);
    ScheduleLoad(id);
  }
}

void LocalAdSdk::ScheduleLoad(const std::string& placementId) { LocalAdLoader::Get().Schedule(this, placementId); }

void LocalAdSdk::FinishLoad(const std::string& placementId) {
  // Marked before the event, so a listener may call Show straight from OnAdLoad.
  m_Ready.insert(placementId);
  if (m_Listener != nullptr) m_Listener->OnAdLoad(placementId, {{"network", "local"}});
}

bool LocalAdSdk::IsReady(const std::string& placementId) const { return m_Ready.count(placementId) != 0 && !m_Open; }

void LocalAdSdk::Show(const std::string& placementId) {
  if (!IsReady(placementId)) {
    if (m_Listener != nullptr) m_Listener->OnAdVideoPlayFail(placementId, 1, "no advert loaded");
    return;
  }
  m_Ready.erase(placementId);
  engine::GameObject* advert = engine::Assets::Instantiate(kAdvertPrefab);
  LocalAdvertView* view = advert != nullptr ? advert->GetComponent<LocalAdvertView>() : nullptr;
  if (view == nullptr) {
    if (advert != nullptr) engine::Assets::ReleaseInstance(advert);
    if (m_Listener != nullptr) m_Listener->OnAdVideoPlayFail(placementId, 2, "the advert screen does not load");
    // The ready mark is already used up, so without a new load this placement would stay
    // unavailable.
    ScheduleLoad(placementId);
    return;
  }
  advert->DontDestroyOnLoad();
  m_Open = view;
  view->Begin(this, placementId);
  if (m_Listener != nullptr) m_Listener->OnAdVideoStart(placementId, {{"network", "local"}});
}

void LocalAdSdk::Rewarded(const std::string& placementId) {
  if (m_Listener == nullptr) return;
  m_Listener->OnAdVideoEnd(placementId, {{"network", "local"}});
  m_Listener->OnReward(placementId, {{"network", "local"}, {"reward", "1"}});
}

void LocalAdSdk::Closed(const std::string& placementId, bool rewarded) {
  // Cleared before the event, so a listener may show another ready placement from OnAdVideoClosed.
  m_Open.Reset();
  if (m_Listener != nullptr) m_Listener->OnAdVideoClosed(placementId, {{"network", "local"}, {"rewarded", rewarded ? "1" : "0"}});
  if (m_AutoLoad.count(placementId) != 0) ScheduleLoad(placementId);
}

namespace {
IAdSdk*& CurrentPtr() {
  static IAdSdk* current = nullptr;
  return current;
}
}  // namespace

IAdSdk& IAdSdk::Current() {
  static LocalAdSdk local;
  return CurrentPtr() != nullptr ? *CurrentPtr() : local;
}

void IAdSdk::SetCurrent(IAdSdk* sdk) { CurrentPtr() = sdk; }

}  // namespace sdk
