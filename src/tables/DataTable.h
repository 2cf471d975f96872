#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tables/DataTableBase.h"

namespace Table {

// All rows of one row type T, by identifier and in line order. Built once by DataTableManager
// at the first lookup of T; the rows are shared and read-only for every caller.
template <class T>
class DataTable final : public DataTableBase {
public:
  // Keeps the rows of `dic` that are T, in order; an identifier seen twice keeps its first row.
  void Init(std::string name, std::type_index type, DataRowList dic) override {
    DataTableBase::Init(std::move(name), type, {});
    dics.clear();
    datas.clear();
    datas.reserve(dic.size());
    for (std::shared_ptr<IData>& row : dic) {
      std::shared_ptr<const T> typed = std::dynamic_pointer_cast<const T>(row);
      if (typed && dics.emplace(typed->GetID(), typed).second) datas.push_back(std::move(typed));
    }
  }

  // Every row in line order; the same array on every call.
  const std::vector<std::shared_ptr<const T>>& GetAllData() const { return datas; }
  // The row with identifier `Id`; none for an empty or unknown identifier.
  std::shared_ptr<const T> GetData(std::string_view Id) const {
    if (Id.empty()) return nullptr;
    const auto it = dics.find(Id);
    return it == dics.end() ? nullptr : it->second;
  }
  // Whether a row has identifier `Id`; false for an empty identifier.
  bool ContainsData(std::string_view Id) const { return !Id.empty() && dics.find(Id) != dics.end(); }
  // The number of rows.
  std::size_t Count() const { return datas.size(); }

private:
  // Hashes std::string and std::string_view alike, so lookups by view allocate nothing.
  struct IdHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view id) const noexcept { return std::hash<std::string_view>{}(id); }
  };

  std::unordered_map<std::string, std::shared_ptr<const T>, IdHash, std::equal_to<>> dics;
  std::vector<std::shared_ptr<const T>> datas;
};

}  // namespace Table
