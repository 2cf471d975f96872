#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/ui/UIBase.h"

namespace meowt {

// The shared behaviour of the atlas's three small dialogs: each shows one name, picture and
// description for the id it is opened with (its one argument), and a tap anywhere closes it,
// but only half a second after opening, when the "may close" hint starts to pulse. The panel
// manager owns them.
class AtlasDialogBase : public Framework::UIBase {
public:
  // The back key presses the close button.
  engine::Button* GetBackButton() const override { return m_BtnMaskClose.Get(); }
  // Seconds before the full-screen close button answers.
  static constexpr float CloseDelay = 0.5f;

  // Locks the close button, hides the hint, fills the texts for the id and starts the unlock.
  void OnShow(const Framework::UIParams& param) override;
  // Whether a tap closes the dialog yet.
  bool IsCloseReady() const { return m_CloseReady; }

  void BindFields(engine::FieldBinder& binder) override;

  engine::Ref<engine::Button> m_BtnMaskClose;
  engine::Ref<engine::Label> m_LabelName;
  engine::Ref<engine::Image> m_ImgIcon;
  engine::Ref<engine::Label> m_LabelDesc;
  engine::Ref<engine::GameObject> m_CtnContinue;

protected:
  // Fills the dialog for `id` ("" when the argument is missing or not a string).
  virtual void Fill(const std::string& id) = 0;
  // Shows `name`, `icon` (hidden when none) and `desc`.
  void ShowInfo(const std::string& name, const std::shared_ptr<engine::Sprite>& icon, const std::string& desc);

private:
  engine::Routine EnableCloseLater();
  bool m_CloseReady = false;
};

// Opens the panel at `path` with `arg` as its one argument (an error log without a panel
// manager).
void OpenAtlasPanel(const char* path, const std::string& arg);

// The picture at `address` through the asset cache; none for "" or a failed load.
std::shared_ptr<engine::Sprite> LoadAtlasSprite(const std::string& address);

}  // namespace meowt
