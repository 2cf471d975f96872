#pragma once

#include "engine/HttpTestFixture.h"
#include "engine/core/Application.h"
#include "engine/http/NetworkStatus.h"
#include "framework/data/StatusModule.h"
#include "platform/config/AppConfig.h"

namespace meowt::test {

// An HttpTest whose app configuration trusts the test CA and uses short time-outs, with the
// network reported as reachable. Tests change the configuration with Configure() before the
// first use of a manager (the managers read it when they are created).
class WebTest : public HttpTest {
protected:
  void SetUp() override {
    HttpTest::SetUp();
    if (HasFatalFailure()) return;
    m_Version = engine::Application::Version();
    engine::NetworkStatus::SetProvider([] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
    Configure([](AppConfig&) {});
  }
  void TearDown() override {
    HttpTest::TearDown();
    AppConfig::Set(AppConfig{});
    engine::NetworkStatus::SetProvider(nullptr);
    UseVersion(m_Version);
  }
  // Sets the configuration: the test CA, time-outs of 1 s, then `edit`.
  void Configure(const std::function<void(AppConfig&)>& edit) {
    AppConfig config;
    config.caBundle = m_Certs.caFile;
    config.timeRequestTimeOutSeconds = 1;
    config.downloadTimeOutSeconds = 1;
    edit(config);
    AppConfig::Set(config);
  }
  // Switches the build's test mode by version ("1.0.1" on, "1.0.0" off).
  void UseVersion(const std::string& version) {
    engine::Application::SetVersion(version);
    Framework::StatusModule::ResetTestModeForTests();
  }

  std::string m_Version;
};

}  // namespace meowt::test
