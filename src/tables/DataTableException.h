#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace Table {

// A data error in a table text: a cell that its reader rejects or a line with too few cells.
// Cell readers throw it with a reason, the row reader adds the cell and its column, and
// DataTableManager adds the file, line and row type before logging it; it never leaves the
// manager's lookups.
class DataTableException : public std::exception {
public:
  // A fault described by `reason` alone, not yet located.
  explicit DataTableException(std::string reason);

  // Locates the fault at cell `cell` (0 is the identifier) of column `column`.
  DataTableException& AtCell(int cell, std::string_view column);
  // Locates the fault at 1-based line `line` of the table asset `file` of row type `typeName`.
  DataTableException& AtLine(std::string_view file, int line, std::string_view typeName);

  // The fault without its location.
  const std::string& Reason() const { return m_Reason; }
  // The cell index, or -1 when the fault is not tied to a cell.
  int Cell() const { return m_Cell; }
  // The column name of the cell, or empty.
  const std::string& Column() const { return m_Column; }
  // The asset address, or empty before the manager has located the fault.
  const std::string& File() const { return m_File; }
  // The 1-based line, or 0 before the manager has located the fault.
  int Line() const { return m_Line; }
  // The whole message: "file:line: type cell n (column): reason", parts known so far.
  const char* what() const noexcept override { return m_What.c_str(); }

private:
  void Compose();

  std::string m_Reason;
  int m_Cell = -1;
  std::string m_Column;
  std::string m_File;
  int m_Line = 0;
  std::string m_TypeName;
  std::string m_What;
};

}  // namespace Table
