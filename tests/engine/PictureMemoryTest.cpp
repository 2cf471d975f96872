// What pictures loaded by address cost while they are shown and after: a closed panel's
// pictures leave memory and come back from their files when it opens again, a replaced
// picture goes at once, and large pictures are kept at the size the window draws them.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/Image.h"
#include "support/ContentFixture.h"

using namespace engine;

namespace {

constexpr const char* kPanel = R"({"name": "Panel", "children": [
  {"name": "Back", "components": [{"type": "Image", "sprite": "Assets/UI/Panel/back.png"}]},
  {"name": "Again", "components": [{"type": "Image", "sprite": "Assets/UI/Panel/back.png"}]}]})";

class PictureMemoryTest : public meowt::test::ContentTest {
protected:
  void TearDown() override {
    Screen::SetPixelSize(540, 960);
    ContentTest::TearDown();
  }
  void WritePicture(const std::string& address, int width, int height, Rgba8 colour) {
    const auto path = m_Root / "assets" / address;
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(Bitmap(width, height, colour).SavePng(path.string()));
  }
  static std::shared_ptr<Texture> TextureOf(GameObject* panel, const char* child) {
    const Image* image = panel->Find(child)->GetComponent<Image>();
    return image->GetSprite() ? image->GetSprite()->GetTexture() : nullptr;
  }
};

TEST_F(PictureMemoryTest, AClosedPanelsPicturesGoAndComeBackFromTheirFilesWhenItOpens) {
  Write("Assets/UI/Panel.prefab", kPanel);
  WritePicture("Assets/UI/Panel/back.png", 8, 8, {255, 0, 0, 255});
  const Texture::Census before = Texture::Live();

  GameObject* panel = Assets::Instantiate("Assets/UI/Panel.prefab");
  ASSERT_NE(panel, nullptr);
  std::shared_ptr<Texture> shown = TextureOf(panel, "Back");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown, TextureOf(panel, "Again")) << "two images of one picture share its texture";
  EXPECT_EQ(Texture::Live().count, before.count + 1);
  const std::weak_ptr<Texture> closed = shown;
  const std::uint64_t firstId = shown->GetId();
  shown.reset();

  Assets::ReleaseInstance(panel);
  Step();
  EXPECT_TRUE(closed.expired()) << "nothing but the closed panel held the picture";
  EXPECT_EQ(Texture::Live().count, before.count);
  EXPECT_FALSE(Assets::IsCached<Sprite>("Assets/UI/Panel/back.png"));

  // Opened again, the picture is read from its file again (here changed meanwhile).
  WritePicture("Assets/UI/Panel/back.png", 8, 8, {0, 0, 255, 255});
  GameObject* again = Assets::Instantiate("Assets/UI/Panel.prefab");
  ASSERT_NE(again, nullptr);
  const std::shared_ptr<Texture> reopened = TextureOf(again, "Back");
  ASSERT_NE(reopened, nullptr);
  EXPECT_NE(reopened->GetId(), firstId);
  EXPECT_EQ(reopened->GetPixels().At(4, 4), (Rgba8{0, 0, 255, 255}));
  Assets::ReleaseInstance(again);
  Step();
}

// Equipping another room background lets the old one go at once: one stays resident.
TEST_F(PictureMemoryTest, AReplacedPictureLeavesMemory) {
  WritePicture("Assets/Room/1001.png", 4, 4, {255, 0, 0, 255});
  WritePicture("Assets/Room/1002.png", 4, 4, {0, 255, 0, 255});
  GameObject* go = GameObject::Create("Bg");
  Image* image = go->AddComponent<Image>();
  image->SetSprite(Assets::Load<Sprite>("Assets/Room/1001.png"));
  const std::weak_ptr<Texture> first = image->GetSprite()->GetTexture();
  image->SetSprite(Assets::Load<Sprite>("Assets/Room/1002.png"));
  EXPECT_TRUE(first.expired());
  EXPECT_TRUE(Assets::IsCached<Sprite>("Assets/Room/1002.png"));
  EXPECT_FALSE(Assets::IsCached<Sprite>("Assets/Room/1001.png"));
}

// Large pictures are kept at the window's scale and small ones whole; either way the sprite
// measures in the file's pixels, so layouts (native sizes, slices) do not change, and the
// file is decoded only when its pixels are wanted.
TEST_F(PictureMemoryTest, LargePicturesAreKeptAtTheWindowsScale) {
  struct Case {
    const char* name;
    int windowWidth, windowHeight;
    int width, height;          // the file
    int keptWidth, keptHeight;  // the texture
  };
  const Case cases[] = {
      {"half-size window, large picture", 540, 960, 1024, 512, 512, 256},
      {"half-size window, small picture", 540, 960, 256, 256, 256, 256},
      {"taller window: the larger axis's scale", 540, 1200, 1024, 512, 640, 320},
      {"window at the reference size", 1080, 1920, 1024, 512, 1024, 512},
      {"window larger than the reference", 2160, 3840, 1024, 512, 1024, 512},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::SetPixelSize(c.windowWidth, c.windowHeight);
    const std::string address = "Assets/Pictures/p" + std::to_string(n++) + ".png";
    WritePicture(address, c.width, c.height, {10, 20, 30, 255});
    const std::shared_ptr<Sprite> sprite = Assets::Load<Sprite>(address);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetTexture()->GetWidth(), c.keptWidth);
    EXPECT_EQ(sprite->GetTexture()->GetHeight(), c.keptHeight);
    EXPECT_EQ(sprite->GetSize().x, static_cast<float>(c.width));
    EXPECT_EQ(sprite->GetSize().y, static_cast<float>(c.height));
    float u0, v0, u1, v1;
    sprite->GetUv(&u0, &v0, &u1, &v1);
    EXPECT_EQ(u0, 0.0f);
    EXPECT_EQ(v0, 0.0f);
    EXPECT_EQ(u1, 1.0f);
    EXPECT_EQ(v1, 1.0f);
    // Not drawn yet, the picture holds no pixels; wanted, they come at the kept size, and
    // again so after the renderer let them go.
    EXPECT_FALSE(sprite->GetTexture()->HasPixels());
    EXPECT_EQ(sprite->GetTexture()->GetPixels().GetWidth(), c.keptWidth);
    EXPECT_EQ(sprite->GetTexture()->GetPixels().At(1, 1), (Rgba8{10, 20, 30, 255}));
    ASSERT_TRUE(sprite->GetTexture()->ReleasePixels());
    EXPECT_EQ(sprite->GetTexture()->GetPixels().GetHeight(), c.keptHeight);
  }
}

// A file whose header names a size but whose pixels do not decode (cut short on the disk)
// shows blank at that size, with a log line naming it; a file that is no PNG loads nothing.
TEST_F(PictureMemoryTest, APictureWhosePixelsDoNotDecodeDrawsBlankAtItsSize) {
  WritePicture("Assets/UI/whole.png", 64, 32, {200, 10, 10, 255});
  std::string bytes;
  ASSERT_TRUE(Assets::ReadFile((m_Root / "assets/Assets/UI/whole.png").string(), &bytes));
  Write("Assets/UI/cut.png", bytes.substr(0, 40));
  Write("Assets/UI/text.png", "not a picture at all");
  LogCapture log;
  const std::shared_ptr<Sprite> cut = Assets::Load<Sprite>("Assets/UI/cut.png");
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->GetSize().x, 64.0f);
  const Bitmap& pixels = cut->GetTexture()->GetPixels();
  EXPECT_EQ(pixels.GetWidth(), 64);
  EXPECT_EQ(pixels.GetHeight(), 32);
  EXPECT_EQ(pixels.At(10, 10), (Rgba8{}));
  EXPECT_TRUE(log.Contains("cut.png"));
  EXPECT_EQ(Assets::Load<Sprite>("Assets/UI/text.png"), nullptr);
  EXPECT_TRUE(log.Contains("text.png"));
}

// A skeleton's sheet is laid out from its pictures' headers and each picture decoded only as it
// is copied in: a picture whose header reads but whose pixels do not decode keeps its place
// blank (logged), and the others sit where they sit when it is whole.
TEST_F(PictureMemoryTest, ASkeletonSheetKeepsItsLayoutWhenAPictureDoesNotDecode) {
  WritePicture("Assets/Spine/T/a.png", 20, 10, {255, 0, 0, 255});
  WritePicture("Assets/Spine/T/b.png", 10, 30, {0, 255, 0, 255});
  WritePicture("Assets/Spine/T/c.png", 16, 16, {0, 0, 255, 255});
  const auto json = nlohmann::json::parse(R"({"size": [40, 40], "bones": [{"name": "root"}],
    "slots": [{"name": "a", "bone": "root", "attachment": "a"}, {"name": "b", "bone": "root", "attachment": "b"},
              {"name": "c", "bone": "root", "attachment": "c"}],
    "skins": {"default": {"attachments": {
      "a": {"a": {"image": "Assets/Spine/T/a.png", "width": 20, "height": 10}},
      "b": {"b": {"image": "Assets/Spine/T/b.png", "width": 10, "height": 30}},
      "c": {"c": {"image": "Assets/Spine/T/c.png", "width": 16, "height": 16}}}}},
    "animations": {}})");
  std::string error;
  const auto data = SkeletonData::Parse(json, "Assets/Spine/T/t.skel.json", &error);
  ASSERT_TRUE(data) << error;
  const auto rects = [&] {
    SkeletonAtlas::ClearCache();
    auto atlas = SkeletonAtlas::For(*data);
    std::vector<Rect> out;
    for (const char* image : {"Assets/Spine/T/a.png", "Assets/Spine/T/b.png", "Assets/Spine/T/c.png"}) {
      const Sprite* sprite = atlas->Find(image);
      out.push_back(sprite != nullptr ? sprite->GetPixelRect() : Rect{});
    }
    return std::make_pair(atlas, out);
  };
  const auto [whole, wholeRects] = rects();
  EXPECT_EQ(whole->GetTexture()->GetPixels().At(static_cast<int>(wholeRects[0].x), static_cast<int>(wholeRects[0].y)).r, 255);

  // c keeps its PNG header (signature and size) and loses its pixels.
  const auto path = m_Root / "assets" / "Assets/Spine/T/c.png";
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  bytes.resize(33);
  bytes += std::string(64, 'x');
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

  LogCapture log;
  const auto [broken, brokenRects] = rects();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(brokenRects[i].x, wholeRects[i].x) << i;
    EXPECT_EQ(brokenRects[i].y, wholeRects[i].y) << i;
    EXPECT_EQ(brokenRects[i].width, wholeRects[i].width) << i;
  }
  const Bitmap& sheet = broken->GetTexture()->GetPixels();
  EXPECT_EQ(sheet.At(static_cast<int>(brokenRects[0].x) + 3, static_cast<int>(brokenRects[0].y) + 3).r, 255);
  EXPECT_EQ(sheet.At(static_cast<int>(brokenRects[1].x) + 3, static_cast<int>(brokenRects[1].y) + 3).g, 255);
  EXPECT_EQ(sheet.At(static_cast<int>(wholeRects[2].x) + 3, static_cast<int>(wholeRects[2].y) + 3).a, 0) << "c's place is blank";
  bool logged = false;
  for (const auto& e : log.Entries()) logged = logged || (e.level == LogLevel::Error && e.text.find("c.png") != std::string::npos);
  EXPECT_TRUE(logged);
  SkeletonAtlas::ClearCache();
}

}  // namespace
