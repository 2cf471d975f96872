/*
 * Instantiates every .prefab file below the content root's assets folder, one test per file. The
 * list is gathered when gtest registers the tests, before any SetUp runs. Each test starts from an
 * empty world with the game's components registered, and gathers both the problems Instantiate
 * reports and the errors it logs into one failure message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

// Every shipped prefab, as an address.
std::vector<std::string> ShippedPrefabs() {
  const std::filesystem::path root = std::filesystem::path(engine::Application::ContentRoot()) / "assets";
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().extension() == ".prefab")
      out.push_back(std::filesystem::relative(entry.path(), root).generic_string());
  // Directory iteration has no fixed order; sorting keeps the test order the same from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

class PrefabDataTest : public ::testing::TestWithParam<std::string> {
protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    meowt::RegisterGameComponents(true);
    engine::World::Get().Reset();
  }
  void TearDown() override {
    // The world goes first, so no instance is left when the assets it uses are cleared.
    engine::World::Get().Reset();
    engine::Assets::Clear();
    engine::Log::SetStderrEnabled(true);
  }
};

// Instantiates the prefab headless and fails, naming the file and the field or address,
// on any unbound field, unknown component, or asset that does not load.
TEST_P(PrefabDataTest, InstantiatesWithEveryFieldBoundAndEveryAddressResolved) {
  const std::string& address = GetParam();
  auto asset = engine::Assets::Load<engine::PrefabAsset>(address);
  ASSERT_TRUE(asset) << address << ": not a valid prefab";
  std::vector<std::string> problems;
  // Started after the load, so it holds only what instantiating logs; a failed load is caught by
  // the ASSERT above.
  engine::LogCapture log;
  engine::GameObject* instance = engine::Prefab::Instantiate(asset, nullptr, &problems);
  ASSERT_NE(instance, nullptr) << address;
  for (const auto& entry : log.Entries())
    if (entry.level == engine::LogLevel::Error) problems.push_back(entry.text);
  std::string all;
  for (const auto& p : problems) all += "\n  " + p;
  EXPECT_TRUE(problems.empty()) << address << ":" << all;
}

INSTANTIATE_TEST_SUITE_P(Shipped, PrefabDataTest, ::testing::ValuesIn(ShippedPrefabs()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // gtest allows only letters, digits and underscores here:
                           // "a/b-c.prefab" becomes "a_b_c_prefab". Two paths must not end up with
                           // the same name.
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
