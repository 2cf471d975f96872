#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/UIType.h"

namespace Framework {

// The untyped arguments a panel is opened with.
using UIParams = std::vector<std::any>;

// The base of every panel. UIManager calls Show and Close; panels override the hooks and
// close themselves with CloseSelfUI(). While showing and closing the panel's canvas group
// takes no input; the show and close animations move, scale or fade m_Content by ShowType.
class UIBase : public engine::Component {
public:
  PanelShowType ShowType = PanelShowType::None;
  UIType UiType = UIType::UI;
  // The address the panel was opened with (set by Show).
  std::string PanelPath;
  // One-shot: called when the show has ended, then cleared.
  std::function<void()> OnShowOverEvent;
  // One-shot: called when the close has ended, then cleared.
  std::function<void()> OnCloseOverEvent;

  // Opens the panel (UIManager only): hooks, activation, canvas group, show animation.
  void Show(const std::string& path, const UIParams& param);
  // Closes the panel (UIManager only): close animation, hooks, then the instance is released.
  void Close();

  // The panel reads its arguments.
  virtual void OnShow(const UIParams& param);
  // The close animation before it plays (the panel may add to it), or null without one.
  virtual void OnClose(engine::SequenceHandle* sequence);
  // Every frame while the panel exists.
  virtual void OnUpdate() {}
  // The show has ended and the panel is interactive.
  virtual void OnShowOver() {}
  // The texts should be refreshed.
  virtual void UpdateLanguage() {}
  // The close has ended, just before the panel is destroyed.
  virtual void OnCloseOver() {}
  // Closes this panel through UIManager.
  virtual void CloseSelfUI();
  // What the back key (Escape, a phone's back button) does while this panel is the top one
  // (UIManager calls it): presses GetBackButton() as a tap would, when it is there, shown and
  // takes taps, so a close button that is still locked, or a dialog still opening, ignores
  // it. Panels whose back is not a button override it.
  virtual void OnBackKey();
  // The button the back key presses (the panel's close button): none by default.
  virtual engine::Button* GetBackButton() const { return nullptr; }
  // Presses `button` as a tap would; false when it is missing, hidden or takes no taps now.
  static bool PressIfTappable(engine::Button* button);

  // Whether the show animation has ended (and the close not begun).
  bool IsShown() const { return m_ShowOver && !m_Closing; }
  engine::GameObject* GetContent() const { return m_Content.Get(); }
  engine::CanvasGroup* GetCanvasGroup() const { return m_CanvasGroup.Get(); }

  void BindFields(engine::FieldBinder& binder) override;

protected:
  void Update() override { OnUpdate(); }
  // A panel destroyed without closing (a scene change) leaves no listener behind.
  // Derived panels that override OnDestroy call this too.
  void OnDestroy() override;

  engine::Ref<engine::GameObject> m_Content;
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;

private:
  void EndShow();
  void EndClose();
  void UpdateLanguageListener();
  engine::SequenceHandle m_Animation;
  bool m_ShowOver = false;
  bool m_Closing = false;
};

}  // namespace Framework
