#pragma once

#include <functional>
#include <string>

#include "framework/core/Singleton.h"
#include "sdk/ads/IAdSdk.h"

namespace meowt {

// Starts the ad-mediation SDK, keeps the rewarded placement loaded, and plays adverts for
// callers: each ShowRewardedAd reports exactly one outcome (success when the reward is
// granted, failure otherwise), or none when a later request replaced it. Main thread only.
class GameAdManager : public Framework::Singleton<GameAdManager>, public sdk::IAdListener {
public:
  // Starts the SDK with the game's id and key on the ad-mediation service (configuration that
  // app/ passes down; the key is secret), subscribes the event handlers and starts automatic
  // loading.
  void InitSDK(const std::string& appId, const std::string& appKey);
  // Plays an advert for `placementId` if one is ready; `fail` runs at once when none is.
  void ShowRewardedAd(const std::string& placementId, std::function<void()> success, std::function<void()> fail);
  // Forgets the pending request.
  void ClearCallbacks();
  // Whether a request waits for its outcome.
  bool HasPendingRequest() const { return !_currentPlacementId.empty(); }

  void OnAdLoad(const std::string& placementId, const sdk::AdCallbackInfo& info) override;
  void OnAdLoadFail(const std::string& placementId, int code, const std::string& message) override;
  void OnAdVideoStart(const std::string& placementId, const sdk::AdCallbackInfo& info) override;
  void OnAdVideoEnd(const std::string& placementId, const sdk::AdCallbackInfo& info) override;
  void OnAdVideoPlayFail(const std::string& placementId, int code, const std::string& message) override;
  void OnAdClick(const std::string& placementId, const sdk::AdCallbackInfo& info) override;
  void OnReward(const std::string& placementId, const sdk::AdCallbackInfo& info) override;
  void OnAdVideoClosed(const std::string& placementId, const sdk::AdCallbackInfo& info) override;

private:
  friend class Framework::Singleton<GameAdManager>;
  GameAdManager() = default;
  // Ends the pending request with its fail action when it is for `placementId`.
  void FailPending(const std::string& placementId);

  std::function<void()> _currentSuccessCallback;
  std::function<void()> _currentFailCallback;
  std::string _currentPlacementId;
};

}  // namespace meowt
