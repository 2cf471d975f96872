#include "app/PanelPreview.h"

#include <any>
#include <cstdlib>
#include <functional>
#include <vector>

#include "decoration/atlas/AtlasUI.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "home/ReserveConfig.h"
#include "platform/cdk/CdkData.h"

namespace meowt {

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
  } else if (address == Framework::UIPath::AtlasUI) {
    // The atlas takes no argument; the parameter chooses what it shows: "group" the groups
    // tab, a type number (3 to 8) that type's decorations.
    auto* atlas = dynamic_cast<AtlasUI*>(ui.ShowUI(address, args));
    if (atlas == nullptr) return false;
    const std::string choice = params.empty() ? std::string() : params.front();
    if (choice == "group") atlas->OnGroupBtn();
    else if (!choice.empty()) atlas->OnDecorateTypeBtn(static_cast<Table::DecorateTypeEnum>(std::atoi(choice.c_str())));
    *frames = 120;  // the lists fill over about a second
    return true;
  } else {
    for (const std::string& p : params) args.emplace_back(p);
  }
  if (ui.ShowUI(address, args) == nullptr) return false;
  *frames = 75;  // the longest show animation is 1 s
  return true;
}

}  // namespace meowt
