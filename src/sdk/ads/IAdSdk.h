#pragma once

#include <map>
#include <string>
#include <vector>

namespace sdk {

// Facts about one advert event (network, revenue, …), as text pairs.
using AdCallbackInfo = std::map<std::string, std::string>;

// The rewarded-video events of the ad-mediation service, delivered on the main thread.
class IAdListener {
public:
  virtual ~IAdListener() = default;
  virtual void OnAdLoad(const std::string& placementId, const AdCallbackInfo& info) = 0;
  virtual void OnAdLoadFail(const std::string& placementId, int code, const std::string& message) = 0;
  virtual void OnAdVideoStart(const std::string& placementId, const AdCallbackInfo& info) = 0;
  virtual void OnAdVideoEnd(const std::string& placementId, const AdCallbackInfo& info) = 0;
  virtual void OnAdVideoPlayFail(const std::string& placementId, int code, const std::string& message) = 0;
  virtual void OnAdClick(const std::string& placementId, const AdCallbackInfo& info) = 0;
  virtual void OnReward(const std::string& placementId, const AdCallbackInfo& info) = 0;
  virtual void OnAdVideoClosed(const std::string& placementId, const AdCallbackInfo& info) = 0;
};

// The ad-mediation SDK's rewarded-video calls, as the game uses them. The desktop build
// plays a local stand-in advert; an Android build bridges to the real SDK; tests script a fake.
class IAdSdk {
public:
  virtual ~IAdSdk() = default;
  // Turns the SDK's own debug logging on or off.
  virtual void SetDebugLog(bool on) = 0;
  // Starts the SDK with the game's registration; must precede the other calls.
  virtual void Initialize(const std::string& appId, const std::string& appKey) = 0;
  // Receives every later event (not owned; null stops delivery).
  virtual void SetListener(IAdListener* listener) = 0;
  // Keeps an advert loaded for each placement, reloading after each show.
  virtual void StartAutoLoad(const std::vector<std::string>& placementIds) = 0;
  // Whether an automatically loaded advert can be shown now.
  virtual bool IsReady(const std::string& placementId) const = 0;
  // Shows the loaded advert; the events follow.
  virtual void Show(const std::string& placementId) = 0;

  // The SDK in use (the local stand-in unless another was set).
  static IAdSdk& Current();
  // Makes `sdk` current (not owned; null restores the local one).
  static void SetCurrent(IAdSdk* sdk);
};

}  // namespace sdk
