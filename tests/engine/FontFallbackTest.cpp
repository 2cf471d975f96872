// The faces a page starts with while its full faces are still on their way, and the switch
// once they have arrived.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {
namespace {

// Drives FontLibrary with font paths in a temporary folder that stay empty until Arrive copies the
// installed Noto files there. Each test sets the files to use, asks for a face or a character, and
// polls UsePreferredFilesOnceThere as a frame loop would. FontLibrary and the shared glyph atlas
// are static state, so TearDown puts the defaults back before the folder is removed.
class FontFallbackTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::filesystem::exists(FontLibrary::kDefaultRegular)) GTEST_SKIP() << "Noto Sans CJK is not installed";
    // The process id keeps test processes running side by side out of each other's folder.
    m_Dir = std::filesystem::temp_directory_path() / ("meowt-fonts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_Dir);
    m_Regular = (m_Dir / "Regular.ttc").string();
    m_Bold = (m_Dir / "Bold.ttc").string();
  }
  void TearDown() override {
    FontLibrary::SetFallbackFontFiles({}, {});
    FontLibrary::SetFacesOnDemand({}, {}, {}, {});
    FontLibrary::SetFontFiles(FontLibrary::kDefaultRegular, FontLibrary::kDefaultBold, FontLibrary::kDefaultFace);
    GlyphAtlas::Shared().Clear();
    std::error_code ec;
    // The error_code overload does not throw, so a failed removal cannot fail the test.
    std::filesystem::remove_all(m_Dir, ec);
  }
  // The chosen files "arrive" (as a pack writes them).
  void Arrive() {
    // copy_file throws when the target exists, so Arrive can be called once per test.
    std::filesystem::copy_file(FontLibrary::kDefaultRegular, m_Regular);
    std::filesystem::copy_file(FontLibrary::kDefaultBold, m_Bold);
  }
  std::filesystem::path m_Dir;
  std::string m_Regular, m_Bold;
};

TEST_F(FontFallbackTest, TextDrawsWithTheFallbackUntilTheChosenFacesArriveThenSwitchesOnce) {
  FontLibrary::SetFontFiles(m_Regular, m_Bold, FontLibrary::kDefaultFace);
  FontLibrary::SetFallbackFontFiles(FontLibrary::kDefaultRegular, FontLibrary::kDefaultBold);
  ASSERT_NE(FontLibrary::Get(false, 24), nullptr) << "the fallback face draws while the chosen one is missing";
  ASSERT_NE(FontLibrary::Get(true, 24), nullptr);
  EXPECT_FALSE(FontLibrary::UsePreferredFilesOnceThere()) << "nothing to switch to yet";

  Arrive();
  // Read before the polling starts, so a different value afterwards comes from the switch.
  const std::uint32_t generation = GlyphAtlas::Shared().GetGeneration();
  bool switched = false;
  // The loop stops at the first true because the switch is reported only once; a further call
  // would return false and hide it.
  for (int frame = 0; frame < 31 && !switched; ++frame) switched = FontLibrary::UsePreferredFilesOnceThere();
  EXPECT_TRUE(switched) << "looked again within 30 frames";
  EXPECT_NE(GlyphAtlas::Shared().GetGeneration(), generation) << "labels lay their text out again";
  // Counted after the switch, so the one extra open belongs to the Get that follows: faces are
  // opened when asked for.
  const std::size_t opens = FontLibrary::GetOpenCount();
  EXPECT_NE(FontLibrary::Get(false, 24), nullptr);
  EXPECT_EQ(FontLibrary::GetOpenCount(), opens + 1) << "the chosen file is opened now";
  // 60 calls span two of the 30-frame waits, enough for a repeated switch to show.
  for (int frame = 0; frame < 60; ++frame) EXPECT_FALSE(FontLibrary::UsePreferredFilesOnceThere()) << "switched only once";
}

TEST_F(FontFallbackTest, WithoutAFallbackAMissingFaceIsReportedAsBefore) {
  // Keeps the expected report of the missing face out of the test output; the checks below are
  // EXPECTs, so the last line is reached and turns it on again.
  Log::SetStderrEnabled(false);
  FontLibrary::SetFontFiles(m_Regular, m_Bold, FontLibrary::kDefaultFace);
  EXPECT_EQ(FontLibrary::Get(false, 24), nullptr);
  EXPECT_FALSE(FontLibrary::UsePreferredFilesOnceThere());
  Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A character the faces in use lack but the whole faces hold: accepted, the whole faces asked
// for once, and text switches to them when they are there.
TEST_F(FontFallbackTest, ACharacterOnlyTheWholeFacesHoldFetchesThemOnceAndSwitches) {
  const std::string coverage = (m_Dir / "coverage.txt").string();
  // Ranges are hexadecimal, one per line. The malformed middle line must not stop the range after
  // it from being read, as U+9FFF below depends on it.
  std::ofstream(coverage) << "20-7e\nnot a range\n4e00-9fff\n";
  int fetches = 0;
  FontLibrary::SetFontFiles(FontLibrary::kDefaultRegular, FontLibrary::kDefaultBold, FontLibrary::kDefaultFace);
  // The callback only counts requests; Arrive later plays the part of the fetch.
  FontLibrary::SetFacesOnDemand(m_Regular, m_Bold, coverage, [&] { ++fetches; });
  ASSERT_TRUE(FontLibrary::CanDraw(U'喵'));
  EXPECT_EQ(fetches, 0) << "the faces in use have it";
  // A code point inside the coverage that Noto lacks stands in for a character outside the cut.
  const char32_t outside = U'\uE000';
  // U+E000 lies above 9fff, the end of the last range.
  EXPECT_FALSE(FontLibrary::CanDraw(outside)) << "outside the coverage: nothing to fetch";
  // The last code point of the range, so its end must count as included.
  const char32_t inRange = U'\u9FFF';
  const bool drawable = FontLibrary::CanDraw(inRange);
  // True without a fetch means the face in use has the glyph, which leaves nothing to test.
  if (drawable && fetches == 0) GTEST_SKIP() << "this Noto holds U+9FFF itself";
  EXPECT_TRUE(drawable);
  EXPECT_EQ(fetches, 1);
  EXPECT_TRUE(FontLibrary::CanDraw(inRange));
  EXPECT_EQ(fetches, 1) << "asked for once";
  EXPECT_NE(FontLibrary::Get(false, 24), nullptr) << "the faces in use draw on meanwhile";
  EXPECT_FALSE(FontLibrary::UsePreferredFilesOnceThere());
  Arrive();
  bool switched = false;
  for (int frame = 0; frame < 31 && !switched; ++frame) switched = FontLibrary::UsePreferredFilesOnceThere();
  EXPECT_TRUE(switched);
  // The callback refers to the local counter, so it is dropped while that still exists.
  FontLibrary::SetFacesOnDemand({}, {}, {}, {});
}

}  // namespace
}  // namespace engine
