#pragma once

#include <set>
#include <string>
#include <vector>

#include "sdk/ads/IAdSdk.h"

namespace sdk {

// A scriptable SDK for tests: readiness is set by hand, Show only records the call, and the
// test fires whatever events it wants, in any order.
class FakeAdSdk final : public IAdSdk {
public:
  void SetDebugLog(bool on) override { debug = on; }
  void Initialize(const std::string& id, const std::string& key) override {
    appId = id;
    appKey = key;
  }
  void SetListener(IAdListener* l) override { listener = l; }
  void StartAutoLoad(const std::vector<std::string>& ids) override { autoLoaded = ids; }
  bool IsReady(const std::string& placementId) const override { return ready.count(placementId) != 0; }
  void Show(const std::string& placementId) override { shown.push_back(placementId); }

  bool debug = false;
  std::string appId, appKey;
  IAdListener* listener = nullptr;
  std::vector<std::string> autoLoaded;
  std::set<std::string> ready;
  std::vector<std::string> shown;
};

}  // namespace sdk
