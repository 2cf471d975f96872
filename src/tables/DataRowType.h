#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "tables/DataTableBase.h"
#include "tables/IData.h"

namespace Table {

// What DataTableManager knows of one row type: its names (the asset name rule maps an asset
// to the type whose full name is "Table.Table" + the asset name), a parameterless
// constructor of its rows and a maker of its empty table. Registered once per type.
struct DataRowType {
  // The row type.
  std::type_index type = typeid(void);
  // The namespace-qualified name, such as "Table.TableDecorate".
  std::string fullName;
  // The short name, such as "TableDecorate".
  std::string shortName;
  // Makes an empty row; an empty function when the type has no parameterless constructor.
  std::function<std::shared_ptr<IData>()> info;
  // Makes an empty DataTable of the type.
  std::function<std::shared_ptr<DataTableBase>()> makeTable;
};

}  // namespace Table
