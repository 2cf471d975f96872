/*
 * Builds live game objects from prefab JSON in two passes. Build walks the tree, creating objects
 * and components and queuing a PendingBind for each component; BuildAndBind then binds the queued
 * fields once the whole tree exists, so a path can name an object that comes later in the file.
 * Both passes run inside one lifecycle batch of the world. Each object keeps a PrefabSource naming
 * its JSON node, and Clone builds again from that node instead of copying the live object.
 * Component types are found by name in a registry, so they must be registered before a prefab that
 * uses them is built.
 */
#include "engine/assets/Prefab.h"

#include <map>

#include "engine/assets/Assets.h"
#include "engine/assets/FieldBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using nlohmann::json;

// Created on first use, so registering from a static initialiser works in whatever order files are
// initialised. It is never freed, so it also outlasts static destructors.
std::map<std::string, ComponentRegistry::Entry>& Registry() {
  static auto* r = new std::map<std::string, ComponentRegistry::Entry>();
  return *r;
}

// A component whose fields wait for the second pass. `fields` is borrowed from the asset's JSON
// and is null when the component has none.
struct PendingBind {
  Ref<Component> component;
  const json* fields;
  std::string context;
};

// One context serves the whole recursion, nested prefabs included, so their components join the
// same queue and `depth` keeps counting across prefab borders.
struct BuildContext {
  std::vector<PendingBind> binds;
  std::vector<std::string>* problems;
  int depth = 0;
};

void Problem(BuildContext& ctx, std::string text) { ctx.problems->push_back(std::move(text)); }

bool ReadFloat(const json& j, float* out) {
  if (!j.is_number()) return false;
  *out = j.get<float>();
  return true;
}

// Each preset is a pair of minimum and maximum anchors, with y growing upwards. "top-stretch" is
// (0, 1) to (1, 1): the full width, held to the top edge. An unknown name is reported and leaves
// the anchors alone.
void ApplyAnchorPreset(RectTransform& rect, const std::string& preset, BuildContext& ctx, const std::string& where) {
  static const std::map<std::string, std::pair<Vec2, Vec2>> presets = {
      {"center", {{0.5f, 0.5f}, {0.5f, 0.5f}}},
      {"stretch", {{0, 0}, {1, 1}}},
      {"top", {{0.5f, 1}, {0.5f, 1}}},
      {"bottom", {{0.5f, 0}, {0.5f, 0}}},
      {"left", {{0, 0.5f}, {0, 0.5f}}},
      {"right", {{1, 0.5f}, {1, 0.5f}}},
      {"top-left", {{0, 1}, {0, 1}}},
      {"top-right", {{1, 1}, {1, 1}}},
      {"bottom-left", {{0, 0}, {0, 0}}},
      {"bottom-right", {{1, 0}, {1, 0}}},
      {"top-stretch", {{0, 1}, {1, 1}}},
      {"bottom-stretch", {{0, 0}, {1, 0}}},
      {"left-stretch", {{0, 0}, {0, 1}}},
      {"right-stretch", {{1, 0}, {1, 1}}},
      {"middle-stretch", {{0, 0.5f}, {1, 0.5f}}},
      {"center-stretch", {{0.5f, 0}, {0.5f, 1}}},
  };
  auto it = presets.find(preset);
  if (it == presets.end()) {
    Problem(ctx, where + ": unknown anchor preset '" + preset + "'");
    return;
  }
  rect.SetAnchors(it->second.first, it->second.second);
}

// Touches only the settings whose keys are present, which lets a nested prefab node override part
// of a rectangle and keep the rest. A known key with a malformed value leaves its setting as it
// was; of these, only "scale" is reported.
void ApplyRect(RectTransform& rect, const json& j, BuildContext& ctx, const std::string& where) {
  if (!j.is_object()) {
    Problem(ctx, where + ": \"rect\" is not an object");
    return;
  }
  Vec2 v;
  float f = 0;
  // The preset comes first so that an explicit anchorMin or anchorMax can adjust one side of it.
  if (auto it = j.find("anchor"); it != j.end() && it->is_string()) ApplyAnchorPreset(rect, it->get<std::string>(), ctx, where);
  if (auto it = j.find("anchorMin"); it != j.end() && Prefab::ParseVec2(*it, &v)) rect.SetAnchorMin(v);
  if (auto it = j.find("anchorMax"); it != j.end() && Prefab::ParseVec2(*it, &v)) rect.SetAnchorMax(v);
  if (auto it = j.find("pivot"); it != j.end() && Prefab::ParseVec2(*it, &v)) rect.SetPivot(v);
  if (auto it = j.find("pos"); it != j.end() && Prefab::ParseVec2(*it, &v)) rect.SetAnchoredPosition(v);
  if (auto it = j.find("size"); it != j.end() && Prefab::ParseVec2(*it, &v)) rect.SetSizeDelta(v);
  if (auto it = j.find("rot"); it != j.end() && ReadFloat(*it, &f)) rect.SetLocalRotationZ(f);
  if (auto it = j.find("z"); it != j.end() && ReadFloat(*it, &f)) rect.SetLocalZ(f);
  // A single number scales all three axes, so 2 gives (2, 2, 2). In an array z falls back to 1, so
  // [2, 3] gives (2, 3, 1).
  if (auto it = j.find("scale"); it != j.end()) {
    if (ReadFloat(*it, &f)) {
      rect.SetLocalScale({f, f, f});
    } else if (it->is_array() && (it->size() == 2 || it->size() == 3) && (*it)[0].is_number() && (*it)[1].is_number()) {
      rect.SetLocalScale(
          {(*it)[0].get<float>(), (*it)[1].get<float>(), it->size() == 3 && (*it)[2].is_number() ? (*it)[2].get<float>() : 1.0f});
    } else {
      Problem(ctx, where + ": \"scale\" is neither a number nor [x, y(, z)]");
    }
  }
  // Has to match the keys read above: a key handled there but absent here would be applied and
  // still reported as unknown.
  static const char* known[] = {"anchor", "anchorMin", "anchorMax", "pivot", "pos", "size", "rot", "z", "scale"};
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = false;
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) Problem(ctx, where + ": unknown rect key '" + it.key() + "'");
  }
}

GameObject* Build(const std::shared_ptr<const PrefabAsset>& asset, const json& node, GameObject* parent, BuildContext& ctx,
                  const std::string& where);

// Creates the components in array order. The reader applies a component's own settings at once,
// while its "fields" wait in ctx.binds because they may refer to objects not built yet. An unknown
// type is reported and skipped, and the rest still get built.
void BuildComponents(const std::shared_ptr<const PrefabAsset>& asset, const json& node, GameObject* go, BuildContext& ctx,
                     const std::string& where) {
  auto comps = node.find("components");
  if (comps == node.end()) return;
  if (!comps->is_array()) {
    Problem(ctx, asset->address + " " + where + ": \"components\" is not an array");
    return;
  }
  for (const json& c : *comps) {
    const std::string type = c.is_object() && c.contains("type") && c["type"].is_string() ? c["type"].get<std::string>() : "";
    const ComponentRegistry::Entry* entry = ComponentRegistry::Find(type);
    if (entry == nullptr) {
      Problem(ctx, asset->address + " " + where + ": unknown component type '" + type + "'");
      continue;
    }
    Component* component = entry->factory(*go);
    const std::string context = asset->address + " " + where + " " + type;
    if (entry->reader) entry->reader(*component, c, context);
    // A component without "fields" is queued too, so its BindFields still runs and its missing
    // references are reported.
    auto fields = c.find("fields");
    ctx.binds.push_back({Ref<Component>(component), fields == c.end() ? nullptr : &*fields, context});
  }
}

// Handles two kinds of node. One with "prefab" builds that prefab and applies only the name, rect
// and active overrides; its "components" and "children" are not read. Any other node creates an
// object, then its components, then its children. `where` is the path used in messages. Returns
// null when the node yields no object.
GameObject* Build(const std::shared_ptr<const PrefabAsset>& asset, const json& node, GameObject* parent, BuildContext& ctx,
                  const std::string& where) {
  if (!node.is_object()) {
    Problem(ctx, asset->address + " " + where + ": an object node is not a JSON object");
    return nullptr;
  }
  // Counts every level of the tree, not just prefab borders: a nested prefab uses one level for
  // its node and another for the inner root. Level 65 is refused, which ends a prefab that
  // contains itself. Each return after this point must undo the increment, or later siblings would
  // start too deep.
  if (++ctx.depth > 64) {
    Problem(ctx, asset->address + ": prefabs nest deeper than 64 levels (a prefab that contains itself?)");
    --ctx.depth;
    return nullptr;
  }
  GameObject* go = nullptr;
  if (auto nested = node.find("prefab"); nested != node.end()) {
    const std::string address = nested->is_string() ? nested->get<std::string>() : "";
    std::shared_ptr<PrefabAsset> inner = Assets::Load<PrefabAsset>(address);
    if (!inner) {
      Problem(ctx, asset->address + " " + where + ": nested prefab '" + address + "' does not load");
    } else {
      go = Build(inner, inner->root, parent, ctx, inner->root.value("name", std::string("?")));
      Assets::Release<PrefabAsset>(address);  // the instance's source keeps it alive
    }
    if (go != nullptr) {
      if (auto n = node.find("name"); n != node.end() && n->is_string()) go->SetName(n->get<std::string>());
      // Applied after the inner prefab is built, so these values win over its own.
      if (auto r = node.find("rect"); r != node.end()) ApplyRect(go->GetRect(), *r, ctx, asset->address + " " + where);
      if (auto a = node.find("active"); a != node.end() && a->is_boolean()) go->SetActive(a->get<bool>());
      // A clone of this node rebuilds the nested prefab with the same overrides.
      go->SetPrefabSource(std::make_shared<PrefabSource>(PrefabSource{asset, &node}));
    }
    --ctx.depth;
    return go;
  }
  const std::string name = node.value("name", std::string("GameObject"));
  go = GameObject::Create(name, parent);
  // `node` points into the asset's JSON, so the source stores the asset beside it to keep that
  // pointer valid.
  go->SetPrefabSource(std::make_shared<PrefabSource>(PrefabSource{asset, &node}));
  // Instantiate passes an empty path, so messages then start from the root object's own name.
  const std::string here = where.empty() ? name : where;
  if (auto r = node.find("rect"); r != node.end()) ApplyRect(go->GetRect(), *r, ctx, asset->address + " " + here);
  BuildComponents(asset, node, go, ctx, here);
  if (auto children = node.find("children"); children != node.end()) {
    if (!children->is_array()) {
      Problem(ctx, asset->address + " " + here + ": \"children\" is not an array");
    } else {
      for (const json& child : *children) {
        const std::string childName = child.is_object() ? child.value("name", std::string("?")) : "?";
        Build(asset, child, go, ctx, here + "/" + childName);
      }
    }
  }
  if (auto a = node.find("active"); a != node.end() && a->is_boolean()) go->SetActive(a->get<bool>());
  --ctx.depth;
  return go;
}

// Problems go to the caller's list if there is one; otherwise they are gathered locally and logged
// at the end. The returned root may be null, and the lifecycle batch is closed in that case too.
GameObject* BuildAndBind(const std::shared_ptr<const PrefabAsset>& asset, const json& node, GameObject* parent,
                         std::vector<std::string>* problems, const std::string& where) {
  std::vector<std::string> local;
  BuildContext ctx{{}, problems != nullptr ? problems : &local};
  World& world = parent != nullptr ? parent->GetWorld() : World::Get();
  world.BeginLifecycleBatch();
  GameObject* root = Build(asset, node, parent, ctx, where);
  // Binding can instantiate nested templates, but those use a BuildContext of their own, so
  // ctx.binds does not grow during this loop.
  for (PendingBind& bind : ctx.binds) {
    Component* c = bind.component.Get();
    if (c == nullptr) continue;
    // Paths start at the component's own object. A component on "Top" reaches a sibling through
    // "../Bottom".
    FieldBinder binder(c->GetGameObject(), bind.fields, bind.context);
    c->BindFields(binder);
    binder.CheckUndeclared();
    for (const std::string& p : binder.Problems()) ctx.problems->push_back(p);
  }
  // Must follow the bind loop, so that Awake finds the fields already bound.
  world.EndLifecycleBatch();
  if (problems == nullptr)
    for (const std::string& p : local) Log::Error("Prefab " + p);
  return root;
}

}  // namespace

std::shared_ptr<PrefabAsset> PrefabAsset::LoadFile(const std::string& path, const std::string& address) {
  std::string text;
  if (!Assets::ReadFile(path, &text)) return nullptr;
  auto asset = std::make_shared<PrefabAsset>();
  asset->address = address;
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
  // catches. An array or bare value is refused as well, since Build needs an object at the root.
  asset->root = json::parse(text, nullptr, false);
  if (asset->root.is_discarded() || !asset->root.is_object()) {
    Log::Error("Prefab " + address + ": not a valid JSON object (" + path + ")");
    return nullptr;
  }
  return asset;
}

// Gives the header's AddTo template a way to hand over the component while GameObject is only
// declared there. Ownership passes to the object.
Component* ComponentRegistry::Attach(GameObject& object, std::unique_ptr<Component> component) {
  return object.AddConstructedComponent(std::move(component));
}

// Registering a name again replaces its earlier entry.
void ComponentRegistry::RegisterFactory(const std::string& name, ComponentFactory factory, ComponentReader reader) {
  Registry()[name] = Entry{std::move(factory), std::move(reader)};
}

bool ComponentRegistry::IsRegistered(const std::string& name) { return Registry().count(name) != 0; }

// The names come out sorted, as the registry is an ordered map.
std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (const auto& [name, entry] : Registry()) out.push_back(name);
  return out;
}

// The pointer stays valid while other names are registered, because map nodes do not move.
// Registering the same name again changes the entry it points to.
const ComponentRegistry::Entry* ComponentRegistry::Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second;
}

GameObject* Prefab::Instantiate(const std::shared_ptr<const PrefabAsset>& asset, GameObject* parent, std::vector<std::string>* problems) {
  if (!asset) return nullptr;
  return BuildAndBind(asset, asset->root, parent, problems, "");
}

// Changes made to the original since it was built are not carried over, apart from its own active
// flag. The original's name serves only as the path in messages; the copy is named by the JSON.
GameObject* Prefab::Clone(const GameObject* original, GameObject* parent) {
  if (original == nullptr || !original->GetPrefabSource() || original->GetPrefabSource()->node == nullptr) {
    Log::Error("Prefab::Clone: '" + (original != nullptr ? original->GetName() : std::string("null")) + "' was not built from a prefab");
    return nullptr;
  }
  const PrefabSource& source = *original->GetPrefabSource();
  GameObject* copy = BuildAndBind(source.asset, *source.node, parent, nullptr, original->GetName());
  // A copy of an inactive template therefore starts inactive, and the caller has to switch it on.
  if (copy != nullptr) copy->SetActive(original->IsActiveSelf());
  return copy;
}

// Leaves *out untouched on failure, which callers rely on to keep their defaults.
bool Prefab::ParseVec2(const nlohmann::json& value, Vec2* out) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
  *out = {value[0].get<float>(), value[1].get<float>()};
  return true;
}

// Array values are taken as they are, without clamping, and a missing fourth one gives alpha 1.
// Text is read as two hex digits per channel: "#FF8000" gives 255, 128 and 0, or about (1, 0.5, 0,
// 1). On failure *out is untouched.
bool Prefab::ParseColor(const nlohmann::json& value, Color* out) {
  if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_number()) return false;
      c[i] = value[i].get<float>();
    }
    *out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  if (!value.is_string()) return false;
  const std::string s = value.get<std::string>();
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  unsigned int channels[4] = {0, 0, 0, 255};
  // Seven characters give i = 0 to 2, so alpha keeps its 255; nine characters give i = 0 to 3.
  for (std::size_t i = 0; i + 1 < s.size() / 2 + 1 && 1 + i * 2 + 1 < s.size(); ++i) {
    unsigned int v = 0;
    for (int k = 0; k < 2; ++k) {
      const char ch = s[1 + i * 2 + k];
      // Makes room for the next digit: "80" first gives 8, then 8 * 16 + 0 = 128.
      v <<= 4;
      if (ch >= '0' && ch <= '9')
        v |= static_cast<unsigned>(ch - '0');
      else if (ch >= 'a' && ch <= 'f')
        v |= static_cast<unsigned>(ch - 'a' + 10);
      else if (ch >= 'A' && ch <= 'F')
        v |= static_cast<unsigned>(ch - 'A' + 10);
      else
        return false;
    }
    channels[i] = v;
  }
  *out = {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
  return true;
}

}  // namespace engine
