/*
 * Fills a decoration group row by cell position. Num and DecArray come from separate cells and are
 * not compared here, so they may disagree.
 */
#include "tables/TableDecorateGroup.h"

#include "tables/DataRowReader.h"
#include "tables/DataTableExtension.h"

namespace Table {

void TableDecorateGroup::ParseDataRow(std::string_view input) {
  const DataRowReader row(input, Columns);
  ID = row.Text(0);
  DecorateGroupName = row.Text(1);
  Desc = row.Text(2);
  Num = row.Read(3, DataTableExtension::ParseInt);
  DecArray = DataTableExtension::ParseStringArr(row.Text(4));
  Reward = row.Text(5);
  IconPath = row.Text(6);
}

}  // namespace Table
