#pragma once

#include <string>
#include <string_view>

namespace Table {

class DataTableException;

// The interface of every table row type. DataTableManager default-constructs a row for each
// line of a table text and calls ParseDataRow on it; afterwards rows are shared read-only.
class IData {
public:
  virtual ~IData() = default;

  // The row's identifier: the first cell of its line, unchanged.
  virtual const std::string& GetID() const = 0;
  // Fills the row from one line of text without its line end; throws DataTableException when
  // a cell does not read or the line has fewer cells than the row type reads.
  virtual void ParseDataRow(std::string_view input) = 0;
  // A fault the row read past, keeping the rest of itself (a part it cannot use), or null;
  // DataTableManager logs it where it was found.
  virtual const DataTableException* GetRowFault() const { return nullptr; }
};

}  // namespace Table
