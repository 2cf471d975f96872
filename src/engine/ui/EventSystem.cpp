#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/IClipper.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

constexpr float kDefaultDragThreshold = 10;
constexpr double kDoubleClickSeconds = 0.3;

struct PointerState {
  bool pressed = false;
  int id = 0;
  PointerEventData data;
  Ref<GameObject> press;  // took the down; gets the up
  Ref<GameObject> click;  // the click handler under the press
  Ref<GameObject> drag;   // the drag handler under the press
  bool eligibleForClick = false;
  bool dragging = false;
};

struct EventSystemState {
  PointerState pointer;
  std::vector<Ref<GameObject>> hovered;  // the hover chain, deepest first
  Ref<GameObject> selected;
  Ref<GameObject> lastClick;
  double lastClickTime = -1;
  int clickCount = 0;
  ITextInputService* textInput = nullptr;
  float dragThreshold = kDefaultDragThreshold;
};

EventSystemState& State() {
  static EventSystemState s;
  return s;
}

// The live, enabled components of `object` that implement H, as handles, so that a handler
// destroying its neighbours is noticed before they are called.
template <class H>
std::vector<Ref<Component>> HandlersOn(const GameObject* object) {
  std::vector<Ref<Component>> out;
  if (object == nullptr || object->IsDestroying() || !object->IsActiveInHierarchy()) return out;
  for (const auto& c : object->GetComponents())
    if (dynamic_cast<H*>(c.get()) != nullptr && c->IsActiveAndEnabled()) out.emplace_back(c.get());
  return out;
}

// Calls `fn` on each handler H of `object`; returns whether there was one.
template <class H, class Fn>
bool ExecuteOn(GameObject* object, Fn&& fn) {
  const std::vector<Ref<Component>> handlers = HandlersOn<H>(object);
  for (const Ref<Component>& ref : handlers)
    if (Component* c = ref.Get(); c != nullptr && c->IsActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
  return !handlers.empty();
}

// The first object from `start` up the parent chain with a handler H.
template <class H>
GameObject* FindHandler(GameObject* start) {
  for (GameObject* g = start; g != nullptr; g = g->GetParent())
    if (!HandlersOn<H>(g).empty()) return g;
  return nullptr;
}

// Delivers to the first object up the chain with a handler H; returns that object.
template <class H, class Fn>
Ref<GameObject> ExecuteHierarchy(GameObject* start, Fn&& fn) {
  GameObject* g = FindHandler<H>(start);
  if (g == nullptr) return nullptr;
  const Ref<GameObject> handled(g);
  ExecuteOn<H>(g, fn);
  return handled;
}

bool IsClipped(const GameObject* object, Vec2 p) {
  for (const GameObject* g = object; g != nullptr; g = g->GetParent())
    for (const auto& c : g->GetComponents())
      if (const auto* clipper = dynamic_cast<const IClipper*>(c.get());
          clipper != nullptr && c->IsActiveAndEnabled() && !clipper->ContainsWorldPoint(p))
        return true;
  return false;
}

bool IsHit(const Graphic& g, Vec2 p) {
  return g.IsRaycastTarget() && g.IsActiveAndEnabled() && g.RaycastHit(p) && CanvasGroup::BlocksRaycastsAt(g.GetGameObject()) &&
         !IsClipped(g.GetGameObject(), p);
}

// Reverse draw order: later siblings and their subtrees first, then children before their parent.
// With `layered`, the subtree of a sorting canvas other than `layerRoot` is left out: it is
// its own layer, tried in its turn.
Graphic* RaycastIn(const GameObject* object, Vec2 p, bool layered = false, const GameObject* layerRoot = nullptr) {
  if (!object->IsActiveInHierarchy() || object->IsDestroying()) return nullptr;
  if (layered && object != layerRoot && Canvas::SortingCanvasOf(*object) != nullptr) return nullptr;
  const auto& children = object->GetChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (Graphic* hit = RaycastIn(it->get(), p, layered, layerRoot)) return hit;
  const auto& components = object->GetComponents();
  for (auto it = components.rbegin(); it != components.rend(); ++it) {
    if ((*it)->GetDrawRole() != Component::DrawRole::Graphic) continue;
    if (auto* g = static_cast<Graphic*>(it->get()); IsHit(*g, p)) return g;
  }
  return nullptr;
}

GameObject* TargetAt(Vec2 world) {
  Graphic* hit = EventSystem::Raycast(world);
  return hit != nullptr ? hit->GetGameObject() : nullptr;
}

bool Contains(const std::vector<GameObject*>& chain, const GameObject* g) {
  return std::find(chain.begin(), chain.end(), g) != chain.end();
}

// Moves the hover chain to `target` and its ancestors: exits for what was left, deepest
// first, then enters for what is new, outermost first.
void UpdateHover(GameObject* target, const PointerEventData data) {
  EventSystemState& s = State();
  std::vector<GameObject*> now;
  for (GameObject* g = target; g != nullptr; g = g->GetParent()) now.push_back(g);
  std::vector<Ref<GameObject>> before;
  before.swap(s.hovered);
  for (GameObject* g : now) s.hovered.emplace_back(g);
  for (const Ref<GameObject>& ref : before)
    if (GameObject* g = ref.Get(); g != nullptr && !Contains(now, g))
      ExecuteOn<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  std::vector<Ref<GameObject>> entering;
  for (auto it = now.rbegin(); it != now.rend(); ++it) {
    const bool was = std::any_of(before.begin(), before.end(), [g = *it](const Ref<GameObject>& r) { return r.Get() == g; });
    if (!was) entering.emplace_back(*it);
  }
  for (const Ref<GameObject>& ref : entering)
    if (GameObject* g = ref.Get()) ExecuteOn<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void SetPosition(PointerEventData& data, const InputEvent& e) {
  const Vec2 world = Screen::PixelToWorld(e.pixel);
  data.delta = world - data.position;
  data.position = world;
  data.pixel = e.pixel;
}

// Ends the press: up to the pressed object, then the click if `target` (the object under
// the release) leads to the same click handler, then the end of a drag. The state is
// cleared first so that a handler starting a new press sees a clean slate.
void Release(GameObject* target, bool allowClick) {
  EventSystemState& s = State();
  PointerState p = s.pointer;
  s.pointer = PointerState();
  s.pointer.data.position = p.data.position;
  PointerEventData data = p.data;
  data.target = target;
  data.pointerPress = p.press.Get();
  Input::RecordPointer(data.position, -1);
  if (GameObject* press = p.press.Get()) ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  if (allowClick && p.eligibleForClick && p.click.Get() != nullptr && FindHandler<IPointerClickHandler>(target) == p.click.Get()) {
    const double now = Time::UnscaledTime();
    const bool repeated = s.lastClick.Get() == p.click.Get() && now - s.lastClickTime <= kDoubleClickSeconds;
    s.clickCount = repeated ? s.clickCount + 1 : 1;
    s.lastClick = p.click;
    s.lastClickTime = now;
    data.clickCount = s.clickCount;
    data.pointerPress = p.press.Get();
    if (GameObject* click = p.click.Get()) ExecuteOn<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (p.dragging)
    if (GameObject* drag = p.drag.Get()) ExecuteOn<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

void HandleDown(const InputEvent& e) {
  EventSystemState& s = State();
  if (s.pointer.pressed) {
    if (e.pointerId != s.pointer.id) return;  // a second finger: multi-touch is off
    Release(nullptr, false);                  // the previous release was lost
  }
  PointerState& p = s.pointer;
  p = PointerState();
  p.pressed = true;
  p.id = e.pointerId;
  p.eligibleForClick = true;
  PointerEventData& d = p.data;
  d.pointerId = e.pointerId;
  d.position = d.pressPosition = Screen::PixelToWorld(e.pixel);
  d.pixel = d.pressPixel = e.pixel;
  GameObject* target = TargetAt(d.position);
  d.target = target;
  const Ref<GameObject> targetRef(target);
  Input::RecordPointer(d.position, +1);
  UpdateHover(target, d);
  if (!s.pointer.pressed) return;  // an enter handler cancelled the press
  if (!targetRef) target = nullptr;

  // A press outside the selected object (and its children) takes the selection away.
  if (GameObject* selected = s.selected.Get(); selected != nullptr && FindHandler<ISelectHandler>(target) != selected)
    EventSystem::SetSelected(nullptr);
  if (!targetRef) target = nullptr;

  p.click = FindHandler<IPointerClickHandler>(target);
  p.drag = FindHandler<IDragHandler>(target);
  const PointerEventData data = d;
  const Ref<GameObject> pressed = ExecuteHierarchy<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // A handler may have released or restarted the press (CancelPointer, a nested Process).
  if (!s.pointer.pressed || s.pointer.id != e.pointerId) return;
  s.pointer.press = pressed ? pressed : s.pointer.click;
  s.pointer.data.pointerPress = s.pointer.press.Get();
  if (GameObject* drag = s.pointer.drag.Get()) {
    const PointerEventData dragData = s.pointer.data;
    ExecuteOn<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(dragData); });
  }
}

void HandleMove(const InputEvent& e) {
  EventSystemState& s = State();
  PointerState& p = s.pointer;
  if (!p.pressed) {
    PointerEventData d = p.data;
    d.pointerId = e.pointerId;
    SetPosition(d, e);
    p.data = d;
    d.target = TargetAt(d.position);
    Input::RecordPointer(d.position, 0);
    const Ref<GameObject> target(d.target);
    UpdateHover(d.target, d);
    if (GameObject* t = target.Get()) ExecuteHierarchy<IPointerMoveHandler>(t, [&](IPointerMoveHandler& h) { h.OnPointerMove(d); });
    return;
  }
  if (e.pointerId != p.id) return;
  SetPosition(p.data, e);
  p.data.target = TargetAt(p.data.position);
  Input::RecordPointer(p.data.position, 0);
  UpdateHover(p.data.target, p.data);
  if (!s.pointer.pressed) return;
  if (!p.dragging) {
    const Vec2 moved = e.pixel - p.data.pressPixel;
    const float threshold = s.dragThreshold;
    if (moved.x * moved.x + moved.y * moved.y >= threshold * threshold) {
      p.eligibleForClick = false;
      if (p.drag.IsUsable()) {
        // The drag takes over the press: a pressed button under a scroll list lets go now.
        if (GameObject* press = p.press.Get(); press != nullptr && press != p.drag.Get()) {
          p.press.Reset();
          p.data.pointerPress = nullptr;
          const PointerEventData upData = p.data;
          ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(upData); });
          if (!s.pointer.pressed) return;
        }
        p.dragging = true;
        p.data.dragging = true;
        const PointerEventData beginData = p.data;
        if (GameObject* drag = p.drag.Get()) ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(beginData); });
        if (!s.pointer.pressed) return;
      }
    }
  }
  if (p.dragging)
    if (GameObject* drag = p.drag.Get()) {
      const PointerEventData dragData = p.data;
      ExecuteOn<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(dragData); });
    }
}

void HandleUp(const InputEvent& e) {
  EventSystemState& s = State();
  if (!s.pointer.pressed || e.pointerId != s.pointer.id) return;
  SetPosition(s.pointer.data, e);
  GameObject* target = TargetAt(s.pointer.data.position);
  const Ref<GameObject> targetRef(target);
  PointerEventData hoverData = s.pointer.data;
  Release(target, true);
  hoverData.target = targetRef.Get();
  hoverData.pointerPress = nullptr;
  UpdateHover(targetRef.Get(), hoverData);
}

template <class H, class Fn>
void ToSelected(Fn&& fn) {
  if (GameObject* selected = State().selected.Get()) ExecuteOn<H>(selected, fn);
}

void Handle(const InputEvent& e) {
  switch (e.type) {
    case InputEvent::Type::PointerDown: HandleDown(e); break;
    case InputEvent::Type::PointerMove: HandleMove(e); break;
    case InputEvent::Type::PointerUp: HandleUp(e); break;
    case InputEvent::Type::KeyDown:
      Input::RecordKey(e.key, true, e.repeat);
      ToSelected<IKeyHandler>([&](IKeyHandler& h) {
        Input::RecordKeyTaken(e.key);
        h.OnKeyDown(e.key, e.repeat);
      });
      break;
    case InputEvent::Type::KeyUp: Input::RecordKey(e.key, false, false); break;
    case InputEvent::Type::TextInput: ToSelected<ITextInputHandler>([&](ITextInputHandler& h) { h.OnTextInput(e.text); }); break;
    case InputEvent::Type::TextEditing:
      ToSelected<ITextInputHandler>([&](ITextInputHandler& h) { h.OnTextEditing(e.text, e.editStart); });
      break;
  }
}

}  // namespace

void EventSystem::Process() {
  Input::BeginFrame();
  ScriptedInput::Pump();
  const std::vector<InputEvent> events = InputQueue::TakeAll();
  for (const InputEvent& e : events) Handle(e);
}

void EventSystem::Reset() {
  State() = EventSystemState();
  Input::Reset();
  ScriptedInput::Clear();
}

namespace {

// The sorting canvases under `object` (itself included), in tree order.
void CollectLayers(const GameObject* object, std::vector<const GameObject*>* out) {
  if (!object->IsActiveSelf() || object->IsDestroying()) return;
  if (Canvas::SortingCanvasOf(*object) != nullptr) out->push_back(object);
  for (const auto& child : object->GetChildren()) CollectLayers(child.get(), out);
}

bool HasRaycaster(const GameObject* object) {
  for (const auto& component : object->GetComponents())
    if (!component->IsDestroying() && component->IsEnabled() && dynamic_cast<const GraphicRaycaster*>(component.get()) != nullptr)
      return true;
  return false;
}

}  // namespace

Graphic* EventSystem::Raycast(Vec2 worldPoint) {
  const auto& roots = World::Get().GetRoots();
  if (!Canvas::AnyExists()) {
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
      if (Graphic* hit = RaycastIn(it->get(), worldPoint)) return hit;
    return nullptr;
  }
  // The layers from the top down: the reverse of the order the renderer draws them in.
  std::vector<const GameObject*> layers{nullptr};
  for (const auto& root : roots) CollectLayers(root.get(), &layers);
  const auto key = [](const GameObject* o) {
    const Canvas* c = o != nullptr ? Canvas::SortingCanvasOf(*o) : nullptr;
    return c != nullptr ? std::make_pair(c->GetSortingLayer(), c->GetSortingOrder()) : std::make_pair(0, 0);
  };
  std::stable_sort(layers.begin(), layers.end(), [&](const GameObject* a, const GameObject* b) { return key(a) < key(b); });
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    if (*layer == nullptr) {
      for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (Graphic* hit = RaycastIn(it->get(), worldPoint, true)) return hit;
    } else if (HasRaycaster(*layer)) {
      if (Graphic* hit = RaycastIn(*layer, worldPoint, true, *layer)) return hit;
    }
  }
  return nullptr;
}

GameObject* EventSystem::GetSelected() { return State().selected.Get(); }

void EventSystem::SetSelected(GameObject* object) {
  EventSystemState& s = State();
  GameObject* old = s.selected.Get();
  if (old == object) return;
  s.selected = object;
  if (old != nullptr) ExecuteOn<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  // A deselect handler may have chosen another object already.
  if (object != nullptr && s.selected.Get() == object) ExecuteOn<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::SetTextInputService(ITextInputService* service) { State().textInput = service; }
ITextInputService* EventSystem::GetTextInputService() { return State().textInput; }

void EventSystem::SetDragThreshold(float pixels) { State().dragThreshold = pixels >= 0 ? pixels : 0; }
float EventSystem::GetDragThreshold() { return State().dragThreshold; }

void EventSystem::CancelPointer() {
  EventSystemState& s = State();
  if (s.pointer.pressed) Release(nullptr, false);
  UpdateHover(nullptr, s.pointer.data);
}

GameObject* EventSystem::GetPressedObject() { return State().pointer.press.Get(); }
bool EventSystem::IsDragging() { return State().pointer.dragging; }

}  // namespace engine
