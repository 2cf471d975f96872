#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UIRenderer.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Draws through SDL's OpenGL renderer on the offscreen video driver and reads the frame back.
// The window is 108 × 192 pixels: 0.1 pixels per canvas unit on the reference canvas.
class RenderOffscreenTest : public meowt::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video device: " << SDL_GetError();
    m_Window = SDL_CreateWindow("test", 0, 0, 108, 192, SDL_WINDOW_OPENGL);
    if (m_Window == nullptr) GTEST_SKIP() << "no GL window: " << SDL_GetError();
    m_Renderer = SdlRenderer::Create(m_Window, false);
    if (m_Renderer == nullptr) GTEST_SKIP() << "no OpenGL renderer";
    Screen::SetPixelSize(108, 192);
  }
  void TearDown() override {
    m_Renderer.reset();
    if (m_Window != nullptr) SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Screen::SetPixelSize(540, 960);
    EngineTest::TearDown();
  }

  Bitmap Draw(Color clear = Color::White()) {
    DrawList list;
    UIRenderer ui;
    ui.Build(world(), &list);
    m_Renderer->BeginFrame(clear);
    m_Renderer->Submit(list);
    Bitmap frame;
    EXPECT_TRUE(m_Renderer->ReadPixels(&frame));
    m_Renderer->Present();
    return frame;
  }
  static GameObject* Box(const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Color color) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetRect().SetAnchors(anchorMin, anchorMax);
    go->GetRect().SetSizeDelta({0, 0});
    go->AddComponent<Image>()->SetColor(color);
    return go;
  }

  SDL_Window* m_Window = nullptr;
  std::unique_ptr<SdlRenderer> m_Renderer;
};

::testing::AssertionResult Near(Rgba8 got, Rgba8 want, int tolerance = 3) {
  auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
  if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b))
    return ::testing::AssertionFailure() << "got (" << +got.r << "," << +got.g << "," << +got.b << ") want (" << +want.r << "," << +want.g
                                         << "," << +want.b << ")";
  return ::testing::AssertionSuccess();
}

TEST_F(RenderOffscreenTest, SceneReadsBackWithKnownColours) {
  EXPECT_EQ(m_Renderer->GetName(), "opengl");
  Box("Red", nullptr, {0, 0}, {0.5f, 1}, Color(1, 0, 0));
  Box("Veil", nullptr, {0.5f, 0}, {1, 1}, Color(0, 0, 1, 0.5f));
  GameObject* diamond = GameObject::Create("Diamond");
  diamond->GetRect().SetAnchoredPosition({0, 600});  // 60 px above the centre: pixel (54, 36)
  diamond->GetRect().SetSizeDelta({400, 400});       // 40 px
  diamond->GetRect().SetLocalRotationZ(45);
  diamond->AddComponent<Image>()->SetColor(Color(0, 1, 0));
  GameObject* faded = Box("Faded", nullptr, {0, 0}, {0.5f, 0.1f}, Color(0, 0, 0));
  faded->AddComponent<CanvasGroup>()->SetAlpha(0.25f);

  const Bitmap frame = Draw();
  ASSERT_EQ(frame.GetWidth(), 108);
  ASSERT_EQ(frame.GetHeight(), 192);
  EXPECT_TRUE(Near(frame.At(10, 100), {255, 0, 0}));
  EXPECT_TRUE(Near(frame.At(100, 100), {128, 128, 255})) << "half blue over white";
  EXPECT_TRUE(Near(frame.At(54, 36), {0, 255, 0})) << "diamond centre";
  EXPECT_TRUE(Near(frame.At(54, 36 - 26), {0, 255, 0})) << "a rotated tip reaches beyond the unrotated square";
  EXPECT_TRUE(Near(frame.At(54 - 17, 36 - 17), {255, 0, 0})) << "the square's corner is outside the diamond";
  EXPECT_TRUE(Near(frame.At(10, 188), {191, 0, 0})) << "a quarter of black over red";
}

TEST_F(RenderOffscreenTest, StraightAndPremultipliedTexturesBlendAlike) {
  Bitmap straight(4, 4, {255, 0, 0, 128});
  Bitmap premultiplied = straight;
  premultiplied.Premultiply();
  EXPECT_EQ(premultiplied.At(0, 0), (Rgba8{128, 0, 0, 128}));
  auto a = Sprite::Create(Texture::Create(std::move(straight), AlphaMode::Straight));
  auto b = Sprite::Create(Texture::Create(std::move(premultiplied), AlphaMode::Premultiplied));
  Box("Straight", nullptr, {0, 0}, {0.5f, 1}, Color::White())->GetComponent<Image>()->SetSprite(a);
  Box("Premultiplied", nullptr, {0.5f, 0}, {1, 1}, Color::White())->GetComponent<Image>()->SetSprite(b);
  GameObject* tinted = Box("Tinted", nullptr, {0.5f, 0}, {1, 0.25f}, Color(0, 0, 1, 0.5f));
  tinted->GetComponent<Image>()->SetSprite(Sprite::Create(Texture::Create(Bitmap(2, 2, {255, 255, 255, 255}))));

  const Bitmap frame = Draw();
  EXPECT_TRUE(Near(frame.At(20, 80), {255, 127, 127}));
  EXPECT_TRUE(Near(frame.At(80, 80), {255, 127, 127}));
  // Half-transparent blue tint over the premultiplied red veil.
  EXPECT_TRUE(Near(frame.At(80, 180), {128, 64, 191}));
}

TEST_F(RenderOffscreenTest, MaskScissorsInRealFrame) {
  GameObject* mask = GameObject::Create("Mask");
  mask->GetRect().SetSizeDelta({200, 200});  // 20 × 20 px around (54, 96)
  mask->AddComponent<RectMask>();
  Box("Big", mask, {0, 0}, {0, 0}, Color(1, 0, 0))->GetRect().SetSizeDelta({1000, 1000});

  const Bitmap frame = Draw();
  EXPECT_TRUE(Near(frame.At(54, 96), {255, 0, 0}));
  EXPECT_TRUE(Near(frame.At(45, 87), {255, 0, 0}));
  EXPECT_TRUE(Near(frame.At(43, 96), {255, 255, 255})) << "just left of the mask";
  EXPECT_TRUE(Near(frame.At(54, 107), {255, 255, 255})) << "just below the mask";
}

TEST_F(RenderOffscreenTest, PngRoundTripAndBadFile) {
  const std::string dir = ::testing::TempDir() + "meowt_png";
  std::filesystem::create_directories(dir);
  Bitmap picture(3, 2, {10, 20, 30, 255});
  picture.Set(2, 1, {200, 100, 50, 100});
  ASSERT_TRUE(picture.SavePng(dir + "/p.png"));
  auto texture = Texture::Load(dir + "/p.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetWidth(), 3);
  EXPECT_EQ(texture->GetPixels().At(0, 0), (Rgba8{10, 20, 30, 255}));
  EXPECT_EQ(texture->GetPixels().At(2, 1), (Rgba8{78, 39, 20, 100})) << "loaded textures are premultiplied";

  {
    std::FILE* f = std::fopen((dir + "/bad.png").c_str(), "wb");
    std::fputs("not a png", f);
    std::fclose(f);
  }
  LogCapture log;
  EXPECT_EQ(Sprite::Load(dir + "/bad.png"), nullptr);
  EXPECT_TRUE(log.Contains("bad.png"));
  EXPECT_EQ(Sprite::Load(dir + "/missing.png"), nullptr);
}

TEST_F(RenderOffscreenTest, ChangedRectangleOfATextureShowsInTheNextFrame) {
  // A 108 x 192 texture drawn one texel per pixel over the whole window.
  auto texture = Texture::Create(Bitmap(108, 192, {255, 0, 0, 255}));
  GameObject* go = GameObject::Create("Page");
  go->GetRect().SetAnchors({0, 0}, {1, 1});
  go->GetRect().SetSizeDelta({0, 0});
  go->AddComponent<Image>()->SetSprite(Sprite::Create(texture));
  EXPECT_EQ(Draw().At(50, 100), (Rgba8{255, 0, 0, 255}));
  texture->WritePixels(40, 90, Bitmap(20, 20, {0, 0, 255, 255}));
  const Bitmap frame = Draw();
  EXPECT_EQ(frame.At(50, 100), (Rgba8{0, 0, 255, 255})) << "the written rectangle went up";
  EXPECT_EQ(frame.At(30, 100), (Rgba8{255, 0, 0, 255})) << "the rest is unchanged";
  EXPECT_EQ(frame.At(70, 100), (Rgba8{255, 0, 0, 255}));
}

// A texture that can rebuild its pixels (a loaded file, a skeleton sheet) is held only by the
// GL driver once uploaded; it still draws, reads back its pixels, and uploads again to a new
// renderer. One without a source keeps its pixels.
TEST_F(RenderOffscreenTest, UploadedTextureWithASourceDropsItsPixelsAndStillDraws) {
  const std::string dir = ::testing::TempDir() + "meowt_release";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(Bitmap(4, 4, {0, 0, 255, 255}).SavePng(dir + "/blue.png"));
  auto loaded = Texture::Load(dir + "/blue.png");
  ASSERT_NE(loaded, nullptr);
  auto made = Texture::Create(Bitmap(4, 4, {0, 255, 0, 255}));
  Box("Loaded", nullptr, {0, 0}, {0.5f, 1}, Color::White())->GetComponent<Image>()->SetSprite(Sprite::Create(loaded));
  Box("Made", nullptr, {0.5f, 0}, {1, 1}, Color::White())->GetComponent<Image>()->SetSprite(Sprite::Create(made));

  const Bitmap first = Draw();
  EXPECT_TRUE(Near(first.At(20, 100), {0, 0, 255}));
  EXPECT_TRUE(Near(first.At(80, 100), {0, 255, 0}));
  EXPECT_FALSE(loaded->HasPixels()) << "the driver holds the only copy";
  EXPECT_EQ(loaded->GetWidth(), 4) << "the size stays known";
  EXPECT_TRUE(made->HasPixels()) << "nothing could rebuild these pixels";

  const Bitmap again = Draw();
  EXPECT_TRUE(Near(again.At(20, 100), {0, 0, 255})) << "a released texture keeps drawing from its upload";

  // A new renderer has no upload: the pixels come back from the file.
  m_Renderer.reset();
  m_Renderer = SdlRenderer::Create(m_Window, false);
  ASSERT_NE(m_Renderer, nullptr);
  const Bitmap fresh = Draw();
  EXPECT_TRUE(Near(fresh.At(20, 100), {0, 0, 255}));
  EXPECT_TRUE(Near(fresh.At(80, 100), {0, 255, 0}));
  EXPECT_EQ(loaded->GetPixels().At(1, 1), (Rgba8{0, 0, 255, 255})) << "reading the pixels rebuilds them";
}

// A picture kept at half its size (a large picture in a half-size window) draws the same
// pixels as the whole picture where the window shows it at half size: here a 216 x 384
// picture of fine detail over the whole 108 x 192 window, one kept texel per pixel, drawn
// plain and 9-sliced (whose borders are measured in the file's pixels, so the nine pieces
// meet at the same places).
TEST_F(RenderOffscreenTest, APictureKeptAtTheDrawnSizeDrawsWhatTheWholeOneDraws) {
  const std::string dir = ::testing::TempDir() + "meowt_reduced";
  std::filesystem::create_directories(dir);
  Bitmap detail(216, 384);
  std::uint32_t noise = 12345;
  for (int y = 0; y < 384; ++y)
    for (int x = 0; x < 216; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const auto n = static_cast<std::uint8_t>(noise >> 24);
      // Single-pixel stripes, a gradient and noise, with a soft-edged transparent band.
      detail.Set(x, y,
                 {static_cast<std::uint8_t>(x % 2 == 0 ? 255 : 0), static_cast<std::uint8_t>(y * 255 / 383), n,
                  static_cast<std::uint8_t>(y > 300 && y < 340 ? (x * 255 / 215) : 255)});
    }
  ASSERT_TRUE(detail.SavePng(dir + "/detail.png"));
  const SpriteBorder border{40, 60, 40, 60};
  const auto whole = Sprite::Load(dir + "/detail.png", border);
  const auto kept = Sprite::Load(dir + "/detail.png", border, {}, 0.5f);
  ASSERT_NE(whole, nullptr);
  ASSERT_NE(kept, nullptr);
  ASSERT_EQ(kept->GetTexture()->GetWidth(), 108);
  EXPECT_EQ(kept->GetSize().x, whole->GetSize().x) << "the sprite measures in the file's pixels";
  EXPECT_EQ(kept->GetSize().y, whole->GetSize().y);

  for (const Image::Type type : {Image::Type::Simple, Image::Type::Sliced}) {
    SCOPED_TRACE(type == Image::Type::Simple ? "simple" : "sliced");
    const auto drawWith = [&](const std::shared_ptr<Sprite>& sprite) {
      world().Reset();
      GameObject* go = GameObject::Create("Picture");
      go->GetRect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      Image* image = go->AddComponent<Image>();
      image->SetSprite(sprite);
      image->SetType(type);
      image->SetNativeSize();
      // 216 x 384 canvas units at this window's 0.1 pixels per unit, scaled by 5: one half
      // pixel per texel of the file.
      go->GetRect().SetLocalScale({5, 5, 1});
      return Draw(Color(0, 0, 0));
    };
    const Bitmap fromWhole = drawWith(whole);
    const Bitmap fromKept = drawWith(kept);
    int worst = 0;
    double total = 0;
    for (int y = 0; y < 192; ++y)
      for (int x = 0; x < 108; ++x) {
        const Rgba8 a = fromWhole.At(x, y), b = fromKept.At(x, y);
        for (const int d : {a.r - b.r, a.g - b.g, a.b - b.b}) {
          worst = std::max(worst, std::abs(d));
          total += std::abs(d);
        }
      }
    EXPECT_LE(worst, 3) << "no pixel differs visibly";
    EXPECT_LT(total / (108.0 * 192 * 3), 1.5) << "on average the same, to rounding";
    // The stripes average to mid red in both, not to the red of every other column.
    EXPECT_NEAR(fromKept.At(50, 20).r, 128, 4);
  }
}

}  // namespace
