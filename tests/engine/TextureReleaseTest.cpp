/*
 * Releases a texture's pixels and checks what the next access gives back. The parameterized test
 * installs a source that counts its calls, releases, lets the case read or change the texture,
 * then compares two pixels and tries to release again. After a change the source's red picture is
 * out of date, so that second release must be refused. Two plain tests cover a texture without a
 * source and a source that returns an empty bitmap.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};

struct ReleaseCase {
  const char* name;
  // Prepares a released 4 x 4 red texture (its source rebuilds red) and changes it.
  std::function<void(Texture&)> change;
  Rgba8 atOrigin;      // pixel (0, 0) afterwards
  Rgba8 atCorner;      // pixel (3, 3) afterwards
  bool releasesAgain;  // whether the texture still has a source afterwards
};

class TextureReleaseTest : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(TextureReleaseTest, ReleasedPixelsComeBackFromTheSourceUntilTheyAreChanged) {
  const ReleaseCase& c = GetParam();
  int rebuilt = 0;
  auto texture = Texture::Create(Bitmap(4, 4, kRed));
  texture->SetSource([&rebuilt] {
    ++rebuilt;
    return Bitmap(4, 4, kRed);
  });
  ASSERT_TRUE(texture->ReleasePixels());
  EXPECT_FALSE(texture->HasPixels());
  EXPECT_FALSE(texture->ReleasePixels()) << "already released";
  EXPECT_EQ(texture->GetWidth(), 4);
  EXPECT_EQ(texture->GetHeight(), 4);
  // Taken after the release, so the comparison at the end sees only what the change itself did to
  // the version.
  const std::uint32_t version = texture->GetVersion();

  c.change(*texture);
  EXPECT_EQ(texture->GetPixels().At(0, 0), c.atOrigin);
  // The 2 x 2 blue write covers (0, 0) but not (3, 3), so a red corner shows that the old picture
  // was rebuilt before the partial write.
  EXPECT_EQ(texture->GetPixels().At(3, 3), c.atCorner);
  // Zero is allowed too, since replacing all 16 pixels need not ask the source.
  EXPECT_LE(rebuilt, 1) << "rebuilt once at most";
  EXPECT_EQ(texture->ReleasePixels(), c.releasesAgain);
  if (!c.releasesAgain) {
    EXPECT_GT(texture->GetVersion(), version) << "changed pixels must upload again";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextureReleaseTest,
    ::testing::Values(ReleaseCase{"Read", [](Texture& t) { (void)t.GetPixels(); }, kRed, kRed, true},
                      ReleaseCase{"WrittenInPlace", [](Texture& t) { t.WritePixels(0, 0, Bitmap(2, 2, kBlue)); }, kBlue, kRed, false},
                      ReleaseCase{"Replaced", [](Texture& t) { t.SetPixels(Bitmap(4, 4, kBlue)); }, kBlue, kBlue, false}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

TEST(TextureReleaseTest, WithoutASourceThePixelsStay) {
  auto texture = Texture::Create(Bitmap(2, 2, kRed));
  EXPECT_FALSE(texture->ReleasePixels());
  EXPECT_TRUE(texture->HasPixels());
  EXPECT_EQ(texture->GetPixels().At(1, 1), kRed);
}

TEST(TextureReleaseTest, ASourceThatNoLongerMatchesGivesABlankPictureOfTheKnownSize) {
  auto texture = Texture::Create(Bitmap(4, 4, kRed), AlphaMode::Premultiplied, "gone.png");
  texture->SetSource([] { return Bitmap(); });  // the file vanished
  ASSERT_TRUE(texture->ReleasePixels());
  // Capturing starts after the release, so the message must come from the rebuild inside
  // GetPixels.
  LogCapture log;
  const Bitmap& pixels = texture->GetPixels();
  EXPECT_EQ(pixels.GetWidth(), 4);
  EXPECT_EQ(pixels.GetHeight(), 4);
  EXPECT_EQ(pixels.At(2, 2), (Rgba8{}));
  EXPECT_TRUE(log.Contains("gone.png"));
}

}  // namespace
