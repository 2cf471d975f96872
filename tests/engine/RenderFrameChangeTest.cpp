#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/InputQueue.h"
#include "engine/platform/App.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameChangeTracker.h"
#include "engine/render/Texture.h"
#include "engine/text/FontLibrary.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

using Change = FrameChangeTracker::Change;

// Two quads (one textured, one plain) on a 200 × 100 surface.
struct Frame {
  std::shared_ptr<Texture> texture = Texture::Create(Bitmap(4, 4), AlphaMode::Premultiplied, "t");
  Vec2 first{10, 10};
  Vec2 second{120, 40};
  ClipRect clip;
  Color clear = Color(1, 1, 1);
  int width = 200, height = 100;

  DrawList Build() const {
    DrawList list;
    auto quad = [](Vec2 at) {
      return std::to_array<Vertex>({Vertex{at, 255, 255, 255, 255, {0, 0}}, Vertex{{at.x + 20, at.y}, 255, 255, 255, 255, {1, 0}},
                                    Vertex{{at.x + 20, at.y + 20}, 255, 255, 255, 255, {1, 1}},
                                    Vertex{{at.x, at.y + 20}, 255, 255, 255, 255, {0, 1}}});
    };
    const auto a = quad(first);
    const auto b = quad(second);
    Vertex ca[4], cb[4];
    std::copy(a.begin(), a.end(), ca);
    std::copy(b.begin(), b.end(), cb);
    list.AddQuad(texture, clip, ca);
    list.AddQuad(nullptr, {}, cb);
    return list;
  }
};

struct ChangeCase {
  const char* name;
  std::function<void(Frame&)> change;
  Change expected;
  ClipRect damage;  // the single damage rectangle expected for Part
};

class FrameChangeTrackerTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(FrameChangeTrackerTest, ComparesTheNextFrameWithTheRememberedOne) {
  Frame frame;
  FrameChangeTracker tracker;
  std::vector<ClipRect> damage;
  EXPECT_EQ(tracker.Compare(frame.Build(), frame.clear, frame.width, frame.height, &damage), Change::Whole) << "nothing is remembered yet";
  tracker.Remember(frame.Build(), frame.clear, frame.width, frame.height);

  GetParam().change(frame);
  const Change got = tracker.Compare(frame.Build(), frame.clear, frame.width, frame.height, &damage);
  EXPECT_EQ(got, GetParam().expected);
  EXPECT_EQ(tracker.Differs(frame.Build(), frame.clear, frame.width, frame.height), GetParam().expected != Change::None);
  if (GetParam().expected == Change::Part) {
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_EQ(damage[0], GetParam().damage) << "the old and the new place, a pixel of slack around";
  } else {
    EXPECT_TRUE(damage.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameChangeTrackerTest,
    ::testing::Values(ChangeCase{"Nothing", [](Frame&) {}, Change::None, {}},
                      ChangeCase{"QuadMoved",
                                 [](Frame& f) {
                                   f.first = {14, 10};
                                 },
                                 Change::Part,
                                 {true, 9, 9, 26, 22}},
                      ChangeCase{"ClipChanged",
                                 [](Frame& f) {
                                   f.clip = {true, 100, 0, 100, 100};
                                 },
                                 Change::Whole,
                                 {}},
                      ChangeCase{"TexturePixelsReplaced", [](Frame& f) { f.texture->SetPixels(Bitmap(4, 4)); }, Change::Whole, {}},
                      ChangeCase{"OtherTexture", [](Frame& f) { f.texture = Texture::Create(Bitmap(4, 4)); }, Change::Whole, {}},
                      ChangeCase{"ClearColour", [](Frame& f) { f.clear = Color(0, 0, 0); }, Change::Whole, {}},
                      ChangeCase{"SurfaceSize", [](Frame& f) { f.width = 300; }, Change::Whole, {}},
                      ChangeCase{"PlainQuadNudged",
                                 [](Frame& f) {
                                   f.second = {120, 41};
                                 },
                                 Change::Part,
                                 {true, 119, 39, 22, 23}},
                      ChangeCase{"MovedAcrossMostOfTheSurface",
                                 [](Frame& f) {
                                   f.first = {180, 80};
                                 },
                                 Change::Whole,
                                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameChangeTrackerInvalidateTest, AnInvalidatedTrackerSaysWhole) {
  Frame frame;
  FrameChangeTracker tracker;
  std::vector<ClipRect> damage;
  tracker.Remember(frame.Build(), frame.clear, frame.width, frame.height);
  tracker.Invalidate();
  EXPECT_EQ(tracker.Compare(frame.Build(), frame.clear, frame.width, frame.height, &damage), Change::Whole);
}

// A window system may show the first frame drawn after a resize at the old buffer size (or
// not at all); the tracker keeps saying Whole until the new size has held, so the picture is
// drawn again and again until it shows, whether the size was seen changing in the frames or
// only reported by the window.
TEST(FrameChangeTrackerResizeTest, FramesAfterASizeChangeAreDrawnWholeUntilTheSizeSettles) {
  struct Case {
    const char* name;
    bool reported;  // NoteResize (the window's resize event) rather than a new size alone
  };
  for (const Case& c : {Case{"SizeSeen", false}, Case{"ResizeReported", true}}) {
    SCOPED_TRACE(c.name);
    Frame frame;
    FrameChangeTracker tracker;
    std::vector<ClipRect> damage;
    tracker.Remember(frame.Build(), frame.clear, frame.width, frame.height);
    ASSERT_EQ(tracker.Compare(frame.Build(), frame.clear, frame.width, frame.height, &damage), Change::None);
    if (c.reported)
      tracker.NoteResize();
    else
      frame.width = 320;
    for (int i = 0; i < FrameChangeTracker::kSettleFrames; ++i) {
      ASSERT_EQ(tracker.Compare(frame.Build(), frame.clear, frame.width, frame.height, &damage), Change::Whole) << "frame " << i;
      EXPECT_TRUE(tracker.Differs(frame.Build(), frame.clear, frame.width, frame.height));
      tracker.Remember(frame.Build(), frame.clear, frame.width, frame.height);
    }
    EXPECT_FALSE(tracker.IsSettling());
    EXPECT_EQ(tracker.Compare(frame.Build(), frame.clear, frame.width, frame.height, &damage), Change::None)
        << "once the size has held, an unchanged frame is skipped again";
    // A size that keeps changing (a drag) keeps the frames whole.
    frame.width = 330;
    tracker.Remember(frame.Build(), frame.clear, frame.width, frame.height);
    EXPECT_TRUE(tracker.IsSettling());
  }
}

// Turns its image red while a pointer is held on it.
class PressTint : public Component, public IPointerDownHandler {
public:
  void OnPointerDown(const PointerEventData&) override { GetGameObject()->GetComponent<Image>()->SetColor(Color(1, 0, 0)); }
};

// Moves its object one canvas unit right every `every` frames.
class Stepper : public Component {
public:
  explicit Stepper(int every) : m_Every(every) {}

protected:
  void Update() override {
    if (++m_Count % m_Every != 0) return;
    RectTransform& rt = GetGameObject()->GetRect();
    rt.SetAnchoredPosition(rt.GetAnchoredPosition() + Vec2(7, 3));
  }

private:
  int m_Every;
  int m_Count = 0;
};

GameObject* Box(const char* name, Vec2 at, Vec2 size, Color color) {
  GameObject* go = GameObject::Create(name);
  go->GetRect().SetAnchoredPosition(at);
  go->GetRect().SetSizeDelta(size);
  go->AddComponent<Image>()->SetColor(color);
  return go;
}

class AppIdleTest : public meowt::test::EngineTest {
protected:
  void TearDown() override {
    world().Reset();
    Screen::SetPixelSize(540, 960);
    EngineTest::TearDown();
  }
};

TEST_F(AppIdleTest, AStillSceneIsDrawnOnceAndThenNotAgain) {
  App app(AppOptions::Parse({"--headless", "--size", "108x192"}), std::make_unique<HeadlessBackend>());
  if (!app.Init()) GTEST_SKIP() << "no video device";
  Box("Still", {0, 0}, {400, 400}, Color(0, 1, 0));
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(app.RunFrame());
  EXPECT_EQ(app.GetFrameCount(), 20);
  EXPECT_EQ(app.GetDrawnFrameCount(), 1) << "frames that change nothing are not drawn";
  EXPECT_FALSE(app.DrewLastFrame());
  app.RequestRedraw();
  ASSERT_TRUE(app.RunFrame());
  EXPECT_EQ(app.GetDrawnFrameCount(), 2) << "a surface that lost its content is drawn again";
}

struct Trigger {
  const char* name;
  // Starts a change of the scene (`box` is an image, `label` a label), before the frame runs.
  std::function<void(GameObject* box, Label* label)> start;
};

class AppIdleTriggerTest : public AppIdleTest, public ::testing::WithParamInterface<Trigger> {};

TEST_P(AppIdleTriggerTest, SomethingThatChangesThePictureMakesTheFrameDraw) {
  App app(AppOptions::Parse({"--headless", "--size", "108x192"}), std::make_unique<HeadlessBackend>());
  if (!app.Init()) GTEST_SKIP() << "no video device";
  if (FontLibrary::Get(false, 32) == nullptr) GTEST_SKIP() << "Noto Sans CJK is not installed";
  GameObject* box = Box("Box", {0, 0}, {400, 400}, Color(0, 1, 0));
  box->AddComponent<PressTint>();
  GameObject* text = GameObject::Create("Text");
  text->GetRect().SetSizeDelta({800, 200});
  text->GetRect().SetAnchoredPosition({0, 600});
  Label* label = text->AddComponent<Label>();
  label->SetText("12");
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(app.RunFrame());
  ASSERT_EQ(app.GetDrawnFrameCount(), 1);

  GetParam().start(box, label);
  ASSERT_TRUE(app.RunFrame());
  EXPECT_TRUE(app.DrewLastFrame());
  EXPECT_EQ(app.GetDrawnFrameCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Triggers, AppIdleTriggerTest,
                         ::testing::Values(Trigger{"Tween",
                                                   [](GameObject* box, Label*) {
                                                     Tween::AnchorPosTo(box, {200, 0}, 1.0f);
                                                   }},
                                           Trigger{"LabelText", [](GameObject*, Label* label) { label->SetText("13"); }},
                                           Trigger{"PointerDown",
                                                   [](GameObject*, Label*) {
                                                     InputEvent down;
                                                     down.type = InputEvent::Type::PointerDown;
                                                     down.pixel = {54, 96};  // the middle of the window, on the box
                                                     InputQueue::Push(down);
                                                   }},
                                           Trigger{"Deactivated", [](GameObject* box, Label*) { box->SetActive(false); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs the same moving scene with or without skipping, capturing some frames.
std::vector<Bitmap> CaptureMovingScene(bool skip, int* drawn) {
  AppOptions options = AppOptions::Parse({"--headless", "--size", "216x384"});
  options.drawEveryFrame = !skip;
  App app(options, std::make_unique<HeadlessBackend>());
  std::vector<Bitmap> shots;
  if (!app.Init()) return shots;
  GameObject* back = GameObject::Create("Back");
  back->GetRect().SetAnchors({0, 0}, {1, 1});
  back->GetRect().SetSizeDelta({0, 0});
  back->AddComponent<Image>()->SetColor(Color(0.9f, 0.8f, 0.7f));
  GameObject* slow = GameObject::Create("Slow");
  slow->GetRect().SetSizeDelta({150, 90});
  slow->GetRect().SetLocalRotationZ(20);  // edges at fractional pixels
  slow->AddComponent<Image>()->SetColor(Color(0.2f, 0.4f, 0.9f, 0.6f));
  slow->AddComponent<Stepper>(4);
  GameObject* fast = GameObject::Create("Fast");
  fast->GetRect().SetAnchoredPosition({-300, 500});
  fast->GetRect().SetSizeDelta({60, 60});
  fast->AddComponent<Image>()->SetColor(Color(1, 0, 0, 0.5f));
  Box("Still", {200, -600}, {100, 100}, Color(0, 0.6f, 0));
  Tween::AnchorPosTo(fast, {300, -500}, 0.3f);
  for (int frame = 1; frame <= 40; ++frame) {
    if (frame % 6 == 0) app.RequestCapture([&shots](const Bitmap* b) { shots.push_back(b != nullptr ? *b : Bitmap()); });
    app.RunFrame();
  }
  *drawn = app.GetDrawnFrameCount();
  return shots;
}

TEST_F(AppIdleTest, HeadlessCapturesAreTheSameWithSkippingOnAndOff) {
  int drawnAll = 0, drawnSkipping = 0;
  const std::vector<Bitmap> all = CaptureMovingScene(false, &drawnAll);
  if (all.empty()) GTEST_SKIP() << "no video device";
  world().Reset();
  TweenManager::Get().Clear();
  const std::vector<Bitmap> skipping = CaptureMovingScene(true, &drawnSkipping);
  EXPECT_EQ(drawnAll, 40);
  EXPECT_LT(drawnSkipping, 40) << "frames where nothing moved were skipped";
  ASSERT_EQ(skipping.size(), all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    ASSERT_EQ(skipping[i].GetWidth(), all[i].GetWidth());
    EXPECT_TRUE(skipping[i].Bytes() == all[i].Bytes()) << "capture " << i << " differs";
  }
}

}  // namespace
