/*
 * Checks which texts reach the log in test mode and outside it, and that a growing log file is
 * rotated. The mode is worked out from the application version and then cached, so the fixture
 * sets the version and drops the cached mode together. Both are shared by the whole process, as is
 * the stderr switch, and so are put back after a test. A LogCapture collects the entries to
 * compare.
 */
#include <gtest/gtest.h>

#include "BuildInfo.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/data/StatusModule.h"
#include "framework/log/LogManager.h"

using engine::LogCapture;
using engine::LogLevel;
using Framework::LogColorEnum;
using Framework::LogManager;
using Framework::StatusModule;

namespace {

class LogManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_Version = engine::Application::Version();
    engine::Log::SetStderrEnabled(false);
  }
  void TearDown() override {
    engine::Application::SetVersion(m_Version);
    // Without this the next test could read a mode worked out from this test's version.
    StatusModule::ResetTestModeForTests();
    engine::Log::SetStderrEnabled(true);
  }
  // Once the mode is cached a new version alone changes nothing; the reset makes the next query
  // compute it from v.
  void UseVersion(const std::string& v) {
    engine::Application::SetVersion(v);
    StatusModule::ResetTestModeForTests();
  }
  std::string m_Version;
};

TEST_F(LogManagerTest, TestModeFollowsTheVersionsLastDigit) {
  struct Case {
    const char* version;
    bool test;
  };
  // A last digit of 9 or 1 gives test mode, 0 or 8 does not. In 1.2.10 the digit that counts is
  // the final 0, and an empty version falls on the release side.
  for (const Case& c : {Case{"1.2.9", true}, Case{"1.2.10", false}, Case{"1.2.0-beta", false}, Case{"1.0.1", true}, Case{"2.0.8", false},
                        Case{"", false}}) {
    EXPECT_EQ(StatusModule::ComputeTestMode(c.version), c.test) << c.version;
  }
}

// The compiled version agrees with the kind of build: a release build (MEOWT_TEST_BUILD off)
// must not come out as a test build, nor a test build as a release.
TEST_F(LogManagerTest, CompiledVersionMatchesTheKindOfBuild) {
  EXPECT_EQ(StatusModule::ComputeTestMode(MEOWT_VERSION), MEOWT_TEST_BUILD != 0) << "version " << MEOWT_VERSION;
}

TEST_F(LogManagerTest, SwitchIsComputedOnceAndCached) {
  UseVersion("1.0.3");
  EXPECT_TRUE(StatusModule::IsTestMode());
  // SetVersion is called directly, because UseVersion would also drop the cached value under test.
  engine::Application::SetVersion("1.0.4");
  EXPECT_TRUE(StatusModule::IsTestMode()) << "the value never changes while the process runs";
}

TEST_F(LogManagerTest, TestBuildWritesTheExactTexts) {
  UseVersion("1.2.9");
  LogCapture log;
  LogManager::Log("x", LogColorEnum::Green);
  LogManager::Log("plain");
  LogManager::Log("Net", "ok", LogColorEnum::None);
  LogManager::Log("Net", "ok", LogColorEnum::Blue);
  LogManager::Log("Tag", "p", LogColorEnum::Purple);
  LogManager::LogWarning("w");
  LogManager::LogError("e");
  // Seven calls must give exactly seven entries, so an extra line fails even when all the expected
  // texts are there.
  ASSERT_EQ(log.Entries().size(), 7u);
  EXPECT_TRUE(log.Has(LogLevel::Info, "<color=#00FF00>x</color>"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "plain"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "[Net] ok"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "[Net] <color=#00BFFF>ok</color>"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "[Tag] <color=#8A2BE2>p</color>"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "w"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "e"));
}

TEST_F(LogManagerTest, ReleaseBuildAndUnknownColoursWriteNothing) {
  UseVersion("1.2.10");
  LogCapture log;
  LogManager::Log("x", LogColorEnum::Orange);
  LogManager::LogWarning("w");
  LogManager::LogError("e");
  EXPECT_TRUE(log.Entries().empty());
  // Test mode is back on and the capture is still empty, so silence from here on can only be due
  // to the colour values.
  UseVersion("1.2.9");
  LogManager::Log("x", static_cast<LogColorEnum>(6));
  LogManager::Log("t", "x", static_cast<LogColorEnum>(-1));
  EXPECT_TRUE(log.Entries().empty());
}

TEST(LogFileTest, RotatesWhenTheFileGrowsPastItsLimit) {
  const std::string dir = ::testing::TempDir() + "/meowt-log-test";
  const std::string path = dir + "/meowt.log";
  // Files left by an earlier run are removed, so a rotated file found below must come from this
  // one.
  std::remove(path.c_str());
  std::remove((path + ".1").c_str());
  engine::Log::SetStderrEnabled(false);
  ASSERT_TRUE(engine::Log::OpenFile(path, 200));
  // Ten messages of 38 characters make 380, well past the limit of 200 even without counting the
  // prefixes.
  for (int i = 0; i < 10; ++i) engine::Log::Warning("a line that fills the log file quickly");
  engine::Log::CloseFile();
  engine::Log::SetStderrEnabled(true);
  std::FILE* rotated = std::fopen((path + ".1").c_str(), "r");
  ASSERT_NE(rotated, nullptr);
  char buf[256] = {};
  ASSERT_NE(std::fgets(buf, sizeof buf, rotated), nullptr);
  std::fclose(rotated);
  EXPECT_NE(std::string(buf).find("[WARN] a line"), std::string::npos);
}

}  // namespace
