/*
 * Turns skeleton JSON into a SkeletonData and looks things up in it by name. LoadFile reads the
 * text and hands the JSON to Parse, which runs ParseInto on a fresh object and turns a thrown
 * error into null plus a message. ParseInto reads bones, then slots, then skins and animations,
 * because later sections name earlier ones and are stored as indices found by FindBone and
 * FindSlot. Those indices stay right only while the bone and slot vectors keep their order.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// Thrown from inside the nested loops of ParseInto and its helpers and caught in Parse, so no step
// has to pass an error back by hand.
struct ParseError {
  std::string text;
};

// A missing key gives the fallback, but a key that is there with another type, null included,
// throws. json::find also finds nothing in a value that is not an object, so such a value reads as
// if its keys were missing.
float Num(const json& j, const char* key, float fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_number()) throw ParseError{std::string("\"") + key + "\" is not a number"};
  return it->get<float>();
}

std::string Str(const json& j, const char* key, const std::string& fallback = "") {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_string()) throw ParseError{std::string("\"") + key + "\" is not a string"};
  return it->get<std::string>();
}

Color ColorOf(const json& j, const std::string& where) {
  Color c;
  if (!Prefab::ParseColor(j, &c)) throw ParseError{where + ": not a colour"};
  return c;
}

// A key without "curve" is linear; an unknown word is an error, so a misspelt curve does not
// quietly play as a straight one.
CurveType Curve(const json& key) {
  const std::string c = Str(key, "curve", "linear");
  if (c == "linear") return CurveType::Linear;
  if (c == "stepped") return CurveType::Stepped;
  if (c == "smooth") return CurveType::Smooth;
  throw ParseError{"unknown curve '" + c + "'"};
}

// Returns a reference so that callers can loop without copying. It points into `j`, which must
// outlive the loop, or to one shared empty array when the key is missing.
const json& ArrayAt(const json& j, const char* key) {
  static const json empty = json::array();
  auto it = j.find(key);
  if (it == j.end()) return empty;
  if (!it->is_array()) throw ParseError{std::string("\"") + key + "\" is not an array"};
  return *it;
}

// Stable, so keys with the same time keep their order in the file: times 0.5, 0, 0.5 become 0,
// then the first 0.5, then the second.
template <class Key>
void SortKeys(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

void ParseInto(SkeletonData& d, const json& j) {
  if (!j.is_object()) throw ParseError{"the document is not an object"};
  if (auto it = j.find("size"); it != j.end() && !Prefab::ParseVec2(*it, &d.size)) throw ParseError{"\"size\" is not [w, h]"};
  for (const json& b : ArrayAt(j, "bones")) {
    BoneData bone;
    bone.name = Str(b, "name");
    if (bone.name.empty()) throw ParseError{"a bone has no name"};
    // Names are the only way other sections refer to a bone, and FindBone stops at the first
    // match, so a second bone of the same name could not be reached.
    if (d.FindBone(bone.name) >= 0) throw ParseError{"bone '" + bone.name + "' appears twice"};
    const std::string parent = Str(b, "parent");
    if (!parent.empty()) {
      // Looks only among the bones already added. That keeps parents before children in the vector
      // and rules out cycles; a bone naming itself fails too, as it is not in the list yet.
      bone.parent = d.FindBone(parent);
      if (bone.parent < 0) throw ParseError{"bone '" + bone.name + "' names parent '" + parent + "' before it is defined"};
    }
    bone.position = {Num(b, "x", 0), Num(b, "y", 0)};
    bone.rotation = Num(b, "rotation", 0);
    bone.scale = {Num(b, "scaleX", 1), Num(b, "scaleY", 1)};
    d.bones.push_back(std::move(bone));
  }
  // Guarantees at least one bone, which the slot loop relies on when it takes d.bones[0] as the
  // default.
  if (d.bones.empty()) d.bones.push_back(BoneData{"root"});
  for (const json& s : ArrayAt(j, "slots")) {
    SlotData slot;
    slot.name = Str(s, "name");
    if (slot.name.empty()) throw ParseError{"a slot has no name"};
    if (d.FindSlot(slot.name) >= 0) throw ParseError{"slot '" + slot.name + "' appears twice"};
    const std::string bone = Str(s, "bone", d.bones[0].name);
    slot.bone = d.FindBone(bone);
    if (slot.bone < 0) throw ParseError{"slot '" + slot.name + "' names unknown bone '" + bone + "'"};
    // Kept as a name and not checked here: which picture it means depends on the skin, and the
    // skins are read later.
    slot.attachment = Str(s, "attachment");
    if (auto c = s.find("color"); c != s.end()) slot.color = ColorOf(*c, "slot '" + slot.name + "' color");
    d.slots.push_back(std::move(slot));
  }
  if (auto skins = j.find("skins"); skins != j.end()) {
    if (!skins->is_object()) throw ParseError{"\"skins\" is not an object"};
    for (auto it = skins->begin(); it != skins->end(); ++it) {
      SkinData skin;
      skin.name = it.key();
      if (auto atts = it->find("attachments"); atts != it->end()) {
        if (!atts->is_object()) throw ParseError{"skin '" + skin.name + "': \"attachments\" is not an object"};
        for (auto s = atts->begin(); s != atts->end(); ++s) {
          const int slot = d.FindSlot(s.key());
          if (slot < 0) throw ParseError{"skin '" + skin.name + "' names unknown slot '" + s.key() + "'"};
          if (!s->is_object()) throw ParseError{"skin '" + skin.name + "' slot '" + s.key() + "' is not an object"};
          for (auto a = s->begin(); a != s->end(); ++a) {
            AttachmentData att;
            att.name = a.key();
            att.image = Str(*a, "image");
            att.position = {Num(*a, "x", 0), Num(*a, "y", 0)};
            att.rotation = Num(*a, "rotation", 0);
            att.size = {Num(*a, "width", 0), Num(*a, "height", 0)};
            if (auto p = a->find("pivot"); p != a->end() && !Prefab::ParseVec2(*p, &att.pivot))
              throw ParseError{"attachment '" + att.name + "': \"pivot\" is not [x, y]"};
            // The map key is read from att.name before the assignment moves `att` away, since
            // std::move by itself is only a cast. The skin and animation maps below are filled in
            // the same way.
            skin.attachments[slot][att.name] = std::move(att);
          }
        }
      }
      if (auto colors = it->find("colors"); colors != it->end()) {
        if (!colors->is_object()) throw ParseError{"skin '" + skin.name + "': \"colors\" is not an object"};
        for (auto c = colors->begin(); c != colors->end(); ++c) {
          const int slot = d.FindSlot(c.key());
          if (slot < 0) throw ParseError{"skin '" + skin.name + "' colours unknown slot '" + c.key() + "'"};
          skin.colors[slot] = ColorOf(*c, "skin '" + skin.name + "' colour");
        }
      }
      d.skins[skin.name] = std::move(skin);
    }
  }
  if (auto anims = j.find("animations"); anims != j.end()) {
    if (!anims->is_object()) throw ParseError{"\"animations\" is not an object"};
    for (auto it = anims->begin(); it != anims->end(); ++it) {
      AnimationData anim;
      anim.name = it.key();
      const std::string where = "animation '" + anim.name + "'";
      if (!it->is_object()) throw ParseError{where + " is not an object"};
      // The latest key or event time seen so far, which becomes the duration when the file gives
      // none.
      float last = 0;
      if (auto bones = it->find("bones"); bones != it->end()) {
        for (auto b = bones->begin(); b != bones->end(); ++b) {
          BoneTimeline tl;
          tl.bone = d.FindBone(b.key());
          if (tl.bone < 0) throw ParseError{where + " names unknown bone '" + b.key() + "'"};
          for (const json& k : ArrayAt(*b, "translate"))
            tl.translate.push_back({Num(k, "time", 0), {Num(k, "x", 0), Num(k, "y", 0)}, Curve(k)});
          for (const json& k : ArrayAt(*b, "rotate")) tl.rotate.push_back({Num(k, "time", 0), Num(k, "angle", 0), Curve(k)});
          for (const json& k : ArrayAt(*b, "scale")) tl.scale.push_back({Num(k, "time", 0), {Num(k, "x", 1), Num(k, "y", 1)}, Curve(k)});
          // The file may list keys in any order; from here on each track runs forward in time.
          SortKeys(tl.translate);
          SortKeys(tl.rotate);
          SortKeys(tl.scale);
          for (auto& k : tl.translate) last = std::max(last, k.time);
          for (auto& k : tl.rotate) last = std::max(last, k.time);
          for (auto& k : tl.scale) last = std::max(last, k.time);
          anim.bones.push_back(std::move(tl));
        }
      }
      if (auto slots = it->find("slots"); slots != it->end()) {
        for (auto s = slots->begin(); s != slots->end(); ++s) {
          SlotTimeline tl;
          tl.slot = d.FindSlot(s.key());
          if (tl.slot < 0) throw ParseError{where + " names unknown slot '" + s.key() + "'"};
          // The const operator[] of nlohmann::json must not be used with a missing key, hence the
          // contains test. A key without a colour passes null, and ParseColor decides whether that
          // counts as one.
          for (const json& k : ArrayAt(*s, "color"))
            tl.color.push_back({Num(k, "time", 0), ColorOf(k.contains("color") ? k["color"] : json(), where + " colour key"), Curve(k)});
          for (const json& k : ArrayAt(*s, "attachment")) tl.attachment.push_back({Num(k, "time", 0), Str(k, "name")});
          SortKeys(tl.color);
          SortKeys(tl.attachment);
          for (auto& k : tl.color) last = std::max(last, k.time);
          for (auto& k : tl.attachment) last = std::max(last, k.time);
          anim.slots.push_back(std::move(tl));
        }
      }
      for (const json& e : ArrayAt(*it, "events")) anim.events.push_back({Num(e, "time", 0), Str(e, "name")});
      SortKeys(anim.events);
      for (auto& e : anim.events) last = std::max(last, e.time);
      // A duration in the file wins even when it is shorter than the keys. With a last key at 1.5
      // and an event at 2, a missing duration gives 2, while "duration": 1 gives 1.
      anim.duration = Num(*it, "duration", last);
      if (anim.duration < 0) throw ParseError{where + " has a negative duration"};
      d.animations[anim.name] = std::move(anim);
    }
  }
}

}  // namespace

// The index of the first bone with this name, or -1. ParseInto also calls it on the half-filled
// list, where -1 means "not defined so far".
int SkeletonData::FindBone(const std::string& name) const {
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSlot(const std::string& name) const {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == name) return static_cast<int>(i);
  return -1;
}

// The pointer leads into the map and stays valid while the entry exists; std::map does not move
// its nodes when others are added.
const AnimationData* SkeletonData::FindAnimation(const std::string& name) const {
  auto it = animations.find(name);
  return it == animations.end() ? nullptr : &it->second;
}

const SkinData* SkeletonData::FindSkin(const std::string& name) const {
  auto it = skins.find(name);
  return it == skins.end() ? nullptr : &it->second;
}

// The set drops repeats and sorts, so a picture shared by several skins is listed once and the
// order does not depend on which skin uses it.
std::vector<std::string> SkeletonData::ImageAddresses() const {
  std::set<std::string> all;
  for (const auto& [name, skin] : skins)
    for (const auto& [slot, atts] : skin.attachments)
      for (const auto& [attName, att] : atts)
        if (!att.image.empty()) all.insert(att.image);
  return {all.begin(), all.end()};
}

// An unknown skin leaves `chosen` null and yields just the default skin's pictures.
std::vector<std::string> SkeletonData::ImageAddresses(const std::string& skin) const {
  std::set<std::string> shown;
  const SkinData* chosen = FindSkin(skin);
  const SkinData* fallback = FindSkin("default");
  // When the chosen skin is the default one, it is walked twice; the set absorbs the repeats.
  for (const SkinData* from : {chosen, fallback}) {
    if (from == nullptr) continue;
    for (const auto& [slot, atts] : from->attachments)
      for (const auto& [attName, att] : atts) {
        if (att.image.empty()) continue;
        // A default attachment the chosen skin replaces is never shown.
        if (from == fallback && chosen != nullptr && chosen != fallback) {
          // Compares slot and attachment name, not the image. If the chosen skin has "open" in a
          // slot, the default's "open" there is left out, even when the chosen one has an empty
          // image, while the default's "closed" in that slot still counts.
          const auto s = chosen->attachments.find(slot);
          if (s != chosen->attachments.end() && s->second.contains(attName)) continue;
        }
        shown.insert(att.image);
      }
  }
  return {shown.begin(), shown.end()};
}

// `*error` is written only on failure and may be null. A half-filled object is dropped with its
// shared_ptr, so callers get a whole skeleton or none.
std::shared_ptr<SkeletonData> SkeletonData::Parse(const nlohmann::json& json, const std::string& address, std::string* error) {
  auto data = std::make_shared<SkeletonData>();
  data->address = address;
  try {
    ParseInto(*data, json);
  } catch (const ParseError& e) {
    if (error != nullptr) *error = e.text;
    // The second handler covers errors raised by the JSON library itself rather than by the checks
    // above.
    return nullptr;
  } catch (const nlohmann::json::exception& e) {
    if (error != nullptr) *error = e.what();
    return nullptr;
  }
  return data;
}

std::shared_ptr<SkeletonData> SkeletonData::LoadFile(const std::string& path, const std::string& address) {
  std::string text;
  if (!Assets::ReadFile(path, &text)) return nullptr;
  // With exceptions turned off by the last argument, bad text comes back as a discarded value,
  // tested next.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    Log::Error("Skeleton " + address + ": not valid JSON");
    return nullptr;
  }
  std::string error;
  auto data = Parse(j, address, &error);
  if (!data) Log::Error("Skeleton " + address + ": " + error);
  return data;
}

}  // namespace engine
