#include "tables/TableGuide.h"

#include "tables/DataRowReader.h"
#include "tables/DataTableExtension.h"

namespace Table {

void TableGuide::ParseDataRow(std::string_view input) {
  const DataRowReader row(input, Columns);
  ID = row.Text(0);
  Desc = row.Text(1);
  GuideType = row.Read(2, DataTableExtension::ParseInt);
  Step = row.Read(3, DataTableExtension::ParseInt);
  IsContinue = row.Read(4, DataTableExtension::ParseBool);
  ClickArea = DataTableExtension::ParseVector2Int(row.Text(5));
}

}  // namespace Table
