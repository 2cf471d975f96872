#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One bone's setup pose, relative to its parent bone (units of the skeleton, y up).
struct BoneData {
  std::string name;
  int parent = -1;
  Vec2 position;
  float rotation = 0;  // degrees, counter-clockwise
  Vec2 scale{1, 1};
};

// A picture attached to a slot: an image address and where it sits on the slot's bone.
struct AttachmentData {
  std::string name;
  std::string image;  // sprite address
  Vec2 position;      // of the picture's pivot in bone space
  float rotation = 0;
  Vec2 size{0, 0};  // in skeleton units; zero = the sprite's own size
  Vec2 pivot{0.5f, 0.5f};
};

// A draw-order slot: which bone it follows, its setup attachment and colour.
struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // empty = nothing drawn
  Color color;
};

// A skin: attachments by slot and attachment name, and slot colour overrides.
struct SkinData {
  std::string name;
  std::map<int, std::map<std::string, AttachmentData>> attachments;  // slot → name → attachment
  std::map<int, Color> colors;                                       // slot → tint
};

// A keyframe curve kind: straight, held until the next key, or eased in and out.
enum class CurveType { Linear, Stepped, Smooth };

struct Vec2Key {
  float time = 0;
  Vec2 value;
  CurveType curve = CurveType::Linear;
};
struct FloatKey {
  float time = 0;
  float value = 0;
  CurveType curve = CurveType::Linear;
};
struct ColorKey {
  float time = 0;
  Color value;
  CurveType curve = CurveType::Linear;
};
struct AttachmentKey {
  float time = 0;
  std::string name;
};
struct EventKey {
  float time = 0;
  std::string name;
};

struct BoneTimeline {
  int bone = 0;
  std::vector<Vec2Key> translate;  // offsets added to the setup position
  std::vector<FloatKey> rotate;    // degrees added to the setup rotation
  std::vector<Vec2Key> scale;      // factors multiplied with the setup scale
};
struct SlotTimeline {
  int slot = 0;
  std::vector<ColorKey> color;
  std::vector<AttachmentKey> attachment;
};

// A named animation: bone and slot keyframes and named events, `duration` seconds long.
struct AnimationData {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<EventKey> events;  // sorted by time
};

// A whole skeleton asset, shared by every view that shows it (loaded by address with
// Assets::Load<SkeletonData>, from a JSON file; see Parse for the format).
struct SkeletonData {
  std::string address;
  Vec2 size{100, 100};
  std::vector<BoneData> bones;  // parents before children
  std::vector<SlotData> slots;  // draw order
  std::map<std::string, SkinData> skins;
  std::map<std::string, AnimationData> animations;

  int FindBone(const std::string& name) const;
  int FindSlot(const std::string& name) const;
  const AnimationData* FindAnimation(const std::string& name) const;
  const SkinData* FindSkin(const std::string& name) const;
  // Every image address used by any skin (for preloading and the data check).
  std::vector<std::string> ImageAddresses() const;
  // The image addresses a skeleton in skin `skin` can show: that skin's attachments and the
  // default skin's where that skin has none of the slot and name (as Skeleton resolves them).
  std::vector<std::string> ImageAddresses(const std::string& skin) const;

  // Parses the skeleton JSON; null with `*error` set when it is malformed.
  //   {"size": [w, h],
  //    "bones": [{"name": "root"}, {"name": "body", "parent": "root", "x": 0, "y": 40, "rotation": 0,
  //               "scaleX": 1, "scaleY": 1}],
  //    "slots": [{"name": "body", "bone": "body", "attachment": "body", "color": "#FFFFFF"}],
  //    "skins": {"default": {"attachments": {"body": {"body": {"image": "Assets/...png", "x": 0, "y": 0,
  //               "rotation": 0, "width": 60, "height": 90, "pivot": [0.5, 0.5]}}}, "colors": {"body": "#..."}}},
  //    "animations": {"idle": {"duration": 2, "bones": {"body": {"translate": [{"time": 0, "x": 0, "y": 0,
  //               "curve": "smooth"}], "rotate": [{"time": 0, "angle": 0}], "scale": [{"time": 0, "x": 1, "y": 1}]}},
  //               "slots": {"eyes": {"attachment": [{"time": 0, "name": "open"}], "color": [{"time": 0, "color": "#FFFFFF"}]}},
  //               "events": [{"time": 0.5, "name": "Transition"}]}}}
  static std::shared_ptr<SkeletonData> Parse(const nlohmann::json& json, const std::string& address, std::string* error);
  // Loads and parses a skeleton file; logs and returns null on failure.
  static std::shared_ptr<SkeletonData> LoadFile(const std::string& path, const std::string& address);
};

}  // namespace engine
