/*
 * Gathers small helpers for scene objects, delayed calls, colours, number and month texts, and
 * per-node canvases. The currency texts build on GroupThousands, and GetSafeHeight on
 * GetActiveShowChilds. Delayed calls run as routines on the component passed in. The canvas
 * helpers share LiveComponent, so a component already marked for destruction counts as absent and
 * AddCanvas can follow RemoveCanvas directly.
 */
#include "framework/util/MethodExtension.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Framework {

void MethodExtension::SafeSetActive(engine::GameObject* gameObject, bool active) {
  // Calls SetActive only on a real change, so repeated calls with the same state do nothing.
  if (gameObject != nullptr && gameObject->IsActiveSelf() != active) gameObject->SetActive(active);
}

void MethodExtension::ClearTransformChild(engine::GameObject* transform, bool checkActive) {
  if (transform == nullptr) return;
  // Walks from the last child to the first, so a child leaving the list wouldn't shift those still
  // to be visited.
  for (std::size_t i = transform->GetChildCount(); i-- > 0;) {
    engine::GameObject* child = transform->GetChild(i);
    if (!checkActive || child->IsActiveSelf()) engine::GameObject::Destroy(child);
  }
}

namespace {
// Takes its parameters by value, so the coroutine keeps its own copy of the action across the
// waits.
engine::Routine Delayed(std::function<void()> action, float seconds, bool atLeastOneFrame) {
  if (atLeastOneFrame) co_await engine::NextFrame{};
  if (seconds > 0) co_await engine::WaitSeconds{seconds};
  if (action) action();
}
}  // namespace

void MethodExtension::DelayInvoke(engine::Component* behaviour, std::function<void()> action, float delayTime) {
  // Without a delay the action runs inside this call, even when `behaviour` is null; with one, a
  // null `behaviour` drops it.
  if (delayTime <= 0) {
    if (action) action();
    return;
  }
  if (behaviour != nullptr) behaviour->StartRoutine(Delayed(std::move(action), delayTime, false));
}

void MethodExtension::DelayToInvoke(engine::Component* behaviour, std::function<void()> action, float time) {
  // Unlike DelayInvoke, this never runs the action on the spot by its own choice: a time of zero
  // or less waits for the next frame instead.
  if (behaviour != nullptr) behaviour->StartRoutine(Delayed(std::move(action), time, time <= 0));
}

bool MethodExtension::IsSameColor(engine::Color a, engine::Color b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  // Distance across all four channels, alpha included. One step of an 8-bit channel is 1/255,
  // about 0.00392, so colours one step apart already count as different.
  return std::sqrt(dr * dr + dg * dg + db * db + da * da) < 0.0039f;
}

float MethodExtension::GetSafeHeight(engine::GameObject* transform, bool addSafeLayoutInfo) {
  if (transform == nullptr) return 0;
  float total = 0;
  int shown = 0;
  for (engine::GameObject* child : GetActiveShowChilds(transform)) {
    total += child->GetRect().GetSize().y;
    ++shown;
  }
  if (addSafeLayoutInfo)
    if (auto* layout = transform->GetComponent<engine::VerticalLayoutGroup>()) {
      total += layout->GetPadding().top + layout->GetPadding().bottom;
      // Spacing lies only between shown children. Three of height 100 with spacing 10 and padding
      // 5 above and below give 300 + 10 + 20 = 330.
      if (shown > 1) total += layout->GetSpacing() * static_cast<float>(shown - 1);
    }
  return total;
}

std::vector<engine::GameObject*> MethodExtension::GetActiveShowChilds(engine::GameObject* transform) {
  std::vector<engine::GameObject*> out;
  if (transform == nullptr) return out;
  for (const auto& child : transform->GetChildren())
    if (child->IsActiveSelf()) out.push_back(child.get());
  return out;
}

std::string MethodExtension::GroupThousands(std::int64_t num) {
  // Negates in unsigned arithmetic, because the smallest int64 has no positive counterpart in its
  // own type.
  const std::uint64_t magnitude = num < 0 ? 0 - static_cast<std::uint64_t>(num) : static_cast<std::uint64_t>(num);
  const std::string digits = std::to_string(magnitude);
  std::string out = num < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Puts a comma wherever the digits left are a multiple of three: in 1234567 before the 2 (six
    // left) and the 5 (three left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

void MethodExtension::ShowCurrency(std::string& text, std::int64_t num, bool hasSymbol) {
  text = std::string(hasSymbol && num > 0 ? PositiveSign : "") + GroupThousands(num);
}

void MethodExtension::ShowCurrency(std::string& text, std::int64_t num, bool hasK, bool hasSymbol) {
  const std::uint64_t magnitude = num < 0 ? 0 - static_cast<std::uint64_t>(num) : static_cast<std::uint64_t>(num);
  if (!hasK || magnitude < 1000) {
    ShowCurrency(text, num, hasSymbol);
    return;
  }
  // Cuts towards zero and doesn't round: 1299 gives "1.2K", 2000 gives "2K" and -1250 gives
  // "-1.2K". The magnitude is at least 1000 here, so `thousands` is never 0 and keeps the minus
  // sign.
  const std::int64_t thousands = num / 1000;
  const std::uint64_t hundreds = magnitude / 100 % 10;
  text = std::string(hasSymbol && num > 0 ? PositiveSign : "") + GroupThousands(thousands) +
         (hundreds != 0 ? "." + std::to_string(hundreds) : std::string()) + "K";
}

void MethodExtension::ShowNum(std::string& text, std::int64_t num, bool hasSymbol) {
  text = std::string(hasSymbol && num > 0 ? PositiveSign : "") + std::to_string(num);
}

std::string MethodExtension::ToMonthString(engine::DateTime dateTime, bool isSample) {
  static constexpr const char* kNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
  // Month() must be from 1 to 12, as it indexes the table directly. The short form is the first
  // three letters: "September" becomes "Sep".
  const std::string name = kNames[dateTime.Month() - 1];
  return isSample ? name.substr(0, 3) : name;
}

namespace {

// The component of type T on `node` that is not being destroyed, or null.
template <class T>
T* LiveComponent(engine::GameObject* node) {
  for (const auto& component : node->GetComponents())
    if (auto* t = dynamic_cast<T*>(component.get()); t != nullptr && !t->IsDestroying()) return t;
  return nullptr;
}

}  // namespace

void MethodExtension::AddCanvas(engine::GameObject* node, int sortingLayer, int sortingOrder, bool touchable) {
  if (node == nullptr) return;
  auto* canvas = LiveComponent<engine::Canvas>(node);
  // Reuses a live canvas if there is one, so repeated calls update its layer and order instead of
  // stacking components.
  if (canvas == nullptr) canvas = node->AddComponent<engine::Canvas>();
  canvas->SetEnabled(true);
  canvas->SetOverrideSorting(true);
  canvas->SetSortingLayer(sortingLayer);
  canvas->SetSortingOrder(sortingOrder);
  engine::GraphicRaycaster* raycaster = LiveComponent<engine::GraphicRaycaster>(node);
  if (touchable && raycaster == nullptr) node->AddComponent<engine::GraphicRaycaster>();
  // Brings the raycaster in line with `touchable` in both directions, so a later call can also
  // turn touch off.
  if (!touchable && raycaster != nullptr) engine::GameObject::Destroy(raycaster);
}

void MethodExtension::RemoveCanvas(engine::GameObject* node) {
  if (node == nullptr) return;
  if (auto* raycaster = LiveComponent<engine::GraphicRaycaster>(node)) engine::GameObject::Destroy(raycaster);
  if (auto* canvas = LiveComponent<engine::Canvas>(node)) {
    // Off at once, so this frame already draws the node in its parent's layer.
    canvas->SetOverrideSorting(false);
    engine::GameObject::Destroy(canvas);
  }
}

// Changes only an existing canvas and never adds one; a null node or one without a live canvas is
// logged and gives false.
bool MethodExtension::SetCanvasLayer(engine::GameObject* node, int sortingLayer, int sortingOrder) {
  engine::Canvas* canvas = node != nullptr ? LiveComponent<engine::Canvas>(node) : nullptr;
  if (canvas == nullptr) {
    engine::Log::Warning("SetCanvasLayer: " + std::string(node != nullptr ? node->GetName() : "null") + " has no canvas");
    return false;
  }
  canvas->SetOverrideSorting(true);
  canvas->SetSortingLayer(sortingLayer);
  canvas->SetSortingOrder(sortingOrder);
  return true;
}

}  // namespace Framework
