#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

Vertex At(float x, float y) {
  Vertex v;
  v.position = {x, y};
  return v;
}

void AddQuadAt(DrawList& list, const std::shared_ptr<Texture>& texture, const ClipRect& clip, float x) {
  const Vertex corners[4] = {At(x, 0), At(x + 1, 0), At(x + 1, 1), At(x, 1)};
  list.AddQuad(texture, clip, corners);
}

// Each step adds one quad with texture index (0 = none, 1 = a, 2 = b) and clip index (0 = none, 1, 2).
struct BatchCase {
  const char* name;
  std::vector<std::pair<int, int>> quads;
  std::vector<std::uint32_t> expectQuadsPerCommand;
};

class DrawListBatchTest : public ::testing::TestWithParam<BatchCase> {};

TEST_P(DrawListBatchTest, MergesRunsOfSameTextureAndClipInOrder) {
  const auto a = Texture::Create(Bitmap(2, 2), AlphaMode::Premultiplied, "a");
  const auto b = Texture::Create(Bitmap(2, 2), AlphaMode::Premultiplied, "b");
  const std::shared_ptr<Texture> textures[3] = {nullptr, a, b};
  const ClipRect clips[3] = {{}, {true, 0, 0, 10, 10}, {true, 5, 5, 10, 10}};
  DrawList list;
  float x = 0;
  for (auto [t, c] : GetParam().quads) AddQuadAt(list, textures[t], clips[c], x++);

  const auto& commands = list.GetCommands();
  ASSERT_EQ(commands.size(), GetParam().expectQuadsPerCommand.size());
  std::uint32_t quad = 0;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& cmd = commands[i];
    EXPECT_EQ(cmd.indexCount, GetParam().expectQuadsPerCommand[i] * 6) << "command " << i;
    EXPECT_EQ(cmd.texture, textures[GetParam().quads[quad].first]) << "command " << i;
    EXPECT_EQ(cmd.clip, clips[GetParam().quads[quad].second]) << "command " << i;
    // Order preserved: the command's first vertex is the first quad of its run.
    EXPECT_FLOAT_EQ(list.GetVertices()[cmd.vertexOffset].position.x, static_cast<float>(quad)) << "command " << i;
    for (std::uint32_t k = 0; k < cmd.indexCount; ++k)
      EXPECT_LT(list.GetIndices()[cmd.indexOffset + k], cmd.vertexCount) << "indices count from the command's vertices";
    quad += GetParam().expectQuadsPerCommand[i];
  }

  NullRenderer renderer;
  renderer.BeginFrame(Color::White());
  renderer.Submit(list);
  EXPECT_EQ(renderer.GetDrawCalls().size(), commands.size()) << "one draw call per command";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawListBatchTest,
    ::testing::Values(BatchCase{"SameTextureMerges", {{1, 0}, {1, 0}, {1, 0}}, {3}},
                      BatchCase{"TextureChangeSplits", {{1, 0}, {2, 0}, {1, 0}}, {1, 1, 1}},
                      BatchCase{"ClipChangeSplits", {{1, 0}, {1, 1}, {1, 1}, {1, 2}}, {1, 2, 1}},
                      BatchCase{"UntexturedRunsMerge", {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {0, 0}}, {2, 2, 1}},
                      BatchCase{"OrderIsNeverReshuffled", {{1, 0}, {2, 0}, {2, 0}, {1, 0}, {1, 0}}, {1, 2, 2}}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

TEST(DrawListTest, EmptyClipAndClipIntersection) {
  DrawList list;
  AddQuadAt(list, nullptr, {true, 3, 3, 0, 5}, 0);
  EXPECT_TRUE(list.GetCommands().empty()) << "geometry under an empty clip cannot show";

  const ClipRect a{true, 0, 0, 100, 50}, b{true, 60, 20, 100, 100};
  EXPECT_EQ(ClipRect::Intersect(a, b), (ClipRect{true, 60, 20, 40, 30}));
  EXPECT_EQ(ClipRect::Intersect(a, {}), a) << "a disabled clip is the whole window";
  EXPECT_TRUE(ClipRect::Intersect(a, {true, 200, 200, 5, 5}).IsEmpty());
}

TEST(DrawListTest, TexturesUploadLazilyAgainAfterNewPixelsAndAreForgottenWhenDestroyed) {
  NullRenderer renderer;
  auto texture = Texture::Create(Bitmap(4, 4), AlphaMode::Premultiplied, "t");
  EXPECT_EQ(texture->GetWidth(), 4) << "the size is known without any upload";
  EXPECT_FALSE(renderer.HasTexture(texture->GetId()));
  DrawList list;
  AddQuadAt(list, texture, {}, 0);
  renderer.Submit(list);
  renderer.Submit(list);
  EXPECT_EQ(renderer.GetUploadCount(), 1);
  texture->SetPixels(Bitmap(8, 8));
  renderer.Submit(list);
  EXPECT_EQ(renderer.GetUploadCount(), 2);
  const std::uint64_t id = texture->GetId();
  list.Clear();
  texture.reset();
  EXPECT_FALSE(renderer.HasTexture(id));
}

}  // namespace
