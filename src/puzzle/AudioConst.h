#pragma once

#include <array>

namespace meowt {

// The game's clip names (the framework's own button click is Framework::AudioConst), each
// named like its clip without the extension; every clip lives under
// Framework::AudioConst::AudioResRootPath.
struct AudioConst {
  static constexpr const char* bgm_main = "bgm_main.ogg";
  static constexpr const char* bgm_home = "bgm_home.ogg";
  static constexpr const char* bgm_level = "bgm_level.ogg";
  static constexpr const char* sound_click = "sound_click.ogg";
  static constexpr const char* sound_move = "sound_move.ogg";
  static constexpr const char* sound_impact = "sound_impact.ogg";
  static constexpr const char* sound_eliminate = "sound_eliminate.ogg";
  static constexpr const char* sound_flip = "sound_flip.ogg";
  static constexpr const char* sound_shuffle = "sound_shuffle.ogg";
  static constexpr const char* sound_grab = "sound_grab.ogg";
  static constexpr const char* sound_win = "sound_win.ogg";
  static constexpr const char* sound_cat = "sound_cat.ogg";

  // Every name above, for checks over the whole set.
  static constexpr std::array<const char*, 12> All = {bgm_main,        bgm_home,   bgm_level,     sound_click, sound_move, sound_impact,
                                                      sound_eliminate, sound_flip, sound_shuffle, sound_grab,  sound_win,  sound_cat};
};

}  // namespace meowt
