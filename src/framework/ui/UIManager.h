#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/ui/MessageToast.h"
#include "framework/ui/MessageToastPool.h"
#include "framework/ui/UIBase.h"

namespace Framework {

// Opens, finds and closes panels by address, each under the layer root of its UiType, and
// shows toasts. One lives in the start scene (its layout wires the layer roots, in drawing
// order); Instance() returns it. A panel is known by its address everywhere.
class UIManager : public engine::Component {
public:
  // The manager, or null before the start scene is loaded.
  static UIManager* Instance() { return s_Instance.Get(); }

  // Opens the panel at `panelPath`, or brings an open one to the front without showing it
  // again. Null (with an error log) when the prefab does not instantiate or has no panel.
  UIBase* ShowUI(const std::string& panelPath, const UIParams& param = {});
  // The open panel registered under the address, or null.
  UIBase* GetUI(const std::string& panelPath) const;
  // True when a panel is registered under the address; `ui` is it when it is a T.
  template <class T>
  bool GetUI(const std::string& panelPath, T** ui) const {
    UIBase* found = GetUI(panelPath);
    if (ui != nullptr) *ui = dynamic_cast<T*>(found);
    return found != nullptr;
  }
  // Closes an open panel (unregistered at once; its close animation may still run).
  void CloseUI(UIBase* ui);
  // Closes the panel under the address; an error log when none is open there.
  void CloseUI(const std::string& panelPath);
  // Shows a toast with `message`; a new message replaces the one on screen.
  void ShowMessage(const std::string& message);

  // The open panels, most recently shown or re-shown first.
  const std::vector<std::string>& GetOpenPanels() const { return m_UILists; }
  // The toasts on screen.
  const std::vector<engine::Ref<MessageToast>>& GetMessages() const { return m_MessageLists; }
  // The panel drawn over all others that is open and shown (not a hidden one), or null:
  // the highest layer first, and within a layer the last child.
  UIBase* GetTopPanel() const;
  // The back key: the top panel's OnBackKey (nothing when no panel is open).
  void HandleBackKey();
  // The layer root of `type`, or null for a value outside the five.
  engine::GameObject* GetLayerRoot(UIType type) const;

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "UIManager"; }

protected:
  void Awake() override;
  // Escape and the phone's back button, unless a focused text field took the key.
  void Update() override;
  void OnDestroy() override;

private:
  static inline engine::Ref<UIManager> s_Instance;

  engine::Ref<engine::GameObject> m_CacheRoot;
  engine::Ref<engine::GameObject> m_UI, m_UpUI, m_Dialog, m_UpDialog, m_Loading;
  engine::Ref<engine::GameObject> m_Message;
  engine::Ref<engine::GameObject> m_SafeArea;
  engine::Ref<MessageToastPool> m_MessagePool;
  std::map<std::string, engine::Ref<UIBase>> m_UIDics;
  std::vector<std::string> m_UILists;
  std::vector<engine::Ref<MessageToast>> m_MessageLists;
  // Panels asked for while the content pack holding their layout was still on its way.
  std::vector<std::pair<std::string, UIParams>> m_Waiting;
};

}  // namespace Framework
