/*
 * Teaches the asset system how to turn files into sprites, skeletons and audio clips, and the
 * component registry how to fill engine components from prefab JSON. RegisterEngineAssets hands
 * over the lambdas once; they run later, when an asset is loaded or a prefab component is read. A
 * reader receives the component, its JSON object and a context string for log messages, and passes
 * what it finds to the component's setters. A missing key leads to a default, so a prefab needs to
 * state only what differs. The Image reader asks Assets::Load for its sprite, which brings in the
 * sprite loader with its per-folder border cache and window-dependent scale.
 */
#include "engine/registry/EngineAssets.h"

#include <filesystem>
#include <map>

#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

using nlohmann::json;

// Pictures of at least this many bytes at full size are kept at the window's scale.
constexpr long long kReducedPictureBytes = 1024 * 1024;

// Reads an enumeration written by name; logs and keeps `fallback` for an unknown name.
template <class E, std::size_t N>
E EnumByName(const json& j, const char* key, const std::pair<const char*, E> (&names)[N], E fallback, const std::string& ctx) {
  // A missing key is an ordinary case and returns the fallback without a log line; only a value
  // that is present and matches nothing is reported.
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  // A value that is not a string skips the search and ends at the same error as an unknown name.
  // The comparison is exact, so "sliced" does not select "Sliced".
  if (it->is_string())
    for (const auto& [name, value] : names)
      if (it->get<std::string>() == name) return value;
  Log::Error("Prefab " + ctx + ": unknown " + key + " " + it->dump());
  return fallback;
}

// Treats a value of the wrong type like a missing key and, unlike EnumByName, logs nothing:
// "fontSize": "20" leaves the fallback in place. Whole numbers count as numbers too, so 20 and
// 20.0 read the same.
float Num(const json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// Accepts only the JSON literals true and false; 0, 1 and "true" give the fallback.
bool Flag(const json& j, const char* key, bool fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// Shared by the readers of drawable components. The colour is set only when the key is there and
// parses, so otherwise the component keeps the one it has. The raycast flag is set on each call,
// and its default comes from the caller: true for Image, false for Label and SkeletonGraphic.
void ReadGraphic(Graphic& g, const json& j, bool raycastDefault) {
  Color c;
  if (auto it = j.find("color"); it != j.end() && Prefab::ParseColor(*it, &c)) g.SetColor(c);
  g.SetRaycastTarget(Flag(j, "raycastTarget", raycastDefault));
}

// The 9-slice borders of the pictures of one folder: "slices.json" beside them maps file
// names to [left, top, right, bottom] in pixels.
const std::map<std::string, SpriteBorder>& SlicesOf(const std::string& folder) {
  // Lives as long as the process, so a folder's file is read at most once and later edits to it
  // are not seen. References into a std::map survive later insertions, which lets the function
  // return one that stays valid while other folders are added.
  static std::map<std::string, std::map<std::string, SpriteBorder>> cache;
  // The empty entry goes in before the file is read. A folder whose file is absent or malformed
  // therefore keeps an empty map and is not tried, or logged, again.
  auto [it, fresh] = cache.try_emplace(folder);
  if (!fresh) return it->second;
  std::string text;
  if (!Assets::ReadFile(folder + "/slices.json", &text)) return it->second;
  // With exceptions turned off, a syntax error yields a discarded value that is not an object, so
  // broken text and a wrong top-level type both end in the error below.
  const json j = json::parse(text, nullptr, false);
  if (!j.is_object()) {
    Log::Error("Sprites: " + folder + "/slices.json is not a JSON object");
    return it->second;
  }
  // A bad entry is logged and skipped by itself; the other pictures of the folder still get their
  // borders. The size and type checks come first because the conversions below rely on four
  // numbers.
  for (auto e = j.begin(); e != j.end(); ++e) {
    if (!e->is_array() || e->size() != 4 || !std::all_of(e->begin(), e->end(), [](const json& v) { return v.is_number(); })) {
      Log::Error("Sprites: " + folder + "/slices.json: entry " + e.key() + " is not [left, top, right, bottom]");
      continue;
    }
    // The file's order is left, top, right, bottom, while the border is filled as left, bottom,
    // right, top, hence the swapped indices: [10, 20, 30, 40] becomes {10, 40, 30, 20}.
    it->second[e.key()] = {(*e)[0].get<float>(), (*e)[3].get<float>(), (*e)[2].get<float>(), (*e)[1].get<float>()};
  }
  return it->second;
}

// The fraction of its size at which a picture loaded by address is kept. Large pictures (room
// backgrounds, full-screen backdrops) are drawn at most at their size in canvas units, so a
// window smaller than the canvas's reference size never shows more of their pixels than its
// scale: they are kept at that scale (the larger of the two axes', for a backdrop stretched
// over a canvas extended on one side). Small pictures are kept whole: they are cheap, and
// some are drawn larger than their size (punches, sliced frames). A picture whose width and
// height the file header does not give is kept whole.
float PictureScale(const std::string& path) {
  // The larger ratio wins: a window with half the reference width and 0.6 of the reference height
  // gives 0.6.
  const float scale = std::max(static_cast<float>(Screen::PixelWidth()) / Screen::kReferenceResolution.x,
                               static_cast<float>(Screen::PixelHeight()) / Screen::kReferenceResolution.y);
  // A window at or above the reference size on either axis keeps pictures whole, and this is
  // decided before the file is opened.
  if (scale >= 1.0f) return 1.0f;
  int width = 0, height = 0;
  if (!Bitmap::ReadSize(path, &width, &height)) return 1.0f;
  // Full size is counted as four bytes per pixel. A 512 x 512 picture is exactly 1,048,576 bytes
  // and is reduced; 512 x 511 falls just below and is kept whole.
  return static_cast<long long>(width) * height * 4 >= kReducedPictureBytes ? scale : 1.0f;
}

// Has to run before the first load of these types. The loaders take the file path, used for
// reading, and the address, handed on to the loaded object.
void RegisterLoaders() {
  Assets::RegisterLoader<Sprite>([](const std::string& path, const std::string& address) -> std::shared_ptr<Sprite> {
    const std::filesystem::path p(path);
    // Borders are looked up by bare file name, extension included, within the picture's own
    // folder. A picture without an entry gets a default SpriteBorder.
    const auto& slices = SlicesOf(p.parent_path().string());
    const auto it = slices.find(p.filename().string());
    return Sprite::Load(path, it != slices.end() ? it->second : SpriteBorder{}, address, PictureScale(path));
  });
  // A closed panel's pictures go with it; they are read again when it opens.
  Assets::KeepWhileUsed<Sprite>();
  Assets::RegisterLoader<SkeletonData>(
      [](const std::string& path, const std::string& address) { return SkeletonData::LoadFile(path, address); });
  AudioClip::RegisterLoader();
}

// Maps the component names used in prefabs to their types and readers. The name given here has to
// match the one written in the prefab data, so renaming one means changing the prefabs as well.
void RegisterReaders() {
  // For most settings the component's current value is the fallback, so a key left out writes the
  // same value back and the defaults stay defined in Image itself.
  ComponentRegistry::Register<Image>("Image", [](Component& c, const json& j, const std::string& ctx) {
    auto& image = static_cast<Image&>(c);
    ReadGraphic(image, j, true);
    if (auto it = j.find("sprite"); it != j.end() && it->is_string()) {
      auto sprite = Assets::Load<Sprite>(it->get<std::string>());
      // A sprite that fails to load is reported with the prefab's context, then the null result is
      // set and the remaining keys are still read.
      if (!sprite) Log::Error("Prefab " + ctx + ": sprite '" + it->get<std::string>() + "' does not load");
      image.SetSprite(sprite);
    }
    static const std::pair<const char*, Image::Type> types[] = {
        {"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Filled", Image::Type::Filled}};
    image.SetType(EnumByName(j, "imageType", types, image.GetType(), ctx));
    static const std::pair<const char*, Image::FillMethod> fills[] = {{"Horizontal", Image::FillMethod::Horizontal},
                                                                      {"Vertical", Image::FillMethod::Vertical},
                                                                      {"Radial360", Image::FillMethod::Radial360}};
    image.SetFillMethod(EnumByName(j, "fillMethod", fills, image.GetFillMethod(), ctx));
    image.SetFillAmount(Num(j, "fillAmount", image.GetFillAmount()));
    // The number passes through float and is cut towards zero on its way to int, so 2 stays 2 and
    // 1.9 becomes 1.
    image.SetFillOrigin(static_cast<int>(Num(j, "fillOrigin", static_cast<float>(image.GetFillOrigin()))));
    image.SetFillClockwise(Flag(j, "clockwise", image.GetFillClockwise()));
    image.SetPreserveAspect(Flag(j, "preserveAspect", image.GetPreserveAspect()));
    image.SetPixelsPerUnitMultiplier(Num(j, "ppu", image.GetPixelsPerUnitMultiplier()));
    // Runs after the sprite, type and pixels-per-unit multiplier are set; moved further up, it
    // would work with the values from before this reader ran.
    if (Flag(j, "nativeSize", false)) image.SetNativeSize();
  });
  // Text is no raycast target unless the prefab asks for it, so a label on a button does not take
  // the button's clicks by default.
  ComponentRegistry::Register<Label>("Label", [](Component& c, const json& j, const std::string& ctx) {
    auto& label = static_cast<Label&>(c);
    ReadGraphic(label, j, false);
    if (auto it = j.find("text"); it != j.end() && it->is_string()) label.SetText(it->get<std::string>());
    label.SetFontSize(Num(j, "fontSize", label.GetFontSize()));
    static const std::pair<const char*, TextAnchor> anchors[] = {
        {"UpperLeft", TextAnchor::UpperLeft},   {"UpperCenter", TextAnchor::UpperCenter},   {"UpperRight", TextAnchor::UpperRight},
        {"MiddleLeft", TextAnchor::MiddleLeft}, {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},   {"LowerCenter", TextAnchor::LowerCenter},   {"LowerRight", TextAnchor::LowerRight}};
    label.SetAlignment(EnumByName(j, "align", anchors, label.GetAlignment(), ctx));
    label.SetWrap(Flag(j, "wrap", label.GetWrap()));
    label.SetBold(Flag(j, "bold", label.GetBold()));
    label.SetLineSpacing(Num(j, "lineSpacing", label.GetLineSpacing()));
    static const std::pair<const char*, TextOverflow> overflows[] = {{"Overflow", TextOverflow::Overflow}, {"Clip", TextOverflow::Clip}};
    label.SetOverflow(EnumByName(j, "overflow", overflows, label.GetOverflow(), ctx));
    // An outline is set only when its object is present. Within it both keys are optional: the
    // colour starts from the label's current outline colour and the width from 3.
    if (auto it = j.find("outline"); it != j.end() && it->is_object()) {
      Color oc = label.GetOutlineColor();
      if (auto col = it->find("color"); col != it->end()) Prefab::ParseColor(*col, &oc);
      label.SetOutline(oc, Num(*it, "width", 3));
    }
    if (auto it = j.find("shadow"); it != j.end() && it->is_object()) {
      // An empty "shadow" object is enough to switch the shadow on: it gets this brown at 0.4
      // opacity, with an offset of -4 on the y axis.
      Color sc = Color::FromHex(0x5A3D2B, 0.4f);
      Vec2 offset{0, -4};
      if (auto col = it->find("color"); col != it->end()) Prefab::ParseColor(*col, &sc);
      if (auto off = it->find("offset"); off != it->end()) Prefab::ParseVec2(*off, &offset);
      label.SetShadow(sc, offset);
    }
  });
  ComponentRegistry::Register<Button>("Button", [](Component& c, const json& j, const std::string&) {
    static_cast<Button&>(c).SetInteractable(Flag(j, "interactable", true));
  });
  // These fallbacks are fixed values rather than the component's current ones, so reading an empty
  // object resets the group to opaque, interactable, blocking raycasts and subject to its parent
  // groups.
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup", [](Component& c, const json& j, const std::string&) {
    auto& g = static_cast<CanvasGroup&>(c);
    g.SetAlpha(Num(j, "alpha", 1));
    g.SetInteractable(Flag(j, "interactable", true));
    g.SetBlocksRaycasts(Flag(j, "blocksRaycasts", true));
    g.SetIgnoreParentGroups(Flag(j, "ignoreParentGroups", false));
  });
  ComponentRegistry::Register<RectMask>("RectMask");
  ComponentRegistry::Register<InputField>("InputField", [](Component& c, const json& j, const std::string& ctx) {
    auto& field = static_cast<InputField&>(c);
    field.SetCharacterLimit(static_cast<int>(Num(j, "characterLimit", static_cast<float>(field.GetCharacterLimit()))));
    static const std::pair<const char*, InputField::ContentType> types[] = {{"Standard", InputField::ContentType::Standard},
                                                                            {"IntegerNumber", InputField::ContentType::IntegerNumber}};
    field.SetContentType(EnumByName(j, "contentType", types, InputField::ContentType::Standard, ctx));
  });
  // Without keys the view scrolls vertically only and moves elastically. Inertia, deceleration
  // rate and elasticity keep the component's own values.
  ComponentRegistry::Register<ScrollRect>("ScrollRect", [](Component& c, const json& j, const std::string& ctx) {
    auto& scroll = static_cast<ScrollRect&>(c);
    scroll.SetHorizontal(Flag(j, "horizontal", false));
    scroll.SetVertical(Flag(j, "vertical", true));
    static const std::pair<const char*, ScrollRect::MovementType> moves[] = {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                                                             {"Elastic", ScrollRect::MovementType::Elastic},
                                                                             {"Clamped", ScrollRect::MovementType::Clamped}};
    scroll.SetMovementType(EnumByName(j, "movementType", moves, ScrollRect::MovementType::Elastic, ctx));
    scroll.SetInertia(Flag(j, "inertia", scroll.GetInertia()));
    scroll.SetDecelerationRate(Num(j, "decelerationRate", scroll.GetDecelerationRate()));
    scroll.SetElasticity(Num(j, "elasticity", scroll.GetElasticity()));
  });
  // Must be static: the readers registered below use this table after RegisterReaders has
  // returned, when a local array would be gone. Static storage is also why readLayout can use it
  // without capturing it.
  static const std::pair<const char*, LayoutGroup::Alignment> aligns[] = {
      {"UpperLeft", LayoutGroup::Alignment::UpperLeft},       {"UpperCenter", LayoutGroup::Alignment::UpperCenter},
      {"UpperRight", LayoutGroup::Alignment::UpperRight},     {"MiddleLeft", LayoutGroup::Alignment::MiddleLeft},
      {"MiddleCenter", LayoutGroup::Alignment::MiddleCenter}, {"MiddleRight", LayoutGroup::Alignment::MiddleRight},
      {"LowerLeft", LayoutGroup::Alignment::LowerLeft},       {"LowerCenter", LayoutGroup::Alignment::LowerCenter},
      {"LowerRight", LayoutGroup::Alignment::LowerRight}};
  // Holds what the three layout groups share. Each reader captures its own copy, since this local
  // variable ends with the function while the readers live on in the registry.
  auto readLayout = [](LayoutGroup& g, const json& j, const std::string& ctx) {
    // Padding takes exactly four elements and passes them on in the order written, without the
    // reordering done for sprite borders. An array of another length is ignored without a log
    // line.
    if (auto it = j.find("padding"); it != j.end() && it->is_array() && it->size() == 4)
      g.SetPadding({(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()});
    g.SetChildAlignment(EnumByName(j, "childAlignment", aligns, LayoutGroup::Alignment::UpperLeft, ctx));
  };
  ComponentRegistry::Register<HorizontalLayoutGroup>(
      "HorizontalLayoutGroup", [readLayout](Component& c, const json& j, const std::string& ctx) {
        auto& g = static_cast<HorizontalLayoutGroup&>(c);
        readLayout(g, j, ctx);
        g.SetSpacing(Num(j, "spacing", 0));
        // Expects a pair of booleans, passed on in the order written; without a two-element array
        // the component's setting is left alone.
        if (auto it = j.find("controlChildSize"); it != j.end() && it->is_array() && it->size() == 2)
          g.SetControlChildSize((*it)[0].get<bool>(), (*it)[1].get<bool>());
      });
  ComponentRegistry::Register<VerticalLayoutGroup>(
      "VerticalLayoutGroup", [readLayout](Component& c, const json& j, const std::string& ctx) {
        auto& g = static_cast<VerticalLayoutGroup&>(c);
        readLayout(g, j, ctx);
        g.SetSpacing(Num(j, "spacing", 0));
        if (auto it = j.find("controlChildSize"); it != j.end() && it->is_array() && it->size() == 2)
          g.SetControlChildSize((*it)[0].get<bool>(), (*it)[1].get<bool>());
      });
  // Here "spacing" is a vector parsed by ParseVec2, whereas the horizontal and vertical groups
  // read a single number under the same key.
  ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup", [readLayout](Component& c, const json& j, const std::string& ctx) {
    auto& g = static_cast<GridLayoutGroup&>(c);
    readLayout(g, j, ctx);
    // One scratch vector serves both keys; a setter runs only after its own key has parsed, so the
    // cell size cannot leak into the spacing.
    Vec2 v;
    if (auto it = j.find("cellSize"); it != j.end() && Prefab::ParseVec2(*it, &v)) g.SetCellSize(v);
    if (auto it = j.find("spacing"); it != j.end() && Prefab::ParseVec2(*it, &v)) g.SetSpacing(v);
    static const std::pair<const char*, GridLayoutGroup::Constraint> constraints[] = {
        {"Flexible", GridLayoutGroup::Constraint::Flexible},
        {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
        {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}};
    g.SetConstraint(EnumByName(j, "constraint", constraints, GridLayoutGroup::Constraint::Flexible, ctx),
                    static_cast<int>(Num(j, "constraintCount", 1)));
  });
  // The two axes differ in their defaults: with no keys the height follows the preferred size and
  // the width is left unconstrained.
  ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter", [](Component& c, const json& j, const std::string& ctx) {
    auto& f = static_cast<ContentSizeFitter&>(c);
    static const std::pair<const char*, ContentSizeFitter::FitMode> modes[] = {
        {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained}, {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}};
    f.SetHorizontalFit(EnumByName(j, "horizontalFit", modes, ContentSizeFitter::FitMode::Unconstrained, ctx));
    f.SetVerticalFit(EnumByName(j, "verticalFit", modes, ContentSizeFitter::FitMode::PreferredSize, ctx));
  });
  ComponentRegistry::Register<SkeletonGraphic>("SkeletonGraphic", [](Component& c, const json& j, const std::string& ctx) {
    auto& view = static_cast<SkeletonGraphic&>(c);
    ReadGraphic(view, j, false);
    const std::string address = j.value("skeleton", std::string());
    // The skeleton comes before skin and animation, which are looked up in it. When it does not
    // load, the reader stops here with only the colour and raycast settings applied.
    if (!view.SetSkeletonAddress(address)) {
      Log::Error("Prefab " + ctx + ": skeleton '" + address + "' does not load");
      return;
    }
    if (auto it = j.find("skin"); it != j.end() && it->is_string()) {
      if (!view.SetSkin(it->get<std::string>())) Log::Error("Prefab " + ctx + ": no skin '" + it->get<std::string>() + "'");
      view.SetInitialSkinName(it->get<std::string>());
    }
    view.SetTimeScale(Num(j, "timeScale", 1));
    if (auto it = j.find("animation"); it != j.end() && it->is_string()) {
      // Starts the animation on track 0, looping unless "loop" is false. The pose is updated at
      // once so the component already shows the animation's start before its first regular update.
      view.GetAnimationState()->SetAnimation(0, it->get<std::string>(), Flag(j, "loop", true));
      view.UpdatePose();
    }
  });
  ComponentRegistry::Register<AudioSource>("AudioSource", [](Component& c, const json& j, const std::string&) {
    auto& source = static_cast<AudioSource&>(c);
    if (auto it = j.find("clip"); it != j.end() && it->is_string()) source.SetClip(Assets::Load<AudioClip>(it->get<std::string>()));
    source.SetLoop(Flag(j, "loop", false));
    source.SetVolume(Num(j, "volume", 1));
  });
}

}  // namespace

void RegisterEngineAssets() {
  // The flag is set before the registration work, so a call made from within that work returns at
  // once instead of registering everything a second time.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterLoaders();
  RegisterReaders();
}

}  // namespace engine
