#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "framework/core/MonoSingleton.h"

namespace Framework {

// Plays the game's music and sound effects on fixed channels (audio sources on its own
// object): background and ambient loops, one "other" sound, five effect channels used in
// rotation, and channels made on demand for continuous sounds. Honours the music and sound
// switches of SettingModule; clips load by name from "Assets/Sounds/".
class AudioManager : public MonoSingleton<AudioManager> {
public:
  static constexpr int MaxEffectAudioNum = 5;

  // Creates the channels (background, ambient, other, then the effect channels) and hooks
  // the music switch so that turning music on or off resumes or pauses the loops.
  void Init();
  // The clip named `sound` (loaded and kept on first use), or null.
  std::shared_ptr<engine::AudioClip> GetAudioClip(const std::string& sound);
  // The music track named `music`, or null; it is not kept: the loops' sources hold their
  // track, so a track left behind (home's, when a level starts) leaves memory with it.
  std::shared_ptr<engine::AudioClip> LoadMusicClip(const std::string& music);

  // Chooses and starts a background track; the same track only fades to `volume`.
  void PlayBackgroundMusic(const std::string& AudioName, float volume);
  // Restarts the chosen background track at volume 0.5 (music on, a track chosen).
  void PlayBackgroundMusic();
  void PauseBackgroundMusic();
  void ResumeBackgroundMusic();
  // Fades the playing background track to `value` over 2 s.
  void FadeBackgroundMusic(float value);
  // Stops the background track (sounding or paused by the music switch) and forgets it.
  void StopBackgroundMusic();
  void PlayAmbientMusic(const std::string& AudioName, float volume);
  void PlayAmbientMusic();
  void PauseAmbientMusic();
  void StopAmbientMusic();
  // Plays a looping clip on `source`; with `delay` it starts at the end of the frame from
  // silence and fades in over 3 s.
  void PlayMusic(engine::AudioSource* source, const std::string& AudioName, bool delay, float volume);
  // Plays a single sound that replaces itself (sound on).
  void PlayOtherMusic(const std::string& AudioName);
  void StopOtherMusic();
  // Plays a one-shot effect on the next effect channel (sound on).
  void PlayAudioEffect(const std::string& AudioName, float pitch = 1, float volume = 1);
  void StopAudioEffect();
  // Starts (or restarts) the channel registered under `index`; the sound switch is not consulted.
  void PlayContinousSound(int index, const std::string& audioName);
  void StopContinousSound(int index);

  engine::AudioSource* GetBackgroundSource() const { return m_BackgroundAudioSource.Get(); }
  engine::AudioSource* GetAmbientSource() const { return m_AmbientSound.Get(); }
  engine::AudioSource* GetOtherSource() const { return m_OtherSound.Get(); }
  engine::AudioSource* GetEffectSource(int i) const;
  const std::string& GetCurSelectBackgroundName() const { return m_CurSelectBackgroundName; }
  const std::string& GetCurSelectAmbientName() const { return m_CurSelectAmbientName; }
  int GetCurrentIndex() const { return m_CurrentIndex; }

  void Dispose() override;

private:
  engine::Routine DelayedPlay(engine::Ref<engine::AudioSource> source, std::shared_ptr<engine::AudioClip> clip, float volume);
  engine::AudioSource* NewChannel(bool loop);

  std::map<std::string, std::shared_ptr<engine::AudioClip>> AudioDic;
  engine::Ref<engine::AudioSource> m_BackgroundAudioSource;
  engine::Ref<engine::AudioSource> m_AmbientSound;
  engine::Ref<engine::AudioSource> m_OtherSound;
  std::vector<engine::Ref<engine::AudioSource>> m_EffectAudioSourceList;
  int m_CurrentIndex = 0;
  std::string m_CurSelectBackgroundName;
  std::string m_CurSelectAmbientName;
  std::map<int, engine::Ref<engine::AudioSource>> m_AudioSourceDic;
};

}  // namespace Framework
