/*
 * Builds the message of a table data error, composing the whole text again each time a further
 * location becomes known.
 */
#include "tables/DataTableException.h"

namespace Table {

DataTableException::DataTableException(std::string reason) : m_Reason(std::move(reason)) { Compose(); }

DataTableException& DataTableException::AtCell(int cell, std::string_view column) {
  m_Cell = cell;
  m_Column = column;
  Compose();
  return *this;
}

DataTableException& DataTableException::AtLine(std::string_view file, int line, std::string_view typeName) {
  m_File = file;
  m_Line = line;
  m_TypeName = typeName;
  Compose();
  return *this;
}

// Starts from an empty text, so AtCell and AtLine may come in either order or repeat.
void DataTableException::Compose() {
  m_What.clear();
  if (!m_File.empty()) m_What += m_File + ":" + std::to_string(m_Line) + ": ";
  if (!m_TypeName.empty()) m_What += m_TypeName + " ";
  // Cell 0 is a valid index, so -1 marks a fault without a cell.
  if (m_Cell >= 0) {
    m_What += "cell " + std::to_string(m_Cell);
    if (!m_Column.empty()) m_What += " (" + m_Column + ")";
    m_What += ": ";
  } else if (!m_TypeName.empty()) {
    m_What += "row: ";
  }
  m_What += m_Reason;
}

}  // namespace Table
