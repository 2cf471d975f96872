/*
 * Keeps the register of open panels and the toast on screen. ShowUI instantiates a panel, puts it
 * under its layer root, enters it in m_UIDics by address and shows it; CloseUI takes it out again
 * before it animates away. Requests whose layout is not there yet wait in m_Waiting until Update
 * finds the content packs ready. The back key goes from Update through GetTopPanel to that panel's
 * OnBackKey. Toasts come from a pool set up in Awake and return to it when their animation ends.
 */
#include "framework/ui/UIManager.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentPacks.h"
#include "engine/assets/FieldBinder.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "framework/asset/AddressableManager.h"
#include "framework/ui/UIPath.h"

namespace Framework {

void UIManager::BindFields(engine::FieldBinder& binder) {
  binder.Field("m_CacheRoot", m_CacheRoot);
  binder.Field("m_UI", m_UI);
  binder.Field("m_UpUI", m_UpUI);
  binder.Field("m_Dialog", m_Dialog);
  binder.Field("m_UpDialog", m_UpDialog);
  binder.Field("m_Loading", m_Loading);
  binder.Field("m_Message", m_Message);
  binder.Field("m_SafeArea", m_SafeArea);
}

void UIManager::Awake() {
  GetGameObject()->DontDestroyOnLoad();
  s_Instance = this;
  // The toast pool: one template instance kept idle under the cache root, three copies ready.
  MessageToastPool* pool = GetGameObject()->AddComponent<MessageToastPool>();
  m_MessagePool = pool;
  auto asset = AddressableManager::Instance().LoadResource<engine::PrefabAsset>(UIPath::MessageToast);
  engine::GameObject* cache = m_CacheRoot.Get() != nullptr ? m_CacheRoot.Get() : GetGameObject();
  engine::GameObject* templ = asset ? engine::Prefab::Instantiate(asset, cache) : nullptr;
  if (templ != nullptr) {
    templ->SetActive(false);
    pool->m_Parent = cache;
    pool->m_Prefab = templ->GetComponent<MessageToast>();
    pool->Init(3, true);
  } else {
    engine::Log::Error("UIManager: the toast prefab did not load; messages will not show");
  }
}

void UIManager::Update() {
  if (engine::Input::GetKeyDownUntaken(engine::KeyEscape)) HandleBackKey();
  if (!m_Waiting.empty() && engine::ContentPacks::AllReady()) {
    std::vector<std::pair<std::string, UIParams>> waiting;
    // The list is swapped out before the loop because ShowUI may append to m_Waiting. With the
    // packs ready ShowUI no longer defers, so an address that still does not exist ends in its
    // error log instead of waiting on.
    waiting.swap(m_Waiting);
    for (auto& [path, param] : waiting) ShowUI(path, param);
  }
}

UIBase* UIManager::GetTopPanel() const {
  // m_Message is not among these layers, so a toast never takes the back key.
  for (UIType type : {UIType::Loading, UIType::UpDialog, UIType::Dialog, UIType::UpUI, UIType::UI}) {
    engine::GameObject* layer = GetLayerRoot(type);
    if (layer == nullptr || !layer->IsActiveInHierarchy()) continue;
    const auto& children = layer->GetChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      engine::GameObject* child = it->get();
      if (child == nullptr || !child->IsActiveInHierarchy()) continue;
      UIBase* panel = child->GetComponent<UIBase>();
      if (panel == nullptr) continue;
      // A closing panel is unregistered at once; it takes no keys while it animates away.
      auto found = m_UIDics.find(panel->PanelPath);
      // The pointer is compared too: when the address was opened again during the close, the entry
      // holds the new panel and not this one.
      if (found == m_UIDics.end() || found->second.Get() != panel) continue;
      return panel;
    }
  }
  return nullptr;
}

void UIManager::HandleBackKey() {
  if (UIBase* top = GetTopPanel()) top->OnBackKey();
}

void UIManager::OnDestroy() {
  // A manager that is no longer the current one must not clear the reference to its successor.
  if (s_Instance.Get() == this) s_Instance.Reset();
}

engine::GameObject* UIManager::GetLayerRoot(UIType type) const {
  switch (type) {
    case UIType::UI: return m_UI.Get();
    case UIType::UpUI: return m_UpUI.Get();
    case UIType::Dialog: return m_Dialog.Get();
    case UIType::UpDialog: return m_UpDialog.Get();
    case UIType::Loading: return m_Loading.Get();
  }
  return nullptr;
}

UIBase* UIManager::ShowUI(const std::string& panelPath, const UIParams& param) {
  if (auto it = m_UIDics.find(panelPath); it != m_UIDics.end()) {
    if (UIBase* open = it->second.Get()) {
      // For a panel already open only its place in the list changes; `param` is not passed on.
      std::erase(m_UILists, panelPath);
      m_UILists.insert(m_UILists.begin(), panelPath);
      return open;
    }
    // The panel was destroyed behind the manager's back (a scene change): open it anew.
    m_UIDics.erase(it);
    std::erase(m_UILists, panelPath);
  }
  // A panel whose layout is in a content pack still on its way opens once the pack is there.
  if (!engine::ContentPacks::AllReady() && !engine::Assets::Exists(panelPath)) {
    // A repeated request is dropped, so the panel later opens with the arguments of the first one.
    // The null returned here means "not yet", which callers must expect.
    const bool asked = std::any_of(m_Waiting.begin(), m_Waiting.end(), [&](const auto& w) { return w.first == panelPath; });
    if (!asked) {
      engine::Log::Info("界面等待资源包加载后打开:" + panelPath);
      m_Waiting.emplace_back(panelPath, param);
    }
    return nullptr;
  }
  // No parent yet: the layer depends on UiType, which is read from the instance's own component.
  engine::GameObject* instance = AddressableManager::Instance().Instantiate(panelPath, nullptr);
  if (instance == nullptr) {
    engine::Log::Error("实例化UI预制体失败:" + panelPath);
    return nullptr;
  }
  UIBase* ui = instance->GetComponent<UIBase>();
  if (ui == nullptr) {
    engine::Log::Error("获取UI组件为空:" + panelPath);
    // Not left on screen as an orphan: the instance goes back to the loader.
    AddressableManager::Instance().ReleaseInstance(instance);
    return nullptr;
  }
  if (engine::GameObject* layer = GetLayerRoot(ui->UiType)) instance->SetParent(layer, false);
  // Registered before Show, so that hooks running inside Show already find the panel through
  // GetUI.
  m_UIDics[panelPath] = ui;
  ui->Show(panelPath, param);
  m_UILists.insert(m_UILists.begin(), panelPath);
  return ui;
}

UIBase* UIManager::GetUI(const std::string& panelPath) const {
  auto it = m_UIDics.find(panelPath);
  // An entry may outlast its panel when that was destroyed without CloseUI; the result is then
  // null as well.
  return it == m_UIDics.end() ? nullptr : it->second.Get();
}

void UIManager::CloseUI(UIBase* ui) {
  if (ui == nullptr) return;
  auto it = m_UIDics.find(ui->PanelPath);
  if (it == m_UIDics.end() || it->second.Get() != ui) return;
  // With the entry gone first, ShowUI can open a new instance at this address while the old one
  // animates, and a second CloseUI on the old one does nothing. `ui` may be released before Close
  // returns, so its path is used up beforehand.
  m_UIDics.erase(it);
  std::erase(m_UILists, ui->PanelPath);
  ui->Close();
}

void UIManager::CloseUI(const std::string& panelPath) {
  UIBase* ui = GetUI(panelPath);
  if (ui == nullptr) {
    engine::Log::Error("关闭UI时UI为空:" + panelPath);
    return;
  }
  CloseUI(ui);
}

void UIManager::ShowMessage(const std::string& message) {
  MessageToastPool* pool = m_MessagePool.Get();
  if (pool == nullptr) return;
  std::erase_if(m_MessageLists, [](const engine::Ref<MessageToast>& t) { return !t.IsUsable(); });
  MessageToast* toast = nullptr;
  if (m_MessageLists.empty()) {
    toast = pool->UseObject(m_Message.Get());
  } else {
    // The toast on screen is taken over instead of a second one being fetched. Its Show drops the
    // earlier completion, so it is not recycled in the middle of the new message.
    toast = m_MessageLists.front().Get();
    m_MessageLists.erase(m_MessageLists.begin());
  }
  if (toast == nullptr) return;
  // Listed before Show, which may run the completion at once; listed after it, a toast already
  // back in the pool would stay in m_MessageLists.
  m_MessageLists.emplace_back(toast);
  const engine::Ref<UIManager> self(this);
  const engine::Ref<MessageToast> shown(toast);
  toast->Show(message, [self, shown] {
    UIManager* manager = self.Get();
    MessageToast* t = shown.Get();
    if (manager == nullptr || t == nullptr) return;
    std::erase(manager->m_MessageLists, shown);
    if (MessageToastPool* p = manager->m_MessagePool.Get()) p->RecycleObject(t);
  });
}

}  // namespace Framework
