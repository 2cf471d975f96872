#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "tables/IData.h"

namespace Table {

// The rows of one table text in line order, identifiers unique (the first of a duplicate
// identifier kept), as ParseData builds them and a table's Init receives them.
using DataRowList = std::vector<std::shared_ptr<IData>>;

// The base of every DataTable<T>: the row type's short name and type. Tables are built and
// owned by DataTableManager, which hands them out shared.
class DataTableBase {
public:
  virtual ~DataTableBase() = default;

  // The row type's short name, such as "TableDecorate".
  const std::string& Name() const { return m_Name; }
  // The row type.
  std::type_index Type() const { return m_Type; }
  // Stores the name and type; `dic` is the table's rows, kept by the derived table.
  virtual void Init(std::string name, std::type_index type, DataRowList dic) {
    m_Name = std::move(name);
    m_Type = type;
    (void)dic;
  }

private:
  std::string m_Name;
  std::type_index m_Type = typeid(void);
};

}  // namespace Table
