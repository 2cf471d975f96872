#pragma once

namespace meowt {

// Tells the player once per run, with the game's toast, that progress cannot be saved: shown
// while the preference store keeps its entries in memory (a read-only data folder, a full disk,
// a file it cannot use). It waits until the game has been entered (home or a level), so the
// toast is not spent behind the loading panel. main() polls it every frame.
class SaveStateNotice {
public:
  // The toast's text.
  static constexpr const char* CannotSaveText = "存储空间不可用，进度无法保存";

  // Shows the toast when it is due; true when this call showed it.
  bool Poll();

private:
  bool m_Told = false;
};

}  // namespace meowt
