#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "framework/ui/UIBase.h"
#include "sdk/tap/ITapPlatformScreens.h"

namespace meowt {

// The local game platform's unlock toast: a white card at the top of the screen, in the
// platform's look, naming the achievement just reached. It takes no touches and closes by
// itself after kSeconds; a second unlock while it shows replaces the name and restarts the
// wait. Opened by LocalPlatformScreens on the top layer.
class LocalAchievementToast : public Framework::UIBase {
public:
  // The panel's address.
  static constexpr const char* Address = "Assets/UI/Platform/LocalAchievementToast.prefab";
  // How long the toast stays, in seconds of real time.
  static constexpr float kSeconds = 2.5f;

  // Argument 0: the sdk::TapAchievementRow reached.
  void OnShow(const Framework::UIParams& param) override;
  void OnUpdate() override;

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "LocalAchievementToast"; }

  engine::Ref<engine::Label> m_LabelName;

private:
  float m_Left = kSeconds;
  bool m_Closing = false;
};

}  // namespace meowt
