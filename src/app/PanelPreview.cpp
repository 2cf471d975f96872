#include "app/PanelPreview.h"

#include <any>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "decoration/RedPointDataModule.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/filter/UserNameManager.h"
#include "home/ReserveConfig.h"
#include "platform/cdk/CdkData.h"
#include "player/PlayerDataModule.h"
#include "profile/NameDialog.h"

namespace meowt {

namespace {

bool IsProfileDialog(const std::string& address) {
  return address == Framework::UIPath::SettingDialog || address == Framework::UIPath::NameDialog ||
         address == Framework::UIPath::HeadSetSelectDialog;
}

// The profile dialogs look at a throw-away player kept in memory, so a preview never changes
// saved data: "name=TEXT" is the saved name, "head=ID" an owned avatar, "new=ID" an owned
// avatar not yet looked at, "use=ID" the avatar in use. Returns the text of "type=TEXT",
// which the name editor types and saves at once.
std::string PreparePreviewPlayer(const std::vector<std::string>& params) {
  engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPrefsStore>());
  PlayerDataModule::ForgetCache();
  RedPointDataModule::ForgetCache();
  std::string typed;
  for (const std::string& p : params) {
    const std::size_t cut = p.find('=');
    if (cut == std::string::npos) {
      engine::Log::Warning("Preview: parameter '" + p + "' is not KEY=VALUE; ignored");
      continue;
    }
    const std::string key = p.substr(0, cut);
    const std::string value = p.substr(cut + 1);
    if (key == "name") {
      PlayerDataModule::SetName(value);
    } else if (key == "head" || key == "new") {
      PlayerDataModule::AddHeadId(value);
      if (key == "new") RedPointDataModule::AddDecorateId(value);
    } else if (key == "use") {
      PlayerDataModule::SetHeadId(value);
    } else if (key == "type") {
      typed = value;
    } else {
      engine::Log::Warning("Preview: unknown parameter '" + key + "'; ignored");
    }
  }
  return typed;
}

}  // namespace

bool StartPanelPreview(const std::string& address, const std::vector<std::string>& params, int* frames) {
  engine::GameObject* backdrop = engine::GameObject::Create("PreviewBackdrop");
  backdrop->GetRect().SetAnchors({0, 0}, {1, 1});
  backdrop->GetRect().SetSizeDelta({0, 0});
  backdrop->AddComponent<engine::Image>()->SetColor(engine::Color::FromHex(0xD8CFC4));
  if (engine::Assets::Instantiate("Assets/UI/UIManager.prefab") == nullptr || Framework::UIManager::Instance() == nullptr) {
    engine::Log::Error("Preview: the start layout Assets/UI/UIManager.prefab does not load");
    return false;
  }
  Framework::UIManager& ui = *Framework::UIManager::Instance();
  if (address == Framework::UIPath::MessageToast) {
    ui.ShowMessage(params.empty() ? std::string("提示") : params.front());
    *frames = 36;  // scaled in and rising: the toast in full view
    return true;
  }
  // A prefab that is not a panel (a view, an overlay) is shown as it is.
  engine::GameObject* probe = engine::Assets::Instantiate(address);
  if (probe == nullptr) return false;
  if (probe->GetComponent<Framework::UIBase>() == nullptr) {
    *frames = 30;
    return true;
  }
  engine::Assets::ReleaseInstance(probe);
  Framework::UIParams args;
  if (IsProfileDialog(address)) {
    const std::string typed = PreparePreviewPlayer(params);
    Framework::UIBase* panel = ui.ShowUI(address, args);
    if (panel == nullptr) return false;
    if (auto* names = dynamic_cast<NameDialog*>(panel); names != nullptr && !typed.empty()) {
      // Typed and saved as the player would: a blocked word leaves the masked text and the hint.
      Framework::UserNameManager::Instance().Init();
      if (names->m_InputName) names->m_InputName->SetTextWithoutNotify(typed);
      names->OnSaveBtn();
    }
    *frames = 90;  // the show, the close guard's hint and the avatar list's one-by-one build-up
    return true;
  }
  if (address == Framework::UIPath::GetPropDialog) {
    // The prop reward dialog takes the granted list: each parameter is one "Name:Number" item.
    std::vector<CdkData> items;
    for (const std::string& p : params) {
      const std::size_t cut = p.rfind(':');
      CdkData item;
      item.Name = p.substr(0, cut);
      item.Number = cut == std::string::npos ? 1 : std::atoi(p.c_str() + cut + 1);
      items.push_back(item);
    }
    args.emplace_back(items);
  } else if (address == Framework::UIPath::ReserveDialog && !params.empty()) {
    // The reservation dialog takes a campaign: the parameter is "app_id:reward_id".
    ReserveConfig config;
    const std::size_t cut = params.front().find(':');
    config.app_id = params.front().substr(0, cut);
    if (cut != std::string::npos) config.reward_id = params.front().substr(cut + 1);
    config.is_open = true;
    args.emplace_back(config);
    args.emplace_back(std::function<void()>([] {}));
  } else {
    for (const std::string& p : params) args.emplace_back(p);
  }
  if (ui.ShowUI(address, args) == nullptr) return false;
  *frames = 75;  // the longest show animation is 1 s
  return true;
}

}  // namespace meowt
