// Data checks of the shipped cat skeletons and their prefabs, read from the real assets folder:
// what the game asks of them by name (skins from the skin table, animations from the code and
// the decoration table), that every picture they name exists, that the board cat stays on its
// two cells, that animations hand over cleanly, and that every prefab builds without problems.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/registry/EngineAssets.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "support/EngineTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const char* kBoard = "Assets/Spine/Cat/CatBoard.skel.json";
const char* kRoom = "Assets/Spine/RoomCat/CatRoom.skel.json";
const char* kCurtain = "Assets/Spine/Transition/CatCurtain.skel.json";
const char* kClick = "Assets/Spine/Common/click/click.skel.json";
const char* kGuide1 = "Assets/Spine/Guide/Guide_1.skel.json";
const char* kGuide2 = "Assets/Spine/Guide/Guide_2.skel.json";

fs::path AssetsDir() { return fs::path(Application::ContentRoot()) / "assets"; }

// The cells of a tab-separated table text, one vector per non-empty line.
std::vector<std::vector<std::string>> ReadTable(const std::string& name) {
  std::ifstream in(AssetsDir() / "Resources" / "TableData" / (name + ".txt"), std::ios::binary);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> cells;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, '\t')) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

std::vector<std::string> SkinNames() {
  std::vector<std::string> names;
  for (const auto& row : ReadTable("Skin"))
    if (row.size() > 3) names.push_back(row[3]);
  return names;
}

std::vector<std::string> ActionAnimations() {
  std::vector<std::string> names;
  for (const auto& row : ReadTable("Decorate"))
    if (row.size() > 7 && row[1] == "Action") names.push_back(row[7]);
  return names;
}

std::shared_ptr<SkeletonData> ParseFile(const std::string& address, std::string* error) {
  std::ifstream in(AssetsDir() / address, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  if (j.is_discarded()) {
    *error = "not valid JSON";
    return nullptr;
  }
  return SkeletonData::Parse(j, address, error);
}

std::vector<std::string> Shipped(const std::string& suffix) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(AssetsDir() / "Assets" / "Spine")) {
    const std::string p = e.path().generic_string();
    if (e.is_regular_file() && p.size() > suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0)
      out.push_back(fs::relative(e.path(), AssetsDir()).generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool Near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; }

class SkeletonAssetTest : public meowt::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    Assets::Clear();
    SkeletonAtlas::ClearCache();
    RegisterEngineAssets();
  }
  void TearDown() override {
    Assets::Clear();
    SkeletonAtlas::ClearCache();
    EngineTest::TearDown();
  }
};

TEST_F(SkeletonAssetTest, EveryShippedSkeletonParsesAndNamesOnlyExistingPictures) {
  const std::vector<std::string> files = Shipped(".skel.json");
  ASSERT_EQ(files, (std::vector<std::string>{kBoard, kClick, kGuide1, kGuide2, kRoom, kCurtain}));
  for (const std::string& address : files) {
    SCOPED_TRACE(address);
    std::string error;
    auto data = ParseFile(address, &error);
    ASSERT_TRUE(data) << error;
    for (const std::string& image : data->ImageAddresses()) EXPECT_TRUE(Assets::Exists(image)) << image;
    // Every attachment an animation keys must exist in every skin (or be "" for nothing).
    for (const auto& [animName, anim] : data->animations)
      for (const SlotTimeline& tl : anim.slots)
        for (const AttachmentKey& key : tl.attachment) {
          if (key.name.empty()) continue;
          for (const auto& [skinName, skin] : data->skins) {
            auto slot = skin.attachments.find(tl.slot);
            EXPECT_TRUE(slot != skin.attachments.end() && slot->second.count(key.name) != 0)
                << animName << " keys '" << key.name << "' missing from skin " << skinName;
          }
        }
  }
}

TEST_F(SkeletonAssetTest, SkeletonsHaveTheSkinsAndAnimationsTheGameAsksFor) {
  const std::vector<std::string> skins = SkinNames();
  ASSERT_EQ(skins.size(), 8u);
  std::vector<std::string> roomAnims = ActionAnimations();
  ASSERT_FALSE(roomAnims.empty());
  roomAnims.push_back("idle");
  const std::map<std::string, std::vector<std::string>> wanted = {{kBoard, {"idle", "hit", "run", "run2"}}, {kRoom, roomAnims}};
  for (const auto& [address, anims] : wanted) {
    SCOPED_TRACE(address);
    std::string error;
    auto data = ParseFile(address, &error);
    ASSERT_TRUE(data) << error;
    EXPECT_NE(data->FindSkin("default"), nullptr);
    for (const std::string& skin : skins) {
      const SkinData* s = data->FindSkin(skin);
      ASSERT_NE(s, nullptr) << "skin " << skin;
      // A skin carries a picture for every slot's setup attachment, so switching skins
      // replaces every part.
      for (std::size_t i = 0; i < data->slots.size(); ++i) {
        const std::string& att = data->slots[i].attachment;
        if (att.empty()) continue;
        auto slot = s->attachments.find(static_cast<int>(i));
        EXPECT_TRUE(slot != s->attachments.end() && slot->second.count(att) != 0) << skin << " lacks " << att;
      }
    }
    for (const std::string& anim : anims) {
      const AnimationData* a = data->FindAnimation(anim);
      ASSERT_NE(a, nullptr) << "animation " << anim;
      EXPECT_GT(a->duration, 0.1f) << anim;
    }
  }
}

TEST_F(SkeletonAssetTest, BoardCatCoversItsTwoCellsInTheSetupPose) {
  std::string error;
  auto data = ParseFile(kBoard, &error);
  ASSERT_TRUE(data) << error;
  EXPECT_TRUE(Near(data->size, {75, 150}));
  for (const std::string& skinName : SkinNames()) {
    SCOPED_TRACE(skinName);
    Skeleton skeleton(data);
    ASSERT_TRUE(skeleton.SetSkin(skinName));
    skeleton.SetToSetupPose();
    skeleton.UpdateWorldTransform();
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    const SkinData& skin = *data->FindSkin(skinName);
    // Every picture of the skin (all eye states too) where its slot's bone puts it.
    for (const auto& [slot, atts] : skin.attachments)
      for (const auto& [name, att] : atts) {
        const Affine m = skeleton.Bones()[static_cast<std::size_t>(data->slots[static_cast<std::size_t>(slot)].bone)].world *
                         Affine::TRS(att.position, att.rotation, {1, 1});
        const float x0 = -att.pivot.x * att.size.x, y0 = -att.pivot.y * att.size.y;
        for (Vec2 c : {Vec2{x0, y0}, Vec2{x0 + att.size.x, y0}, Vec2{x0, y0 + att.size.y}, Vec2{x0 + att.size.x, y0 + att.size.y}}) {
          const Vec2 p = m.Apply(c);
          minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
          minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
      }
    EXPECT_GE(minX, -37.5f - 2);
    EXPECT_LE(maxX, 37.5f + 2);
    EXPECT_GE(minY, -37.5f - 2);
    EXPECT_LE(maxY, 112.5f + 2);
    // It fills them: head at the front cell, tail at the back one.
    EXPECT_GT(maxY, 105.0f);
    EXPECT_LT(minY, -30.0f);
  }
}

// Slot attachments are not reset between animations, so every animation that shows or hides
// a picture in a slot must key that slot at its start, or the eyes shut by one animation stay
// shut in the next. Bones are reset, but a jump still shows: a loop must end where it starts,
// and the once-played ones (hit, the room actions, which hand over to idle) must start and end
// in the setup pose.
TEST_F(SkeletonAssetTest, AnimationsHandOverWithoutJumpsOrStuckPictures) {
  const std::map<std::string, std::set<std::string>> loops = {
      {kBoard, {"idle", "run", "run2"}}, {kRoom, {"idle"}}, {kGuide1, {"animation"}}, {kGuide2, {"animation"}}};
  for (const auto& [address, looping] : loops) {
    SCOPED_TRACE(address);
    std::string error;
    auto data = ParseFile(address, &error);
    ASSERT_TRUE(data) << error;
    std::set<int> keyedSlots;
    for (const auto& [name, anim] : data->animations)
      for (const SlotTimeline& tl : anim.slots)
        if (!tl.attachment.empty()) keyedSlots.insert(tl.slot);
    for (const auto& [name, anim] : data->animations) {
      SCOPED_TRACE(name);
      for (int slot : keyedSlots) {
        auto tl = std::find_if(anim.slots.begin(), anim.slots.end(), [&](const SlotTimeline& t) { return t.slot == slot; });
        EXPECT_TRUE(tl != anim.slots.end() && !tl->attachment.empty() && tl->attachment.front().time == 0.0f)
            << "slot " << data->slots[static_cast<std::size_t>(slot)].name << " not keyed at 0";
      }
      const bool loop = looping.count(name) != 0;
      for (const BoneTimeline& tl : anim.bones) {
        const std::string& bone = data->bones[static_cast<std::size_t>(tl.bone)].name;
        auto check = [&](auto first, auto last, auto rest, const char* what) {
          if (loop) {
            EXPECT_TRUE(Near(first, last)) << bone << " " << what << " does not loop";
          } else {
            EXPECT_TRUE(Near(first, rest)) << bone << " " << what << " does not start at rest";
            EXPECT_TRUE(Near(last, rest)) << bone << " " << what << " does not end at rest";
          }
        };
        if (!tl.translate.empty()) check(tl.translate.front().value, tl.translate.back().value, Vec2{0, 0}, "translate");
        if (!tl.scale.empty()) check(tl.scale.front().value, tl.scale.back().value, Vec2{1, 1}, "scale");
        if (!tl.rotate.empty()) check(Vec2{tl.rotate.front().value, 0}, Vec2{tl.rotate.back().value, 0}, Vec2{0, 0}, "rotate");
        // Keys start at 0; a loop's last key sits at its end, so the wrap is where the keys meet.
        std::vector<std::pair<float, float>> spans;  // first and last key time of each timeline
        if (!tl.translate.empty()) spans.push_back({tl.translate.front().time, tl.translate.back().time});
        if (!tl.scale.empty()) spans.push_back({tl.scale.front().time, tl.scale.back().time});
        if (!tl.rotate.empty()) spans.push_back({tl.rotate.front().time, tl.rotate.back().time});
        for (const auto& [first, last] : spans) {
          EXPECT_EQ(first, 0.0f) << bone;
          if (loop) {
            EXPECT_NEAR(last, anim.duration, 1e-4) << bone;
          }
        }
      }
    }
  }
}

TEST_F(SkeletonAssetTest, EveryCatPrefabInstantiatesWithoutProblems) {
  std::map<std::string, std::string> wantedSkin = {{"Assets/Spine/Cat/CatBoard.prefab", "orange"}};
  for (const auto& row : ReadTable("Decorate"))
    if (row.size() > 7 && row[1] == "Color") {
      const std::string& address = row[7];
      const auto at = address.find("CatRoom_");
      ASSERT_NE(at, std::string::npos) << address;
      wantedSkin[address] = address.substr(at + 8, address.size() - at - 8 - std::string(".prefab").size());
    }
  ASSERT_EQ(wantedSkin.size(), 9u);
  // The cats' prefabs are the ones under Assets/Spine/Cat/ (the tap effect has its own folder).
  std::vector<std::string> shipped;
  for (std::string& address : Shipped(".prefab"))
    if (address.rfind("Assets/Spine/Cat/", 0) == 0) shipped.push_back(std::move(address));
  std::vector<std::string> named;
  for (const auto& [address, skin] : wantedSkin) named.push_back(address);
  EXPECT_EQ(shipped, named);

  for (const auto& [address, skin] : wantedSkin) {
    SCOPED_TRACE(address);
    LogCapture log;
    auto asset = Assets::Load<PrefabAsset>(address);
    ASSERT_TRUE(asset);
    std::vector<std::string> problems;
    GameObject* cat = Prefab::Instantiate(asset, nullptr, &problems);
    ASSERT_NE(cat, nullptr);
    EXPECT_TRUE(problems.empty()) << problems.front();
    for (const auto& e : log.Entries()) EXPECT_NE(e.level, LogLevel::Error) << e.text;
    auto* view = cat->GetComponent<SkeletonGraphic>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetSkeleton(), nullptr);
    EXPECT_EQ(view->GetSkeleton()->GetSkinName(), skin);
    auto entry = view->GetAnimationState()->GetCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->GetAnimationName(), "idle");
    EXPECT_TRUE(entry->GetLoop());
    GameObject::Destroy(cat);
    Assets::Release<PrefabAsset>(address);
  }
  // The board cat's pivot is the centre of its rear cell: a quarter up its 150-unit height.
  auto board = Assets::Load<PrefabAsset>("Assets/Spine/Cat/CatBoard.prefab");
  ASSERT_TRUE(board);
  GameObject* cat = Prefab::Instantiate(board, nullptr);
  EXPECT_EQ(cat->GetName(), "CatBoard");
  EXPECT_TRUE(Near(cat->GetRect().GetSizeDelta(), {75, 150}));
  EXPECT_TRUE(Near(cat->GetRect().GetPivot(), {0.5f, 0.25f}));
  GameObject::Destroy(cat);
}

// The engine's atlas packs the pictures of a skeleton into one texture: every skin's for a
// skeleton of small pictures, so that the board's cats of every coat draw in one batch; one
// skin's for a skeleton of large ones (the room cat: one coat shown at a time).
TEST_F(SkeletonAssetTest, EachSkeletonPacksIntoOneAtlas) {
  for (const char* address : {kBoard, kRoom, kCurtain, kGuide1, kGuide2}) {
    SCOPED_TRACE(address);
    LogCapture log;
    auto data = Assets::Load<SkeletonData>(address);
    ASSERT_TRUE(data);
    auto atlas = SkeletonAtlas::For(*data);
    ASSERT_TRUE(atlas);
    for (const auto& [skin, unused] : data->skins) {
      SCOPED_TRACE(skin);
      auto forSkin = SkeletonAtlas::For(*data, skin);
      ASSERT_TRUE(forSkin);
      for (const std::string& image : data->ImageAddresses(skin)) EXPECT_NE(forSkin->Find(image), nullptr) << image;
      if (std::string(address) == kBoard) {
        EXPECT_EQ(forSkin, atlas) << "the board's coats share one sheet";
      }
      if (std::string(address) == kRoom) {
        EXPECT_LE(static_cast<long long>(forSkin->GetTexture()->GetWidth()) * forSkin->GetTexture()->GetHeight() * 4,
                  SkeletonAtlas::kWholeSheetBytes)
            << "a room cat's sheet holds one coat";
      }
    }
    EXPECT_LE(atlas->GetTexture()->GetWidth(), 8192);
    EXPECT_LE(atlas->GetTexture()->GetHeight(), 8192);
    // A renderer may drop the sheet's pixels once uploaded; packing again gives the same sheet.
    const std::vector<std::uint8_t> packed = atlas->GetTexture()->GetPixels().Bytes();
    ASSERT_TRUE(atlas->GetTexture()->ReleasePixels());
    EXPECT_TRUE(atlas->GetTexture()->GetPixels().Bytes() == packed);
    for (const auto& e : log.Entries()) EXPECT_NE(e.level, LogLevel::Error) << e.text;
  }
}

// The corners of every picture shown at `time` of `animation`, in skeleton space, each
// picture shrunk by `margin` units on every side (so soft or scalloped edges count as open).
std::vector<std::array<Vec2, 4>> PicturesAt(const std::shared_ptr<SkeletonData>& data, const char* animation, float time, float margin) {
  Skeleton skeleton(data);
  AnimationState state(data);
  state.SetAnimation(0, animation, false);
  state.Update(time);
  skeleton.SetToSetupPose();
  state.Apply(skeleton);
  skeleton.UpdateWorldTransform();
  std::vector<std::array<Vec2, 4>> out;
  for (std::size_t i = 0; i < skeleton.Slots().size(); ++i) {
    const AttachmentData* att = skeleton.Slots()[i].attachment;
    if (att == nullptr || skeleton.Slots()[i].color.a <= 0.99f) continue;
    const Affine m =
        skeleton.Bones()[static_cast<std::size_t>(data->slots[i].bone)].world * Affine::TRS(att->position, att->rotation, {1, 1});
    const float x0 = -att->pivot.x * att->size.x + margin, y0 = -att->pivot.y * att->size.y + margin;
    const float x1 = x0 + att->size.x - 2 * margin, y1 = y0 + att->size.y - 2 * margin;
    if (x1 <= x0 || y1 <= y0) continue;
    out.push_back({m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})});
  }
  return out;
}

bool Inside(const std::array<Vec2, 4>& q, Vec2 p) {
  float sign = 0;
  for (int i = 0; i < 4; ++i) {
    const Vec2 a = q[static_cast<std::size_t>(i)], b = q[static_cast<std::size_t>((i + 1) % 4)];
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (std::fabs(cross) < 1e-6f) continue;
    if (sign == 0)
      sign = cross;
    else if ((cross > 0) != (sign > 0))
      return false;
  }
  return sign != 0;
}

// The transition panel plays "animation" once, freezes it at the event "Transition" while the
// next screen is built underneath, and closes when it completes. So the event must come
// exactly once, with every part of the screen covered (portrait phones up to 20:9, a tablet
// and a wide window), and the first and last frames must show the screen underneath.
TEST_F(SkeletonAssetTest, TransitionCoversTheScreenAtItsOneEventAndUncoversItAtBothEnds) {
  std::string error;
  auto data = ParseFile(kCurtain, &error);
  ASSERT_TRUE(data) << error;
  const AnimationData* anim = data->FindAnimation("animation");
  ASSERT_NE(anim, nullptr);
  ASSERT_EQ(anim->events.size(), 1u);
  EXPECT_EQ(anim->events[0].name, "Transition");
  const float eventTime = anim->events[0].time;
  EXPECT_GT(eventTime, 0.2f);
  EXPECT_LT(eventTime, anim->duration - 0.2f);

  // Played the panel's way: frame steps, frozen for a while at the event, then resumed.
  AnimationState state(data);
  auto entry = state.SetAnimation(0, "animation", false);
  ASSERT_TRUE(entry);
  int events = 0, completions = 0;
  entry->Event = [&](TrackEntry& e, const std::string& name) {
    if (name == "Transition") ++events;
    e.SetTimeScale(0);
  };
  entry->Complete = [&](TrackEntry&) { ++completions; };
  for (int frame = 0; frame < 600 && completions == 0; ++frame) {
    if (events == 1 && entry->GetTimeScale() == 0 && frame % 100 == 0) entry->SetTimeScale(1);
    state.Update(1.0f / 60);
  }
  EXPECT_EQ(events, 1);
  EXPECT_EQ(completions, 1);

  const Vec2 screens[] = {{1080, 1920}, {1080, 2400}, {1080, 2520}, {1440, 1920}, {2400, 1920}};
  const auto covered = PicturesAt(data, "animation", eventTime, 40);
  for (Vec2 screen : screens) {
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    int holes = 0;
    for (float y = -screen.y / 2; y <= screen.y / 2; y += 10)
      for (float x = -screen.x / 2; x <= screen.x / 2; x += 10) {
        bool in = false;
        for (const auto& q : covered) in = in || Inside(q, {x, y});
        if (!in && holes++ < 3) ADD_FAILURE() << "open at (" << x << ", " << y << ") at the event";
      }
    EXPECT_EQ(holes, 0);
  }
  for (float t : {0.0f, anim->duration}) {
    SCOPED_TRACE(t);
    for (const auto& q : PicturesAt(data, "animation", t, 0)) {
      float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
      for (Vec2 c : q) minX = std::min(minX, c.x), maxX = std::max(maxX, c.x), minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
      const bool onScreen = maxX > -540 && minX < 540 && maxY > -1200 && minY < 1200;
      EXPECT_FALSE(onScreen) << "a picture shows at x " << minX << ".." << maxX;
    }
  }
}

}  // namespace
