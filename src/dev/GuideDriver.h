#pragma once

#include <string>

#include "engine/core/Component.h"

namespace meowt {

// A developer driver that plays the tutorial as a new player would (test builds): it taps the
// overlay's animation button once it wakes, the text cards, and the spot the finger points at;
// while the overlay is away in the first level it taps the cats. It stops tapping once the
// guide reaches `stopId` (empty: it plays to the end), so a headless run can look at any step.
// Created by app/ on an object that survives scene changes.
class GuideDriver : public engine::Component {
public:
  void Configure(std::string stopId) { m_StopId = std::move(stopId); }

  std::string_view GetTypeName() const override { return "GuideDriver"; }

protected:
  void Update() override;

private:
  std::string m_StopId;
  std::string m_LastId;
  float m_Clock = 0;
};

}  // namespace meowt
