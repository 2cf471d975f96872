#include "home/GuideManager.h"

#include <string>

#include "framework/log/LogManager.h"
#include "home/GuideDataModule.h"
#include "tables/DataTableManager.h"
#include "tables/TableGuide.h"

namespace meowt {

namespace {

std::shared_ptr<const Table::TableGuide> Row(const std::string& id) {
  return Table::DataTableManager::Inst().GetDataTableByID<Table::TableGuide>(id);
}

int ParseId(const std::string& id) {
  try {
    return std::stoi(id);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

bool GuideManager::IsGuideComplete() const { return GuideDataModule::GuideComplete(); }

void GuideManager::InitGuide() {
  if (GuideDataModule::GuideComplete()) return;
  if (const auto row = Row(GuideDataModule::GuideIndex())) {
    if (!row->IsContinue) {
      GuideDataModule::SetGuideIndex(std::to_string(row->Step * 1000 + 1));
      return;
    }
    const std::string next = std::to_string(row->Step * 1000 + 1001);
    if (Row(next)) {
      GuideDataModule::SetGuideIndex(next);
      return;
    }
  }
  Framework::LogManager::Log("引导已经完成");
  GuideDataModule::SetGuideComplete(true);
}

int GuideManager::GetGuideStep() const {
  const auto row = Row(GuideDataModule::GuideIndex());
  return row ? row->Step : 0;
}

void GuideManager::GuideComplete() {
  const std::string current = GuideDataModule::GuideIndex();
  Framework::LogManager::Log("引导完成:" + current);
  const int next = ParseId(current) + 1;
  if (Row(std::to_string(next))) {
    GuideDataModule::SetGuideIndex(std::to_string(next));
  } else if (next >= 2000 && next <= 2999) {
    Framework::LogManager::Log("所有引导全部完成");
    GuideDataModule::SetGuideComplete(true);
    return;
  } else {
    GuideDataModule::SetGuideIndex("2001");
  }
  StartGuide();
}

void GuideManager::StartGuide() {
  if (GuideDataModule::GuideComplete()) return;
  const std::string id = GuideDataModule::GuideIndex();
  if (!Row(id)) {
    GuideDataModule::SetGuideComplete(true);
    return;
  }
  Framework::LogManager::Log("现在引导id为:" + id);
}

}  // namespace meowt
