// The decorate screen's fixed pictures (the empty-slot icons and the guide's room background)
// are named by address in code, not by a table, so nothing else notices when one goes missing
// or is rendered at the wrong size: read them from the shipped assets folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/EngineAssets.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace {

struct ArtAddress {
  const char* address;
  float width;
  float height;
};

const ArtAddress kArt[] = {
    {"Assets/Sprite/Decorate/default_color.png", 200, 200},
    {"Assets/Sprite/Decorate/default_house.png", 200, 200},
    {"Assets/Sprite/Decorate/default_toy.png", 200, 200},
    {"Assets/Sprite/Decorate/default_scaffold.png", 200, 200},
    {"Assets/Sprite/Decorate/default_bowl.png", 200, 200},
    {"Assets/Sprite/Decorate/default_water.png", 200, 200},
    {"Assets/Sprite/Bg/Decorate_1001_Guide.png", 1080, 1920},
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

}  // namespace
