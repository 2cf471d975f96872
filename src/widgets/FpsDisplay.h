#pragma once

#include "engine/core/Component.h"

namespace meowt {

// Shows the frame rate in a Label on the same object, refreshed twice a second. Only test
// builds show it: in a release build the object hides itself when it wakes.
class FpsDisplay : public engine::Component {
public:
  std::string_view GetTypeName() const override { return "FpsDisplay"; }

protected:
  void Awake() override;
  void Update() override;

private:
  double m_Elapsed = 0;
  int m_Frames = 0;
};

}  // namespace meowt
