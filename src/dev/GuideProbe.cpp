/*
 * Works out from the live screen where a player would tap next, and can write the answer as JSON.
 * NextGuideTap looks at the layers from the top down: the success dialog, then the guide overlay,
 * then the cats of an uncovered level, and the first layer present decides the result. It only
 * reads state and sends no input. DescribeGuideTap turns the world positions into window
 * fractions, and in a web build an exported function gives that text to the page.
 */
#include "dev/GuideProbe.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "framework/data/StatusModule.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "home/GameSceneManager.h"
#include "home/GuideDataModule.h"
#include "home/GuideDialog.h"
#include "home/GuideManager.h"
#include "puzzle/CombatCatInstance.h"
#include "puzzle/CombatManager.h"
#include "puzzle/ICombatCatView.h"
#include "puzzle_view/CombatSuccessDialogBase.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace meowt {

namespace {

bool Active(const engine::GameObject* o) { return o != nullptr && o->IsActiveInHierarchy(); }

// Needs a non-null object, unlike Active, which accepts null and answers false.
engine::Vec2 Centre(const engine::GameObject* o) { return engine::ScriptedInput::GetCenter(*o); }

// The world rectangle `o`'s own rectangle covers (its corners' bounds).
engine::Rect WorldRect(const engine::GameObject* o) {
  const engine::RectTransform& t = o->GetRect();
  const engine::Rect local = t.GetRect();
  const engine::Vec2 a = t.LocalToWorld({local.x, local.y});
  const engine::Vec2 b = t.LocalToWorld({local.XMax(), local.YMax()});
  // The minimum and the absolute difference keep the size positive when an axis is mirrored:
  // corners at x 5 and 2 give x 2 and width 3.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// A world point as fractions of the window, y down.
nlohmann::json Fraction(engine::Vec2 world) {
  const engine::Vec2 pixel = engine::Screen::WorldToPixel(world);
  // At least 1, so a window without size does not cause a division by zero. On a window 1080
  // pixels wide, pixel 270 becomes 0.25.
  const float w = static_cast<float>(std::max(1, engine::Screen::PixelWidth()));
  const float h = static_cast<float>(std::max(1, engine::Screen::PixelHeight()));
  return nlohmann::json::array({pixel.x / w, pixel.y / h});
}

}  // namespace

GuideTap NextGuideTap() {
  GuideTap tap;
  tap.complete = GuideDataModule::GuideComplete();
  if (!tap.complete) tap.id = GuideDataModule::GuideIndex();
  // The success dialog, the tutorial's or a level's: closed as soon as it lets the player.
  CombatSuccessDialogBase* success = nullptr;
  if (Framework::UIManager* ui = Framework::UIManager::Instance()) ui->GetUI(Framework::UIPath::CombatSuccessDialog, &success);
  if (success != nullptr) {
    // Wait is set first and replaced only when the close button can be used, so a dialog still
    // playing its opening yields no point. The return keeps the layers beneath from being tapped.
    tap.mode = GuideTap::Mode::Wait;
    if (success->IsCloseEnabled() && Active(success->m_BtnClose->GetGameObject())) {
      tap.mode = GuideTap::Mode::Success;
      tap.points.push_back(Centre(success->m_BtnClose->GetGameObject()));
    }
    return tap;
  }
  // A finished guide has no overlay to follow, so the search goes straight on to the cats.
  GuideDialog* dialog = tap.complete ? nullptr : GuideManager::Instance().GetGuideDialog();
  if (dialog != nullptr && Active(dialog->GetGameObject())) {
    tap.mode = GuideTap::Mode::Wait;
    // The order matters when several parts are active: the animation button wins over the text
    // card, and the card over the finger's target. If none is ready, the mode stays Wait.
    if (dialog->IsAnimationClickable()) {
      tap.mode = GuideTap::Mode::Animation;
      tap.points.push_back(Centre(dialog->m_BtnAnimation->GetGameObject()));
    } else if (Active(dialog->m_CtnText.Get()) && dialog->m_BtnText) {
      tap.mode = GuideTap::Mode::Text;
      tap.points.push_back(Centre(dialog->m_BtnText->GetGameObject()));
    } else if (Active(dialog->m_CtnGuideRoot.Get()) && dialog->m_BtnGuideClick) {
      tap.mode = GuideTap::Mode::Target;
      tap.area = WorldRect(dialog->m_BtnGuideClick->GetGameObject());
      // The tap goes to the finger's own point, which need not be the middle of the click area;
      // the area is passed along beside it.
      tap.points.push_back(dialog->GetFingerPoint());
    }
    return tap;
  }
  // A level with nothing over it: every cat still on the board.
  if (GameSceneManager::GetSceneState() != SceneStateEnum::Game || !CombatManager::HasInstance()) return tap;
  CombatLogicalController* logical = CombatManager::Instance().GetLogical();
  if (logical == nullptr) return tap;
  // A cat on its way out may already be past the window's edge: a player taps what is seen.
  const auto onScreen = [](engine::Vec2 world) {
    const engine::Vec2 pixel = engine::Screen::WorldToPixel(world);
    // The edges count as inside: on a window 1080 pixels wide, x = 1080 is kept and x = 1081 is
    // dropped.
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x <= static_cast<float>(engine::Screen::PixelWidth()) &&
           pixel.y <= static_cast<float>(engine::Screen::PixelHeight());
  };
  for (const auto& cat : logical->m_CatController->GetCats()) {
    ICombatCatView* view = cat->m_CatItem.Get();
    if (cat->m_Removed || view == nullptr || !Active(view->GetGameObject())) continue;
    const engine::Vec2 centre = Centre(view->GetGameObject());
    if (onScreen(centre)) tap.points.push_back(centre);
  }
  // A level with no cat left to tap keeps the mode None, so the Cats mode always comes with at
  // least one point.
  if (!tap.points.empty()) tap.mode = GuideTap::Mode::Cats;
  return tap;
}

const char* GuideTapModeName(GuideTap::Mode mode) {
  // There is no default case, so a compiler can warn when a new mode has no name; the return below
  // covers values outside the enum.
  switch (mode) {
    case GuideTap::Mode::None: return "none";
    case GuideTap::Mode::Wait: return "wait";
    case GuideTap::Mode::Animation: return "animation";
    case GuideTap::Mode::Text: return "text";
    case GuideTap::Mode::Target: return "target";
    case GuideTap::Mode::Success: return "success";
    case GuideTap::Mode::Cats: return "cats";
  }
  return "none";
}

std::string DescribeGuideTap(const GuideTap& tap) {
  nlohmann::json out = {{"mode", GuideTapModeName(tap.mode)}, {"id", tap.id}, {"complete", tap.complete}};
  nlohmann::json points = nlohmann::json::array();
  for (const engine::Vec2& p : tap.points) points.push_back(Fraction(p));
  out["points"] = std::move(points);
  if (tap.mode == GuideTap::Mode::Target) {
    // World y points up while the fractions point down, so the area's top left corner is its
    // smallest x with its largest y. With the top at 0.4 and the bottom at 0.6, the area gets y
    // 0.4 and height 0.2.
    const nlohmann::json low = Fraction({tap.area.x, tap.area.YMax()});
    const nlohmann::json high = Fraction({tap.area.XMax(), tap.area.y});
    out["area"] = {low[0], low[1], high[0].get<float>() - low[0].get<float>(), high[1].get<float>() - low[1].get<float>()};
  }
  return out.dump();
}

}  // namespace meowt

#ifdef __EMSCRIPTEN__
// The page test's query (test builds; a release answers an empty object): the tap the screen
// asks for now, as DescribeGuideTap writes it. The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* meowt_guide_tap() {
  static std::string answer;
  // Outside test mode NextGuideTap is not even called, so the screen is not read. The string is
  // static because the returned pointer must outlive the call.
  answer = Framework::StatusModule::IsTestMode() ? meowt::DescribeGuideTap(meowt::NextGuideTap()) : std::string("{}");
  return answer.c_str();
}
#endif
