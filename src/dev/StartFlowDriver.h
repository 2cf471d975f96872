#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"

namespace meowt {

class DecorateUI;

// A developer driver of the start-up flow for headless looks and smoke runs (test builds):
// presses the loading panel's login button when it shows (the local platform confirms by
// itself headless) and, with `leaveLevel`, leaves the first level entered a second after it
// started, as the pause dialog's quit does (a tutorial still running is first marked done), so
// the run goes home through the transition; with
// `tapHome` it taps the room every 0.35 s while the home screen is up (the tap effect's look);
// with a decorate scene it opens the decorate screen at home and plays it through the screen's
// own handlers, one step every 0.6 s: "color" opens the colour list; "toy" opens the toy list and
// equips the first owned toy not worn; "confirm" does that, closes the list and presses return
// (the save dialog stays up); "save" does that, saves and returns to the menu; "picture" presses
// the picture button (the capture goes to the share flow; a first picture opens its reward);
// "bg", "action", "house", "scaffold", "bowl" and "water" tap that type's button and equip its
// first owned piece not worn; "open" only opens the screen; "atlas" taps the atlas button;
// "reward" goes on to the groups tab and takes the first reward that can be taken (its dialog
// up); "rewardback" then closes the dialog and the atlas and returns to the home menu; with
// `pressHome` ("rank", "friend", "achievement", "cathouse", "review", "game" or "head") it presses that
// home button once, a second after the home screen came up (a look at the platform's screens or a
// dialog over the game); "name", "avatar" and "gift" press the head, then a second later that
// button of the settings dialog.
// Created by app/ on an object that survives scene changes; it acts once per step.
class StartFlowDriver : public engine::Component {
public:
  // What to do beyond the login.
  void Configure(bool leaveLevel, bool tapHome = false, std::string decorate = {}, std::string pressHome = {}) {
    m_LeaveLevel = leaveLevel;
    m_TapHome = tapHome;
    m_Decorate = std::move(decorate);
    m_PressHome = std::move(pressHome);
  }

  std::string_view GetTypeName() const override { return "StartFlowDriver"; }

protected:
  void Update() override;

private:
  void TapRoom();
  void PlayDecorate();
  void PlayAtlasReward(int step, DecorateUI* decorate);
  void PressHomeButton();

  bool m_LeaveLevel = false;
  bool m_Pressed = false;
  bool m_Left = false;
  float m_InLevel = 0;
  bool m_TapHome = false;
  float m_TapClock = 0;
  int m_Taps = 0;
  std::string m_Decorate;
  float m_DecorateClock = 0;
  int m_DecorateStep = 0;
  std::string m_PressHome;
  float m_AtHome = 0;
  bool m_HomePressed = false;
  bool m_HeadPressed = false;
};

}  // namespace meowt
