/*
 * Connects the ad SDK's events to one pending request, held as a placement id and two actions.
 * ShowRewardedAd fills these fields, and a reward, a failure or a close for the same placement
 * empties them and runs the matching action. An empty placement id means nothing is pending. The
 * placement id for automatic loading lives in a separate store behind AdConst.
 */
#include "platform/ads/GameAdManager.h"

#include <nlohmann/json.hpp>

#include "framework/data/StatusModule.h"
#include "framework/log/LogManager.h"
#include "platform/ads/AdConst.h"

namespace meowt {
namespace {

// A function-local static is built on first use, so the id can be set or read even during another
// file's static initialisation.
std::string& PlacementStore() {
  static std::string id = "meowtrewardvid";
  return id;
}

std::string Json(const sdk::AdCallbackInfo& info) { return nlohmann::json(info).dump(); }

}  // namespace

// Hands out a reference to the store, so a caller that keeps it sees later changes by
// SetPlacementId.
const std::string& AdConst::PlacementId_reward_video_all() { return PlacementStore(); }
void AdConst::SetPlacementId(std::string id) { PlacementStore() = std::move(id); }

void GameAdManager::InitSDK(const std::string& appId, const std::string& appKey) {
  sdk::IAdSdk& ads = sdk::IAdSdk::Current();
  ads.SetDebugLog(Framework::StatusModule::IsTestMode());
  ads.Initialize(appId, appKey);
  // The listener is in place before automatic loading starts, so the first load result already
  // reaches it. The placement id is read here once; SetPlacementId has to run earlier to affect
  // this loading.
  ads.SetListener(this);
  ads.StartAutoLoad({AdConst::PlacementId_reward_video_all()});
}

void GameAdManager::ShowRewardedAd(const std::string& placementId, std::function<void()> success, std::function<void()> fail) {
  // Overwrites a request still waiting, whose actions then never run. The fields are filled before
  // Show, so an event raised inside that call finds its request.
  _currentSuccessCallback = std::move(success);
  _currentFailCallback = std::move(fail);
  _currentPlacementId = placementId;
  sdk::IAdSdk& ads = sdk::IAdSdk::Current();
  if (ads.IsReady(placementId)) {
    ads.Show(placementId);
    return;
  }
  auto onFail = std::move(_currentFailCallback);
  ClearCallbacks();
  if (onFail) onFail();
}

void GameAdManager::ClearCallbacks() {
  _currentSuccessCallback = nullptr;
  _currentFailCallback = nullptr;
  _currentPlacementId.clear();
}

void GameAdManager::FailPending(const std::string& placementId) {
  // The second test matters for an event with an empty id, which would otherwise equal the cleared
  // field and look like a match.
  if (placementId != _currentPlacementId || _currentPlacementId.empty()) return;
  // The request ends before the action runs, so an action that asks for a new advert
  // starts a fresh request instead of having it cleared.
  auto onFail = std::move(_currentFailCallback);
  ClearCallbacks();
  if (onFail) onFail();
}

void GameAdManager::OnAdLoad(const std::string& placementId, const sdk::AdCallbackInfo&) {
  Framework::LogManager::Log("Developer callback onAdLoad :" + placementId);
}

void GameAdManager::OnAdLoadFail(const std::string& placementId, int code, const std::string& message) {
  Framework::LogManager::Log("Developer callback onAdLoadFail :" + placementId + "--erg.code:" + std::to_string(code) + "--msg:" + message);
  // A failed load also ends a request waiting on this placement; when none is waiting, FailPending
  // returns at once.
  FailPending(placementId);
}

void GameAdManager::OnAdVideoStart(const std::string&, const sdk::AdCallbackInfo& info) {
  // Start and end of the video settle nothing; the request stays pending until a reward, a failure
  // or the close.
  Framework::LogManager::Log("Developer onAdVideoStartEvent------->" + Json(info));
}

void GameAdManager::OnAdVideoEnd(const std::string&, const sdk::AdCallbackInfo& info) {
  Framework::LogManager::Log("Developer onAdVideoEndEvent------->" + Json(info));
}

void GameAdManager::OnAdVideoPlayFail(const std::string& placementId, int code, const std::string& message) {
  Framework::LogManager::Log("Developer onAdVideoPlayFail------->" + nlohmann::json{{"code", code}, {"msg", message}}.dump());
  FailPending(placementId);
}

void GameAdManager::OnAdClick(const std::string& placementId, const sdk::AdCallbackInfo&) {
  Framework::LogManager::Log("Developer callback onAdClick :" + placementId);
}

void GameAdManager::OnReward(const std::string& placementId, const sdk::AdCallbackInfo& info) {
  Framework::LogManager::Log("Developer onReward------->" + Json(info));
  if (placementId != _currentPlacementId || _currentPlacementId.empty()) return;
  auto onSuccess = std::move(_currentSuccessCallback);
  // Clearing before the action runs lets that action request another advert, and makes the close
  // event that follows a reward find nothing to fail.
  ClearCallbacks();
  if (onSuccess) onSuccess();
}

void GameAdManager::OnAdVideoClosed(const std::string& placementId, const sdk::AdCallbackInfo& info) {
  Framework::LogManager::Log("Developer onAdVideoClosedEvent------->" + Json(info));
  // A success action still waiting at the close means no reward came, so the viewer left early and
  // the request fails.
  if (placementId != _currentPlacementId || _currentPlacementId.empty() || !_currentSuccessCallback) return;
  FailPending(placementId);
}

}  // namespace meowt
