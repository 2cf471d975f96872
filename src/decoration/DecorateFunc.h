#pragma once

#include <memory>
#include <string>
#include <vector>

#include "decoration/DecorateData.h"
#include "engine/render/Sprite.h"
#include "tables/DecorateTypeEnum.h"

namespace meowt {

// The decoration queries of the screens (static): ownership, the per-type lists, the
// equipment record by type and the pictures by address. Reads only; main thread only.
class DecorateFunc {
public:
  // The icon address of a decoration: its row's IconPath; for an empty id the type's
  // empty-slot icon, or "" when the type has none (or the id has no row).
  static std::string GetIconPathById(const std::string& id, Table::DecorateTypeEnum type);
  // The picture at GetIconPathById; none for an empty address or a failed load.
  static std::shared_ptr<engine::Sprite> GetIconById(const std::string& id, Table::DecorateTypeEnum type);
  // The room-picture address of a decoration: its row's ResPath; "" for an empty or unknown id.
  static std::string GetResPathById(const std::string& id);
  // The picture at GetResPathById; none for an empty address or a failed load.
  static std::shared_ptr<engine::Sprite> GetResById(const std::string& id);
  // The room picture of a type in `data` (the decorate screen passes its working copy) for the
  // background and the five furniture types; none for every other type.
  static std::shared_ptr<engine::Sprite> GetResByType(const DecorateData& data, Table::DecorateTypeEnum type);
  // The ids of every table row of `type` that is not a default decoration, in table order.
  static std::vector<std::string> GetDecorateIdListsByType(Table::DecorateTypeEnum type);
  // Whether `id` is in the owned list of `type` (Head: the profile's avatars); false for None
  // and values outside the enumeration.
  static bool IsUnlock(const std::string& id, Table::DecorateTypeEnum type);
  // IsUnlock with the type of the id's row; false for an id without a row.
  static bool IsUnlock(const std::string& id);
  // Sorts `ids` in place, owned first, then by the ids' integer values ascending ("1010" after
  // "1002"; ids that are not numbers last, by text), and returns it.
  static std::vector<std::string>& SortDecorateIdListsByType(std::vector<std::string>& ids, Table::DecorateTypeEnum type);
  // The record's id for a room type; "" for other types.
  static std::string GetDecorateIdByType(const DecorateData& data, Table::DecorateTypeEnum type);
  // Sets the record's id for a room type; other types are ignored.
  static void SetDecorateId(DecorateData& data, Table::DecorateTypeEnum type, std::string id);
};

}  // namespace meowt
