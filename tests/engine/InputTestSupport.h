#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/IClipper.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "support/EngineTest.h"

namespace meowt::test {

// A raycast target that draws nothing (the real ones belong to the renderer).
class TestGraphic : public engine::Graphic {
public:
  void Populate(engine::DrawContext& /*context*/) override {}
};

// Clips to its own rectangle, as RectMask will.
class FakeClipper : public engine::Component, public engine::IClipper {
public:
  bool ContainsWorldPoint(engine::Vec2 p) const override { return GetRect().ContainsWorldPoint(p); }
};

// Logs every pointer event it receives as "<object>:<Event>".
class PointerRecorder : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler,
                        public engine::IPointerMoveHandler {
public:
  explicit PointerRecorder(std::vector<std::string>* log) : m_Log(log) {}
  void OnPointerDown(const engine::PointerEventData& e) override { Add("Down", e); }
  void OnPointerUp(const engine::PointerEventData& e) override { Add("Up", e); }
  void OnPointerClick(const engine::PointerEventData& e) override {
    Add("Click", e);
    lastClickCount = e.clickCount;
  }
  void OnPointerEnter(const engine::PointerEventData& e) override { Add("Enter", e); }
  void OnPointerExit(const engine::PointerEventData& e) override { Add("Exit", e); }
  void OnPointerMove(const engine::PointerEventData& e) override { Add("Move", e); }

  int lastClickCount = 0;

protected:
  void Add(const char* what, const engine::PointerEventData& /*e*/) { m_Log->push_back(GetGameObject()->GetName() + ":" + what); }
  std::vector<std::string>* m_Log;
};

// A recorder that also takes drags.
class DragRecorder : public PointerRecorder,
                     public engine::IInitializePotentialDragHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
  using PointerRecorder::PointerRecorder;
  void OnInitializePotentialDrag(const engine::PointerEventData& e) override { Add("InitDrag", e); }
  void OnBeginDrag(const engine::PointerEventData& e) override { Add("BeginDrag", e); }
  void OnDrag(const engine::PointerEventData& e) override {
    Add("Drag", e);
    lastDelta = e.delta;
  }
  void OnEndDrag(const engine::PointerEventData& e) override { Add("EndDrag", e); }
  engine::Vec2 lastDelta;
};

// The engine fixture plus the input step: a 540 × 960 window (canvas 1080 × 1920, two
// canvas units per pixel, so the 10-pixel drag threshold is 20 units) and Frame(), which
// runs the frame as the App loop does: clock, input step, world.
class InputTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetPixelSize(540, 960);
    engine::EventSystem::Reset();
  }
  void TearDown() override {
    engine::EventSystem::Reset();
    EngineTest::TearDown();
  }

public:
  void Frame(int frames = 1, double dt = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) {
      m_Clock.Advance(dt);
      engine::Time::BeginFrame();
      engine::EventSystem::Process();
      engine::World::Get().Tick();
    }
  }

protected:
  // A `size` box centred at `position` (in the parent's space) with a raycast target.
  static engine::GameObject* Box(const std::string& name, engine::Vec2 position, engine::Vec2 size, engine::GameObject* parent = nullptr,
                                 bool raycastTarget = true) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->GetRect().SetSizeDelta(size);
    go->GetRect().SetAnchoredPosition(position);
    go->AddComponent<TestGraphic>()->SetRaycastTarget(raycastTarget);
    return go;
  }
  // The name of the topmost raycast target at `p`, or "none".
  static std::string HitName(engine::Vec2 p) {
    engine::Graphic* g = engine::EventSystem::Raycast(p);
    return g != nullptr ? g->GetGameObject()->GetName() : "none";
  }
  // The entries of `log` that end with `suffix` (":Click").
  static std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& s : log)
      if (s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(s);
    return out;
  }
  // `log` without hover entries (Enter, Exit, Move).
  static std::vector<std::string> WithoutHover(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const auto& s : log)
      if (s.find(":Enter") == std::string::npos && s.find(":Exit") == std::string::npos && s.find(":Move") == std::string::npos)
        out.push_back(s);
    return out;
  }

  std::vector<std::string> log;
};

}  // namespace meowt::test
