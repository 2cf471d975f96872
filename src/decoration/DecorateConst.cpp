/*
 * Holds two read-only lookup tables keyed by decoration type. Both are static locals, so a table
 * is built at its first call and the returned reference stays valid until static objects are
 * destroyed at exit.
 */
#include "decoration/DecorateConst.h"

namespace meowt {

using Table::DecorateTypeEnum;

const std::map<DecorateTypeEnum, std::string>& DecorateConst::DecorateTypeNameDict() {
  static const std::map<DecorateTypeEnum, std::string> names{
      {DecorateTypeEnum::Action, "动作"}, {DecorateTypeEnum::Bg, "背景"},      {DecorateTypeEnum::Color, "猫猫"},
      {DecorateTypeEnum::House, "猫窝"},  {DecorateTypeEnum::Toy, "玩具"},     {DecorateTypeEnum::Scaffold, "猫爬架"},
      {DecorateTypeEnum::Bowl, "猫粮碗"}, {DecorateTypeEnum::Water, "饮水机"}, {DecorateTypeEnum::Head, "头像"},
  };
  return names;
}

// Action, Bg and Head have no entry here though they have names, so a lookup must allow for a
// miss: find(Bg) gives end(), and at(Bg) throws std::out_of_range.
const std::map<DecorateTypeEnum, std::string>& DecorateConst::DecorateDefaultIconPath() {
  static const std::map<DecorateTypeEnum, std::string> paths{
      {DecorateTypeEnum::Color, "Assets/Sprite/Decorate/default_color.png"},
      {DecorateTypeEnum::House, "Assets/Sprite/Decorate/default_house.png"},
      {DecorateTypeEnum::Toy, "Assets/Sprite/Decorate/default_toy.png"},
      {DecorateTypeEnum::Scaffold, "Assets/Sprite/Decorate/default_scaffold.png"},
      {DecorateTypeEnum::Bowl, "Assets/Sprite/Decorate/default_bowl.png"},
      {DecorateTypeEnum::Water, "Assets/Sprite/Decorate/default_water.png"},
  };
  return paths;
}

}  // namespace meowt
