/*
 * Fills a level row by cell position; the reward is a single integer, the skin groups a list of
 * integers.
 */
#include "tables/TableLevel.h"

#include "tables/DataRowReader.h"
#include "tables/DataTableExtension.h"

namespace Table {

void TableLevel::ParseDataRow(std::string_view input) {
  const DataRowReader row(input, Columns);
  ID = row.Text(0);
  RewardId = row.Read(1, DataTableExtension::ParseInt);
  SkinGroupArray = row.Read(2, DataTableExtension::ParseIntArr);
}

}  // namespace Table
