// The decorate screen's fixed pictures (the empty-slot icons and the guide's room background)
// are named by address in code, not by a table, so nothing else notices when one goes missing
// or is rendered at the wrong size: read them from the shipped assets folder. The room
// backgrounds are checked for the bleed that lets them cover every screen shape.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/registry/EngineAssets.h"
#include "engine/render/Sprite.h"
#include "home/MainUI.h"

namespace {

struct ArtAddress {
  const char* address;
  float width;
  float height;
};

const ArtAddress kArt[] = {
    {"Assets/Sprite/Decorate/default_color.png", 200, 200},   {"Assets/Sprite/Decorate/default_house.png", 200, 200},
    {"Assets/Sprite/Decorate/default_toy.png", 200, 200},     {"Assets/Sprite/Decorate/default_scaffold.png", 200, 200},
    {"Assets/Sprite/Decorate/default_bowl.png", 200, 200},    {"Assets/Sprite/Decorate/default_water.png", 200, 200},
    {"Assets/Sprite/Bg/Decorate_1001_Guide.png", 1800, 3150},
};

TEST(ArtAddress, FixedDecoratePicturesLoadAtTheirSize) {
  engine::RegisterEngineAssets();
  engine::LogCapture log;
  for (const auto& art : kArt) {
    SCOPED_TRACE(art.address);
    ASSERT_TRUE(engine::Assets::Exists(art.address));
    auto sprite = engine::Assets::Load<engine::Sprite>(art.address);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetSize().x, art.width);
    EXPECT_EQ(sprite->GetSize().y, art.height);
    engine::Assets::Release<engine::Sprite>(art.address);
  }
  for (const auto& entry : log.Entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

// Every room background is drawn at native size, centred on the reference room; its bleed
// must cover the canvas of phones and tablets from 4:3 to 21:9, at home (zoom 1) and zoomed
// out on the decorate screen, or flat bands show beside or above the room.
TEST(ArtAddress, RoomBackgroundsCoverEveryScreenShapeAtEveryZoom) {
  engine::RegisterEngineAssets();
  const char* const backgrounds[] = {
      "Assets/Texture/Decorate/Room/1001.png",    "Assets/Texture/Decorate/Room/1002.png", "Assets/Texture/Decorate/Room/1003.png",
      "Assets/Texture/Decorate/Room/1004.png",    "Assets/Texture/Decorate/Room/1005.png", "Assets/Texture/Decorate/Room/1006.png",
      "Assets/Sprite/Bg/Decorate_1001_Guide.png",
  };
  struct Shape {
    const char* name;
    int width, height;
  };
  const Shape shapes[] = {{"4:3", 1536, 2048}, {"16:9", 1080, 1920}, {"19.5:9", 1080, 2340}, {"20:9", 1080, 2400}, {"21:9", 1080, 2520}};
  for (const char* address : backgrounds) {
    SCOPED_TRACE(address);
    auto sprite = engine::Assets::Load<engine::Sprite>(address);
    ASSERT_NE(sprite, nullptr);
    for (const Shape& shape : shapes) {
      SCOPED_TRACE(shape.name);
      engine::Vec2 canvas;
      engine::Screen::Fit(shape.width, shape.height, &canvas, nullptr);
      for (float zoom : {1.0f, meowt::MainUI::DecorateZoom}) {
        EXPECT_GE(sprite->GetSize().x * zoom, canvas.x - 0.5f) << "zoom " << zoom;
        EXPECT_GE(sprite->GetSize().y * zoom, canvas.y - 0.5f) << "zoom " << zoom;
      }
    }
    engine::Assets::Release<engine::Sprite>(address);
  }
}

}  // namespace
