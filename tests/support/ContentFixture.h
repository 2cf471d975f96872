#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/registry/EngineAssets.h"
#include "support/EngineTest.h"

namespace meowt::test {

// An EngineTest whose content root is a fresh temporary folder; Write() puts a file at an
// asset address.
class ContentTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    m_OldRoot = engine::Application::ContentRoot();
    // The process id keeps test runs of other checkouts on this machine out of the folder.
    m_Root = std::filesystem::path(::testing::TempDir()) / ("meowt-content-" + std::to_string(::getpid()) + "-" +
                                                            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(m_Root);
    engine::Application::SetContentRoot(m_Root.string());
    engine::Assets::Clear();
    engine::RegisterEngineAssets();
  }
  void TearDown() override {
    engine::Assets::Clear();
    EngineTest::TearDown();
    engine::Application::SetContentRoot(m_OldRoot);
    std::filesystem::remove_all(m_Root);
  }
  void Write(const std::string& address, const std::string& text) {
    const auto path = m_Root / "assets" / address;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  // Copies a shipped asset (from the repository's assets) to the same address here.
  void CopyShipped(const std::string& address) {
    const auto from = std::filesystem::path(m_OldRoot) / "assets" / address;
    const auto to = m_Root / "assets" / address;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
  }

  std::filesystem::path m_Root;
  std::string m_OldRoot;
};

}  // namespace meowt::test
