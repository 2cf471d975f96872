// Where the game finds its content: the folder named on the command line only, else
// $MEOWT_ASSETS, next to the executable as installed, then the source tree; every folder tried
// is named, so a missing install says where it looked.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "framework/PrefsTestScope.h"

namespace {

using engine::Application;
using meowt_test::TempDir;

// A content folder: assets/Resources/ and config/meowt.json.
void MakeContent(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder / "assets" / "Resources");
  std::filesystem::create_directories(folder / "config");
  std::ofstream(folder / "config" / "meowt.json") << "{}";
}

class ContentRootTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (const char* old = getenv("MEOWT_ASSETS")) m_Old = old;
    unsetenv("MEOWT_ASSETS");
  }
  void TearDown() override {
    if (m_Old.empty())
      unsetenv("MEOWT_ASSETS");
    else
      setenv("MEOWT_ASSETS", m_Old.c_str(), 1);
  }
  TempDir m_Dir;
  std::string m_Old;
};

TEST_F(ContentRootTest, AFolderNamedOnTheCommandLineIsTheOnlyOneTried) {
  MakeContent(m_Dir.path / "mine");
  std::vector<std::string> tried;
  EXPECT_EQ(Application::LocateContentRoot((m_Dir.path / "mine").string(), tried), (m_Dir.path / "mine").string());
  tried.clear();
  EXPECT_EQ(Application::LocateContentRoot((m_Dir.path / "nothing").string(), tried), "") << "no silent fallback";
  EXPECT_EQ(tried, std::vector<std::string>{(m_Dir.path / "nothing").string()});
}

TEST_F(ContentRootTest, TheEnvironmentComesBeforeTheInstallAndTheSourceTree) {
  MakeContent(m_Dir.path / "env");
  setenv("MEOWT_ASSETS", (m_Dir.path / "env").c_str(), 1);
  std::vector<std::string> tried;
  EXPECT_EQ(Application::LocateContentRoot("", tried), (m_Dir.path / "env").string());
  // A wrong one is passed over; the rest are tried and named.
  setenv("MEOWT_ASSETS", (m_Dir.path / "gone").c_str(), 1);
  tried.clear();
  const std::string found = Application::LocateContentRoot("", tried);
  ASSERT_GE(tried.size(), 2u);
  EXPECT_EQ(tried.front(), (m_Dir.path / "gone").string());
  EXPECT_NE(tried[1].find("share/meowt"), std::string::npos) << "the installed folder beside the executable";
  EXPECT_EQ(found, Application::SourceRoot()) << "the source tree as the last resort";
}

TEST_F(ContentRootTest, AFolderWithoutTheTablesOrTheSettingsIsNotContent) {
  std::filesystem::create_directories(m_Dir.path / "half" / "assets" / "Resources");
  EXPECT_FALSE(Application::HoldsContent((m_Dir.path / "half").string()));
  MakeContent(m_Dir.path / "half");
  EXPECT_TRUE(Application::HoldsContent((m_Dir.path / "half").string()));
  EXPECT_FALSE(Application::HoldsContent(""));
}

}  // namespace
