#include <gtest/gtest.h>

#include "engine/render/Bitmap.h"

using engine::Bitmap;
using engine::Rgba8;

namespace {

// Pictures shrunk for sharing keep the mean of what they cover: every source pixel counts,
// even at strong reductions, so a thin line or a lone bright pixel does not vanish.
TEST(BitmapScaledTest, ReductionsAverageEverySourcePixel) {
  struct Case {
    const char* name;
    int width, height;  // source size; pixel (0, 0) is white, the rest black
    int toWidth, toHeight;
    int expectedRed;  // the red of the first output pixel
  };
  for (const Case& c : {Case{"8 to 1 across", 8, 1, 1, 1, 32}, Case{"16 to 1 across", 16, 1, 1, 1, 16},
                        Case{"4 x 4 to 1 x 1", 4, 4, 1, 1, 16}, Case{"2 to 1", 2, 1, 1, 1, 128}}) {
    Bitmap src(c.width, c.height, {0, 0, 0, 255});
    src.Set(0, 0, {255, 255, 255, 255});
    const Bitmap out = src.Scaled(c.toWidth, c.toHeight);
    ASSERT_EQ(out.GetWidth(), c.toWidth) << c.name;
    ASSERT_EQ(out.GetHeight(), c.toHeight) << c.name;
    EXPECT_NEAR(out.At(0, 0).r, c.expectedRed, 2) << c.name;
    EXPECT_EQ(out.At(0, 0).a, 255) << c.name;
  }
}

TEST(BitmapScaledTest, SameSizeCopiesAndEmptyGivesEmpty) {
  Bitmap src(3, 2, {10, 20, 30, 40});
  src.Set(2, 1, {1, 2, 3, 4});
  const Bitmap same = src.Scaled(3, 2);
  EXPECT_EQ(same.Bytes(), src.Bytes());
  EXPECT_TRUE(src.Scaled(0, 5).IsEmpty());
  EXPECT_TRUE(Bitmap().Scaled(4, 4).IsEmpty());
  // Channels stay in their places (RGBA order in memory).
  const Bitmap flat = Bitmap(4, 4, {10, 20, 30, 40}).Scaled(2, 2);
  EXPECT_EQ(flat.At(1, 1), (Rgba8{10, 20, 30, 40}));
}

}  // namespace
