/*
 * Shows the saved decoration records as text and lets a tester change them by hand. OnShow ties
 * the buttons to their handlers and writes the first text. The label is a snapshot, so the grant
 * and clear handlers change the data modules first and call RefreshUI afterwards. DescribeState
 * builds the text from those modules alone and can be called without a panel.
 */
#include "dev/DecorateGmUI.h"

#include <utility>
#include <vector>

#include "decoration/DecorateDataModule.h"
#include "decoration/RedPointDataModule.h"
#include "engine/assets/FieldBinder.h"
#include "framework/ui/UIManager.h"
#include "tables/DataTableManager.h"
#include "tables/DecorateTypeEnum.h"
#include "tables/TableDecorate.h"

namespace meowt {

namespace {

std::string Join(const std::vector<std::string>& ids) {
  // An empty list becomes "-" so that its line is not blank; the ids "a" and "b" become "a b".
  if (ids.empty()) return "-";
  std::string out;
  for (const std::string& id : ids) out += (out.empty() ? "" : " ") + id;
  return out;
}

}  // namespace

void DecorateGmUI::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_BtnClose", m_BtnClose);
  b.Field("m_InputId", m_InputId);
  b.Field("m_BtnGrant", m_BtnGrant);
  b.Field("m_BtnClearMarks", m_BtnClearMarks);
  b.Field("m_LabelInfo", m_LabelInfo);
}

void DecorateGmUI::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  BindClick(m_BtnClose, this, &DecorateGmUI::OnCloseBtn);
  BindClick(m_BtnGrant, this, &DecorateGmUI::OnGrantBtn);
  BindClick(m_BtnClearMarks, this, &DecorateGmUI::OnClearMarksBtn);
  RefreshUI();
}

void DecorateGmUI::RefreshUI() {
  if (m_LabelInfo) m_LabelInfo->SetText(DescribeState());
}

void DecorateGmUI::OnCloseBtn() { CloseSelfUI(); }

void DecorateGmUI::OnGrantBtn() {
  const std::string id = m_InputId ? m_InputId->GetText() : std::string();
  if (id.empty()) return;
  // The id is looked up in the decoration table before anything is saved, so a mistyped one never
  // reaches AddDecorateItem.
  if (!Table::DataTableManager::Inst().GetDataTableByID<Table::TableDecorate>(id)) {
    if (Framework::UIManager* manager = Framework::UIManager::Instance()) manager->ShowMessage("没有这个装扮：" + id);
    return;
  }
  DecorateDataModule::AddDecorateItem(id);
  RefreshUI();
}

void DecorateGmUI::OnClearMarksBtn() {
  // Decoration marks and group marks are separate lists, so both are emptied; what is owned or
  // worn is not touched here.
  RedPointDataModule::SetDecorateIds({});
  RedPointDataModule::SetDecorateGroupIds({});
  RefreshUI();
}

std::string DecorateGmUI::DescribeState() {
  using Table::DecorateTypeEnum;
  // The order here is the order of the lines, and a type missing from this table is not shown.
  static constexpr std::pair<DecorateTypeEnum, const char*> kTypes[] = {
      {DecorateTypeEnum::Bg, "Bg"},       {DecorateTypeEnum::Action, "Action"}, {DecorateTypeEnum::Color, "Color"},
      {DecorateTypeEnum::House, "House"}, {DecorateTypeEnum::Toy, "Toy"},       {DecorateTypeEnum::Scaffold, "Scaffold"},
      {DecorateTypeEnum::Bowl, "Bowl"},   {DecorateTypeEnum::Water, "Water"}};
  std::string text;
  for (const auto& [type, name] : kTypes) {
    const std::string worn = DecorateDataModule::GetEquippedId(type);
    // With "a" worn and "a" and "b" owned, the background line reads "Bg [a] a b"; with nothing
    // worn or owned it reads "Bg [-] -".
    text += std::string(name) + " [" + (worn.empty() ? "-" : worn) + "] " + Join(DecorateDataModule::GetOwnedLists(type)) + "\n";
  }
  text += "已领组: " + Join(DecorateDataModule::RewardGroupLists()) + "\n";
  text += "红点装扮: " + Join(RedPointDataModule::DecorateIds()) + "\n";
  text += "红点组: " + Join(RedPointDataModule::DecorateGroupIds());
  return text;
}

}  // namespace meowt
