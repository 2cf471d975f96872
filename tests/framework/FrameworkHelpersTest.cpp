// The helpers nothing in the game calls yet: file digests, asynchronous loads from the
// resource folder and the jump tween.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/render/DrawList.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRenderer.h"
#include "framework/asset/ExtensionResources.h"
#include "framework/util/ExtensionMethodDOTween.h"
#include "framework/util/FileUtil.h"
#include "framework/util/MethodExtension.h"
#include "support/ContentFixture.h"

namespace {

using Framework::ExtensionResources;
using Framework::FileUtil;

class FrameworkHelpersTest : public meowt::test::ContentTest {};

TEST_F(FrameworkHelpersTest, Md5OfFilesAndBytesIsLowerHexAndFailuresSaySo) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* digest;
  };
  const Case cases[] = {
      {"empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"more than one read", std::string(200 * 1024, 'a'), "87803ac1cabd226eeb9c7665efe2a758"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("digest.bin", c.bytes);
    // The same file is rewritten for each case, so the digest has to follow the current contents
    // and not the path.
    EXPECT_EQ(FileUtil::md5file((m_Root / "assets" / "digest.bin").string()), c.digest);
    const std::vector<std::uint8_t> bytes(c.bytes.begin(), c.bytes.end());
    EXPECT_EQ(FileUtil::md5byte(bytes), c.digest);
  }
  const std::string missing = (m_Root / "no-such-file").string();
  // A plain try block is used because the message is examined too. If nothing is thrown,
  // ADD_FAILURE marks the test as failed.
  try {
    FileUtil::md5file(missing);
    ADD_FAILURE() << "a missing file must throw";
  } catch (const std::runtime_error& e) {
    const std::string text = e.what();
    // rfind with start position 0 can match only at the beginning, so this tests for a prefix.
    EXPECT_EQ(text.rfind("md5file() fail, error:", 0), 0u) << text;
    EXPECT_NE(text.find(missing), std::string::npos) << "names the file: " << text;
  }
}

TEST_F(FrameworkHelpersTest, ResourceLoadsFinishAtTheFramesEndAndWakeTheirAwaiters) {
  Write("Resources/Panels/Box.prefab", R"({"name": "Box"})");
  Write("Resources/Panels/Note.txt", "not a prefab");
  // Three requests cover the possible outcomes: a prefab, a file of another type and no file. All
  // three finish, and a failure shows as a null asset instead of an exception.
  auto found = ExtensionResources::LoadResourcesAsync<engine::PrefabAsset>("Panels/Box.prefab");
  auto otherType = ExtensionResources::LoadResourcesAsync<engine::PrefabAsset>("Panels/Note.txt");
  auto missing = ExtensionResources::LoadResourcesAsync<engine::PrefabAsset>("Panels/None.prefab");
  EXPECT_FALSE(found->IsDone()) << "asynchronous: not within the call";
  auto awaiter = ExtensionResources::GetAwaiter(found);
  EXPECT_FALSE(awaiter.IsCompleted());
  int continued = 0;
  // The load is still pending, so the continuation is stored and not run.
  awaiter.OnCompleted([&] { ++continued; });
  EXPECT_EQ(continued, 0);
  {
    engine::LogCapture quiet;  // the loader reports the two failed loads itself
    Step();
  }
  EXPECT_TRUE(found->IsDone());
  ASSERT_NE(found->GetAsset(), nullptr);
  EXPECT_EQ(continued, 1) << "the completion ran the stored continuation once";
  EXPECT_TRUE(awaiter.IsCompleted());
  awaiter.GetResult();
  EXPECT_TRUE(otherType->IsDone());
  EXPECT_EQ(otherType->GetAsset(), nullptr) << "a text is no prefab";
  EXPECT_TRUE(missing->IsDone());
  EXPECT_EQ(missing->GetAsset(), nullptr);
  // A continuation stored after the end runs at once.
  int late = 0;
  ExtensionResources::GetAwaiter(found).OnCompleted([&] { ++late; });
  EXPECT_EQ(late, 1);
}

// A routine that awaits a load resumes after it, never before.
class Loader : public engine::Component {
public:
  // The path is taken by value so that the coroutine frame owns a copy. The caller passes a
  // temporary string that is gone once the starting expression ends, and a reference could dangle
  // after the first suspension.
  engine::Routine LoadThenNote(std::string path) {
    auto request = Framework::ExtensionResources::LoadResourcesAsync<engine::PrefabAsset>(path);
    co_await Framework::ExtensionResources::GetAwaiter(request);
    // The request is a local in the coroutine frame, so it is still there to be read after the
    // wait.
    loaded = request->GetAsset() != nullptr;
    resumed = true;
  }
  bool resumed = false;
  bool loaded = false;
};

TEST_F(FrameworkHelpersTest, ARoutineAwaitsAResourceLoad) {
  Write("Resources/Box.prefab", R"({"name": "Box"})");
  auto* loader = engine::GameObject::Create("Loader")->AddComponent<Loader>();
  loader->StartRoutine(loader->LoadThenNote("Box.prefab"));
  EXPECT_FALSE(loader->resumed);
  Step(3);
  EXPECT_TRUE(loader->resumed);
  EXPECT_TRUE(loader->loaded);
}

TEST_F(FrameworkHelpersTest, JumpZHopsAboveTheStraightPathAndLandsOnTheEnd) {
  engine::GameObject* go = engine::GameObject::Create("Jumper");
  go->GetRect().SetLocalPosition({0, 0});
  go->GetRect().SetLocalZ(0);
  Framework::ExtensionMethodDOTween::DoLocalJumpZ(go, {100, 50, 10}, 40, 2, 1.0f);
  float highest = 0;
  bool landedMidway = false;
  for (int frame = 1; frame <= 60; ++frame) {
    // Sixty steps of 1/60 s cover exactly the one-second tween, so the last pass sees the end
    // position.
    Step(1, 1.0 / 60.0);
    const float t = static_cast<float>(frame) / 60.0f;
    const float path = 10 * t;  // the straight path of z
    // Taking away the steady rise from 0 to 10 leaves just the height of the hop.
    const float above = go->GetRect().GetLocalZ() - path;
    EXPECT_GE(above, -0.01f) << "frame " << frame;
    highest = std::max(highest, above);
    // At frame 30, half the time is gone and the path stands at 5. With two equal hops the first
    // has just come down, so almost nothing is left above the path.
    if (frame == 30) landedMidway = std::abs(above) < 0.5f;
    EXPECT_NEAR(go->GetRect().GetLocalPosition().x, 100 * t, 0.5f) << "frame " << frame;
  }
  EXPECT_NEAR(highest, 40, 1.0f) << "each hop reaches the jump power";
  EXPECT_TRUE(landedMidway) << "two hops: the first lands halfway";
  EXPECT_FLOAT_EQ(go->GetRect().GetLocalZ(), 10);
  EXPECT_FLOAT_EQ(go->GetRect().GetLocalPosition().x, 100);
  EXPECT_FLOAT_EQ(go->GetRect().GetLocalPosition().y, 50);
  // Snapping keeps every value whole.
  go->GetRect().SetLocalPosition({0, 0});
  go->GetRect().SetLocalZ(0);
  // The target and jump power are chosen so that unsnapped values would be fractional: x moves 33
  // units in 30 frames, or 1.1 per frame. The loop stops after 20 frames, while the tween is still
  // under way.
  Framework::ExtensionMethodDOTween::DoLocalJumpZ(go, {33, 0, 0}, 7.3f, 1, 0.5f, true);
  for (int frame = 0; frame < 20; ++frame) {
    Step(1, 1.0 / 60.0);
    EXPECT_EQ(go->GetRect().GetLocalZ(), std::round(go->GetRect().GetLocalZ()));
    EXPECT_EQ(go->GetRect().GetLocalPosition().x, std::round(go->GetRect().GetLocalPosition().x));
  }
}

// Boxes that overlap at the centre, each drawn in its own colour.
engine::GameObject* ColouredBox(const char* name, engine::GameObject* parent, std::uint8_t red) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->GetRect().SetSizeDelta({200, 200});
  // The red byte doubles as the box's identity. It goes in as a fraction of 255, and DrawOrder
  // reads it back from the vertices.
  go->AddComponent<engine::Image>()->SetColor(engine::Color{red / 255.0f, 0, 0, 1});
  return go;
}

// The boxes' colours in the order the frame draws them.
std::vector<int> DrawOrder(const engine::World& world) {
  engine::UIRenderer renderer;
  engine::DrawList list;
  renderer.Build(world, &list, 540, 960, 0.5f);
  std::vector<int> reds;
  // A box is a quad of four vertices, so stepping by four takes one red value per box. The inner
  // loop matters because one command may hold several boxes.
  for (const auto& command : list.GetCommands())
    for (std::uint32_t i = 0; i < command.vertexCount; i += 4) reds.push_back(list.GetVertices()[command.vertexOffset + i].r);
  return reds;
}

// A node given its own layer draws over later ones and takes the touch before them; without
// touch detection the touch goes to what lies under it; a changed order or a removed canvas
// puts it back.
TEST_F(FrameworkHelpersTest, ACanvasLayerDrawsAndTakesTouchesInItsOrder) {
  engine::GameObject* first = ColouredBox("First", nullptr, 10);
  engine::GameObject* inner = ColouredBox("Inner", first, 20);
  engine::GameObject* second = ColouredBox("Second", nullptr, 30);
  // Without canvases a parent draws before its child, and both before a later sibling. The touch
  // goes to the box drawn last.
  EXPECT_EQ(DrawOrder(world()), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(engine::EventSystem::Raycast({0, 0})->GetGameObject(), second);

  // Touch detection is on unless the fourth argument turns it off, so inner takes over both the
  // drawing order and the touch.
  Framework::MethodExtension::AddCanvas(inner, 0, 5);
  EXPECT_EQ(DrawOrder(world()), (std::vector<int>{10, 30, 20})) << "the layer draws over the later sibling";
  EXPECT_EQ(engine::EventSystem::Raycast({0, 0})->GetGameObject(), inner);

  // Calling this again on the same node changes its settings and leaves the drawing order as it
  // was.
  Framework::MethodExtension::AddCanvas(inner, 0, 5, false);
  Step();  // the raycaster goes at the frame's end
  EXPECT_EQ(DrawOrder(world()), (std::vector<int>{10, 30, 20}));
  EXPECT_EQ(engine::EventSystem::Raycast({0, 0})->GetGameObject(), second) << "no touch detection: the touch passes";

  Framework::MethodExtension::AddCanvas(inner, 0, 5, true);
  EXPECT_TRUE(Framework::MethodExtension::SetCanvasLayer(inner, -1, 0));
  EXPECT_EQ(DrawOrder(world()), (std::vector<int>{20, 10, 30})) << "a lower layer draws under the scene";
  // Inner accepts touches again, yet it now lies beneath the others, so the topmost box still
  // wins.
  EXPECT_EQ(engine::EventSystem::Raycast({0, 0})->GetGameObject(), second);

  Framework::MethodExtension::RemoveCanvas(inner);
  // Checked before the next step on purpose: the drawing order changes at once, while the
  // components are looked for only after the frame has ended.
  EXPECT_EQ(DrawOrder(world()), (std::vector<int>{10, 20, 30})) << "back in its parent's layer at once";
  Step();
  EXPECT_EQ(inner->GetComponent<engine::Canvas>(), nullptr);
  EXPECT_EQ(inner->GetComponent<engine::GraphicRaycaster>(), nullptr);
  engine::LogCapture log;
  EXPECT_FALSE(Framework::MethodExtension::SetCanvasLayer(inner, 0, 1)) << "no canvas to change";
  EXPECT_TRUE(log.Contains("Inner has no canvas"));
  // Both calls accept a null node. The test needs nothing more than for them to return.
  Framework::MethodExtension::AddCanvas(nullptr, 0, 1);
  Framework::MethodExtension::RemoveCanvas(nullptr);
}

}  // namespace
