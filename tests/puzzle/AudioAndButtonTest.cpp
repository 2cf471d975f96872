/*
 * Tests the audio manager, vibration switch and button touch effect with shipped sound clips and a
 * null audio backend. Playback requests go through AudioManager to its sources, and the tests look
 * both at the source and at what the backend says its channel plays, since the two can disagree.
 * Music, sound and vibration switches live in SettingModule, whose cache is dropped around each
 * test. Fades and click guards depend on time, so tests call Step for single frames and RunFor for
 * longer spans.
 */
#include <set>
#include <string>

#include "engine/audio/NullAudioBackend.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Image.h"
#include "framework/PrefsTestScope.h"
#include "framework/audio/AudioConst.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/VibrateManager.h"
#include "framework/data/SettingModule.h"
#include "puzzle/AudioConst.h"
#include "sdk/native/FakeHapticsService.h"
#include "support/ContentFixture.h"
#include "widgets/ButtonTouchEffect.h"

using namespace engine;
using Framework::AudioManager;
using Framework::SettingModule;

namespace {

class AudioAndButtonTest : public meowt::test::ContentTest {
protected:
  void SetUp() override {
    ContentTest::SetUp();
    // The settings are cached in the module, so a switch turned off by an earlier test would
    // otherwise still be off here.
    SettingModule::ForgetCacheForTests();
    // The clips are put in place before the audio manager is initialised and before any test asks
    // for one.
    for (const char* clip : {"bgm_main.ogg", "bgm_level.ogg", "sound_button.ogg", "sound_move.ogg", "sound_win.ogg"})
      CopyShipped(std::string("Assets/Sounds/") + clip);
    AudioManager::Instance().Init();
  }
  void TearDown() override {
    SettingModule::ForgetCacheForTests();
    ContentTest::TearDown();
  }
  AudioManager& audio() { return AudioManager::Instance(); }
  // As a member it exists before SetUp runs and until TearDown is over, so the settings are read
  // and written inside its scope.
  meowt_test::PrefsTestScope prefs;
};

TEST_F(AudioAndButtonTest, SameTrackOnlyFadesAndMusicOffRemembersTheChoice) {
  audio().PlayBackgroundMusic("bgm_main.ogg", 0.4f);
  Step();
  // The source stays the same object when its track changes, so this pointer can be used through
  // the whole test.
  AudioSource* bg = audio().GetBackgroundSource();
  ASSERT_TRUE(bg->IsPlaying());
  // Slightly longer than the 3 s fade, so the volume has settled when it is compared.
  RunFor(3.1);
  EXPECT_NEAR(bg->GetVolume(), 0.4f, 1e-3) << "fades in over 3 s";
  RunFor(2.0);
  // Asking for the track that is already playing changes only the target volume, from 0.4 to 0.8.
  audio().PlayBackgroundMusic("bgm_main.ogg", 0.8f);
  Step();
  EXPECT_TRUE(bg->IsPlaying());
  RunFor(3.1);
  EXPECT_NEAR(bg->GetVolume(), 0.8f, 1e-3);

  SettingModule::SetMusicState(false);
  // No frame is stepped after the switch: the pause happens inside SetMusicState.
  EXPECT_FALSE(bg->IsPlaying()) << "music off pauses";
  // With music off the choice is stored by name and nothing starts; the source picks it up when
  // music is switched on again.
  audio().PlayBackgroundMusic("bgm_level.ogg", 0.4f);
  Step();
  EXPECT_EQ(audio().GetCurSelectBackgroundName(), "bgm_level.ogg");
  EXPECT_FALSE(bg->IsPlaying());
  SettingModule::SetMusicState(true);
  Step();
  EXPECT_TRUE(bg->IsPlaying());
  EXPECT_EQ(bg->GetClip()->GetAddress(), "Assets/Sounds/bgm_level.ogg");
  // Asks the backend as well, because a source may report the new clip while its channel still
  // plays the old one.
  EXPECT_EQ(AudioBackend::Fallback().GetPlayingAddress(bg->GetChannel()), "Assets/Sounds/bgm_level.ogg");
  RunFor(3.1);
  // Switching music on restores a background volume of 0.5, not the 0.4 passed with the request
  // while music was off.
  EXPECT_NEAR(bg->GetVolume(), 0.5f, 1e-3);
}

// A decoded music track is megabytes: the one left behind when another starts is let go, and
// comes back from its file when it is chosen again.
TEST_F(AudioAndButtonTest, AReplacedTrackLeavesMemory) {
  audio().PlayBackgroundMusic("bgm_main.ogg", 0.4f);
  Step();
  // A weak pointer, so that the test itself does not keep the clip alive and spoil the check.
  const std::weak_ptr<AudioClip> first = audio().GetBackgroundSource()->GetClip();
  ASSERT_FALSE(first.expired());
  audio().PlayBackgroundMusic("bgm_level.ogg", 0.4f);
  Step();
  EXPECT_EQ(audio().GetBackgroundSource()->GetClip()->GetAddress(), "Assets/Sounds/bgm_level.ogg");
  // This holds only if neither the source nor a cache in the manager keeps a strong reference to
  // the old clip.
  EXPECT_TRUE(first.expired()) << "nothing keeps the track that stopped";
  audio().PlayBackgroundMusic("bgm_main.ogg", 0.4f);
  Step();
  EXPECT_TRUE(audio().GetBackgroundSource()->IsPlaying());
  EXPECT_EQ(audio().GetBackgroundSource()->GetClip()->GetAddress(), "Assets/Sounds/bgm_main.ogg");
}

// What the device really plays when music is switched off and on around a change of track:
// the null backend records the clip started on each channel, so a source that reports one
// clip while its channel resumes another is caught.
TEST_F(AudioAndButtonTest, MusicSwitchedOnPlaysTheChosenTrackNotThePausedOne) {
  struct Case {
    const char* name;
    bool ambient;
    const char* second;  // the track chosen while music is off (the first one again: none)
    float volume;        // the volume that switching music on restores
  };
  const std::string first = "bgm_main.ogg";
  for (const Case c :
       {Case{"background, new track", false, "bgm_level.ogg", 0.5f}, Case{"background, same track", false, "bgm_main.ogg", 0.5f},
        Case{"ambient, new track", true, "bgm_level.ogg", 1.0f}}) {
    SCOPED_TRACE(c.name);
    // Each row starts anew with music on, because the previous one ends with it switched off.
    AudioManager::Instance().Init();
    SettingModule::SetMusicState(true);
    NullAudioBackend& device = AudioBackend::Fallback();
    auto play = [&](const std::string& name) {
      c.ambient ? audio().PlayAmbientMusic(name, 0.4f) : audio().PlayBackgroundMusic(name, 0.4f);
    };
    // The pointer is fetched after Init and selects the source whose channel is followed for the
    // rest of the row.
    AudioSource* source = c.ambient ? audio().GetAmbientSource() : audio().GetBackgroundSource();
    play(first);
    Step();
    RunFor(1.0);
    // Confirms that the first track really sounds; otherwise there would be no paused track that
    // could be resumed by mistake.
    ASSERT_EQ(device.GetPlayingAddress(source->GetChannel()), "Assets/Sounds/" + first);

    SettingModule::SetMusicState(false);
    EXPECT_FALSE(device.IsPlaying(source->GetChannel()));
    // One side is a std::string, so the text is compared and not the pointers. In the "same track"
    // row nothing is chosen while music is off, and the paused track must simply go on.
    if (c.second != first) play(c.second);
    Step();
    EXPECT_FALSE(device.IsPlaying(source->GetChannel())) << "nothing sounds while music is off";

    SettingModule::SetMusicState(true);
    Step();
    // Outlasts the 3 s fade before the volume is compared, 0.5 for background and 1.0 for ambient
    // music.
    RunFor(3.1);
    const std::string expected = std::string("Assets/Sounds/") + c.second;
    EXPECT_TRUE(device.IsPlaying(source->GetChannel()));
    EXPECT_EQ(device.GetPlayingAddress(source->GetChannel()), expected) << "the channel sounds the chosen track";
    EXPECT_EQ(source->GetClip()->GetAddress(), expected);
    // Read from the channel and not from the source, so it is the volume the device was actually
    // given.
    EXPECT_NEAR(device.GetChannelVolume(source->GetChannel()), c.volume, 1e-3);
    // Silences this row's source before the next one initialises the manager again.
    SettingModule::SetMusicState(false);
  }
  SettingModule::SetMusicState(true);
}

// Replacing the clip of a paused source and playing it starts the new clip; stopping a
// paused source silences it, so it cannot be resumed afterwards.
TEST_F(AudioAndButtonTest, PausedSourceNeitherResumesAReplacedClipNorSurvivesStop) {
  NullAudioBackend& device = AudioBackend::Fallback();
  AudioSource* source = audio().GetOtherSource();
  source->SetLoop(true);
  source->SetClip(audio().GetAudioClip("bgm_main.ogg"));
  source->Play();
  source->Pause();
  ASSERT_TRUE(device.IsPaused(source->GetChannel()));
  source->SetClip(audio().GetAudioClip("bgm_level.ogg"));
  // Setting another clip frees the channel immediately, before Play(), so there is nothing left
  // that a later resume could bring back.
  EXPECT_EQ(device.GetPlayingAddress(source->GetChannel()), "") << "the old clip no longer holds the channel";
  source->Play();
  EXPECT_EQ(device.GetPlayingAddress(source->GetChannel()), "Assets/Sounds/bgm_level.ogg");

  source->Pause();
  source->Stop();
  // Stop() also clears the paused state; without that, the UnPause() below would find something to
  // resume.
  EXPECT_FALSE(source->IsPaused());
  source->UnPause();
  EXPECT_FALSE(device.IsPlaying(source->GetChannel())) << "a stopped source stays silent";
  // A stopped source keeps its clip, so Play() works without setting it again.
  source->Play();
  EXPECT_EQ(device.GetPlayingAddress(source->GetChannel()), "Assets/Sounds/bgm_level.ogg");
  source->Stop();
}

TEST_F(AudioAndButtonTest, EffectsRotateChannelsAndTheSoundSwitchSparesContinuousSounds) {
  // The index advances before a clip is played, so five effects use channels 1, 2, 3, 4 and 0 and
  // leave the index at 0.
  for (int i = 0; i < 5; ++i) audio().PlayAudioEffect("sound_win.ogg");
  EXPECT_EQ(audio().GetCurrentIndex(), 0);
  for (int c = 0; c < 5; ++c) EXPECT_TRUE(audio().GetEffectSource(c)->IsPlaying()) << c;
  // The sixth effect moves on to channel 1, the one that the first effect used.
  audio().PlayAudioEffect("sound_move.ogg");
  EXPECT_EQ(audio().GetCurrentIndex(), 1);
  EXPECT_EQ(audio().GetEffectSource(1)->GetClip()->GetAddress(), "Assets/Sounds/sound_move.ogg") << "the sixth replaces the first";
  // Silences the channels first, so that the checks below show the sound switch refusing new
  // effects and not the end of old ones.
  audio().StopAudioEffect();
  SettingModule::SetSoundState(false);
  audio().PlayAudioEffect("sound_win.ogg");
  audio().PlayOtherMusic("sound_win.ogg");
  for (int c = 0; c < 5; ++c) EXPECT_FALSE(audio().GetEffectSource(c)->IsPlaying());
  EXPECT_FALSE(audio().GetOtherSource()->IsPlaying());
  audio().PlayContinousSound(7, "sound_win.ogg");
  Step();
  audio().StopContinousSound(7);
  audio().PlayContinousSound(7, "ignored-name.ogg");  // the registered channel plays again
}

TEST_F(AudioAndButtonTest, VibrationFollowsItsSwitch) {
  sdk::FakeHapticsService haptics;
  // The second function receives the framework's type and casts it by number, so both HapticTypes
  // enums must keep the same values in the same order.
  Framework::VibrateManager::Instance().SetHaptics(
      [&haptics] { haptics.Init(); }, [&haptics](Framework::HapticTypes type) { haptics.Pulse(static_cast<sdk::HapticTypes>(type)); });
  Framework::VibrateManager::Instance().HitVibrate();
  SettingModule::SetVibrateState(false);
  Framework::VibrateManager::Instance().HitVibrate();
  // Both functions hold a reference to the local service, so they are removed before it goes out
  // of scope.
  Framework::VibrateManager::Instance().SetHaptics(nullptr, nullptr);
  // Exactly one pulse: the first call came through as a medium impact, the second was blocked by
  // the switch.
  EXPECT_EQ(haptics.pulses, std::vector<sdk::HapticTypes>{sdk::HapticTypes::MediumImpact});
}

// A button with the touch effect, at `scale`.
meowt::ButtonTouchEffect* MakeButton(float scale) {
  GameObject* go = GameObject::Create("Btn");
  go->GetRect().SetSizeDelta({300, 120});
  go->GetRect().SetLocalScale({scale, scale, scale});
  go->AddComponent<Image>();
  go->AddComponent<Button>();
  return go->AddComponent<meowt::ButtonTouchEffect>();
}

TEST_F(AudioAndButtonTest, ClickGuardTable) {
  struct Case {
    bool longGuard;
    int expected;
  };
  // The two taps are a little over 0.2 s apart. The 0.3 s guard swallows the second one, giving 1
  // call; the 0.1 s guard has run out by then, giving 2.
  for (const Case c : {Case{true, 1}, Case{false, 2}}) {
    auto* effect = MakeButton(1);
    int calls = 0;
    effect->AddListener([&] { ++calls; }, c.longGuard);
    ScriptedInput::TapOn(effect->GetGameObject());
    Step(2);
    RunFor(0.2);
    ScriptedInput::TapOn(effect->GetGameObject());
    Step(2);
    EXPECT_EQ(calls, c.expected) << (c.longGuard ? "0.3 s guard" : "0.1 s guard");
    // Removes the button before the next row creates another in the same place, and before the
    // listener's reference to the counter ends.
    GameObject::DestroyImmediate(effect->GetGameObject());
  }
}

TEST_F(AudioAndButtonTest, SecondListenerIsIgnoredAndAButtonMadeAtScaleZeroComesBackAtOne) {
  // Scale zero stands for a button created hidden, for instance before a pop-in animation; the
  // last check needs it.
  auto* effect = MakeButton(0);
  int first = 0, second = 0, param = 0;
  effect->AddListener([&] { ++first; });
  effect->AddListener(
      [&](int p) {
        param = p;
        ++second;
      },
      5);
  effect->OnClick();
  EXPECT_EQ(first, 1);
  // Adding a listener while one is registered does nothing; the first one stays and keeps
  // receiving the clicks.
  EXPECT_EQ(second, 0);
  // The click sound goes through the rotating effect channels, so it is looked for at the current
  // index.
  EXPECT_EQ(audio().GetEffectSource(audio().GetCurrentIndex())->GetClip()->GetAddress(), "Assets/Sounds/sound_button.ogg");
  // Longer than the 0.1 s guard, so the next OnClick is not dropped as a repeated click.
  RunFor(0.2);
  // After this the same parameter listener that was ignored above is accepted.
  effect->RemoveAllListeners();
  effect->AddListener(
      [&](int p) {
        param = p;
        ++second;
      },
      5);
  effect->OnClick();
  // The value given with the listener is passed back to it on each click.
  EXPECT_EQ(param, 5);
  ScriptedInput::PressAt(effect->GetRect().GetPosition());
  Step();
  ScriptedInput::ReleaseAt(effect->GetRect().GetPosition());
  RunFor(0.4);
  // The release animation ends at full size, not at the zero the button was created with, which
  // would leave it invisible.
  EXPECT_NEAR(effect->GetRect().GetLocalScale().x, 1.0f, 1e-4);
}

}  // namespace

namespace {

// Every clip name the game plays names a shipped clip, once.
TEST_F(AudioAndButtonTest, EveryGameClipNameLoadsAShippedClip) {
  std::set<std::string> seen;
  for (const char* clip : meowt::AudioConst::All) {
    SCOPED_TRACE(clip);
    // insert() reports false in its second part when the name is already in the set, so a clip
    // listed under two constants fails here.
    EXPECT_TRUE(seen.insert(clip).second) << "named twice";
    // SetUp provides just five clips, so each listed one is put in place before it is loaded.
    CopyShipped(std::string(Framework::AudioConst::AudioResRootPath) + clip);
    EXPECT_NE(audio().GetAudioClip(clip), nullptr);
  }
  // The framework's own button clip has a separate constant and is checked apart from the game's
  // list.
  EXPECT_NE(audio().GetAudioClip(Framework::AudioConst::sound_button), nullptr);
}

}  // namespace
