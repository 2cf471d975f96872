#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "tables/EnumNames.h"

namespace Table {

// One thing a tutorial step does; a step's Action cell lists them, performed in order.
enum class GuideActionEnum : std::int32_t {
  // Shows the overlay again after Hide.
  Show = 1,
  // Hides the overlay's modes and the overlay itself (the player plays on freely).
  Hide = 2,
  // The animation mode, playing the intro scene the row's Target names.
  Animation = 3,
  // The text mode with the row's Desc.
  Text = 4,
  // The target mode over the control the row's Target names.
  Point = 5,
  // Hides the level screen's top, tip, right and bottom bars.
  HideBars = 6,
  // Moves on to the next id at once.
  Next = 7,
  // Hides the overlay and opens the success dialog for the level number the row's Target names.
  SuccessDialog = 8,
  // Hides the overlay's modes and goes home.
  EnterHome = 9,
  // Shows the cover over the home room.
  BlockState = 10,
  // Saves the decorate screen's working equipment.
  SaveDecoration = 11,
};

// The names an Action cell may use.
template <>
struct EnumNames<GuideActionEnum> {
  static constexpr std::string_view TypeName = "GuideActionEnum";
  static constexpr std::array<std::pair<std::string_view, GuideActionEnum>, 11> Values{{
      {"Show", GuideActionEnum::Show},
      {"Hide", GuideActionEnum::Hide},
      {"Animation", GuideActionEnum::Animation},
      {"Text", GuideActionEnum::Text},
      {"Point", GuideActionEnum::Point},
      {"HideBars", GuideActionEnum::HideBars},
      {"Next", GuideActionEnum::Next},
      {"SuccessDialog", GuideActionEnum::SuccessDialog},
      {"EnterHome", GuideActionEnum::EnterHome},
      {"BlockState", GuideActionEnum::BlockState},
      {"SaveDecoration", GuideActionEnum::SaveDecoration},
  }};
};

}  // namespace Table
