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

void AddQuadAt(DrawList& list, const std::shared_ptr<Texture>& texture, const ClipRect& clip, float x, float width = 1) {
  const Vertex corners[4] = {At(x, 0), At(x + width, 0), At(x + width, 1), At(x, 1)};
  list.AddQuad(texture, clip, corners);
}

// Each step adds one quad with texture index (0 = none, 1 = a, 2 = b) and clip index (0 = none, 1, 2).
// Quad k spans x = k .. k + width: with width 1 neighbours only touch, with 2.5 each overlaps
// the next two.
struct BatchCase {
  const char* name;
  std::vector<std::pair<int, int>> quads;
  std::vector<std::uint32_t> expectQuadsPerCommand;
  float width = 1;
};

class DrawListBatchTest : public ::testing::TestWithParam<BatchCase> {};

TEST_P(DrawListBatchTest, MergesRunsOfSameTextureAndClipInOrder) {
  const auto a = Texture::Create(Bitmap(2, 2), AlphaMode::Premultiplied, "a");
  const auto b = Texture::Create(Bitmap(2, 2), AlphaMode::Premultiplied, "b");
  const std::shared_ptr<Texture> textures[3] = {nullptr, a, b};
  const ClipRect clips[3] = {{}, {true, 0, 0, 10, 10}, {true, 5, 5, 10, 10}};
  DrawList list;
  float x = 0;
  for (auto [t, c] : GetParam().quads) AddQuadAt(list, textures[t], clips[c], x++, GetParam().width);

  const auto& commands = list.GetCommands();
  ASSERT_EQ(commands.size(), GetParam().expectQuadsPerCommand.size());
  std::vector<float> drawnAt;  // each quad's x in the order the commands draw them
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& cmd = commands[i];
    EXPECT_EQ(cmd.indexCount, GetParam().expectQuadsPerCommand[i] * 6) << "command " << i;
    const auto first = static_cast<std::size_t>(list.GetVertices()[cmd.vertexOffset].position.x);
    EXPECT_EQ(cmd.texture, textures[GetParam().quads[first].first]) << "command " << i;
    EXPECT_EQ(cmd.clip, clips[GetParam().quads[first].second]) << "command " << i;
    for (std::uint32_t k = 0; k < cmd.indexCount; ++k)
      EXPECT_LT(list.GetIndices()[cmd.indexOffset + k], cmd.vertexCount) << "indices count from the command's vertices";
    for (std::uint32_t k = 0; k < cmd.vertexCount; k += 4) drawnAt.push_back(list.GetVertices()[cmd.vertexOffset + k].position.x);
  }
  // Quads may only be drawn out of order where they do not overlap.
  for (std::size_t i = 0; i < drawnAt.size(); ++i)
    for (std::size_t j = i + 1; j < drawnAt.size(); ++j)
      if (drawnAt[i] > drawnAt[j]) {
        EXPECT_GE(drawnAt[i] - drawnAt[j], GetParam().width) << "overlapping quads swapped";
      }

  NullRenderer renderer;
  renderer.BeginFrame(Color::White());
  renderer.Submit(list);
  EXPECT_EQ(renderer.GetDrawCalls().size(), commands.size()) << "one draw call per command";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawListBatchTest,
    ::testing::Values(BatchCase{"SameTextureMerges", {{1, 0}, {1, 0}, {1, 0}}, {3}},
                      BatchCase{"ClipChangeSplits", {{1, 0}, {1, 1}, {1, 1}, {1, 2}}, {1, 2, 1}},
                      BatchCase{"SideBySideJoinsEarlierRun", {{1, 0}, {2, 0}, {1, 0}, {2, 0}, {0, 0}, {1, 0}}, {3, 2, 1}},
                      BatchCase{"UntexturedRunsMerge", {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {0, 0}}, {3, 2}},
                      BatchCase{"OverlapKeepsOrder", {{1, 0}, {2, 0}, {1, 0}}, {1, 1, 1}, 2.5f},
                      BatchCase{"OverlapKeepsOrderOfRuns", {{1, 0}, {2, 0}, {2, 0}, {1, 0}, {1, 0}}, {1, 2, 2}, 2.5f},
                      BatchCase{"LookBackStopsAtOverlap", {{1, 0}, {2, 0}, {0, 0}, {0, 0}, {0, 0}, {2, 0}}, {1, 1, 3, 1}, 2.5f}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

TEST(DrawListTest, GeometryWrittenThroughAllocateStillKeepsLaterQuadsAboveIt) {
  const auto a = Texture::Create(Bitmap(2, 2), AlphaMode::Premultiplied, "a");
  const auto mesh = Texture::Create(Bitmap(2, 2), AlphaMode::Premultiplied, "mesh");
  DrawList list;
  AddQuadAt(list, a, {}, 0);
  std::span<Vertex> v;
  std::span<std::uint32_t> idx;
  list.Allocate(mesh, {}, 3, 3, &v, &idx);
  v[0] = At(5, 0), v[1] = At(9, 0), v[2] = At(5, 1);
  idx[0] = 0, idx[1] = 1, idx[2] = 2;
  AddQuadAt(list, a, {}, 20);  // far from it: joins the first run
  AddQuadAt(list, a, {}, 6);   // under the mesh's triangle: must stay after it
  const auto& commands = list.GetCommands();
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].texture, a);
  EXPECT_EQ(commands[0].indexCount, 12u);
  EXPECT_EQ(commands[1].texture, mesh);
  EXPECT_EQ(commands[2].texture, a);
  EXPECT_EQ(commands[2].indexCount, 6u) << "the quad at 6 overlaps the mesh and cannot move before it";
}

// After a barrier nothing joins an earlier command, even one it does not overlap: a layer
// drawn later stays over everything before it.
TEST(DrawListTest, ABarrierKeepsLaterGeometryOutOfEarlierCommands) {
  const auto a = Texture::Create(Bitmap(2, 2), AlphaMode::Premultiplied, "a");
  const auto b = Texture::Create(Bitmap(2, 2), AlphaMode::Premultiplied, "b");
  DrawList list;
  AddQuadAt(list, a, {}, 0);
  AddQuadAt(list, b, {}, 10);
  AddQuadAt(list, a, {}, 20);  // far from b: joins the first command
  EXPECT_EQ(list.GetCommands().size(), 2u);
  list.Barrier();
  AddQuadAt(list, b, {}, 30);  // the last command's texture, yet a new layer
  AddQuadAt(list, a, {}, 40);
  ASSERT_EQ(list.GetCommands().size(), 4u);
  EXPECT_EQ(list.GetCommands()[2].texture, b);
  EXPECT_EQ(list.GetCommands()[3].texture, a);
  list.Clear();
  AddQuadAt(list, a, {}, 0);
  AddQuadAt(list, a, {}, 5);
  EXPECT_EQ(list.GetCommands().size(), 1u) << "Clear forgets the barrier";
}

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
