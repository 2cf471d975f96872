/*
 * Drives a fixed set of audio sources, plus some made on demand, from clip names. The two loops
 * pass through PlayMusic to DelayedPlay, which starts them at the end of the frame, while one-shot
 * sounds start at once with clips cached in AudioDic. The chosen loop names outlive a pause, which
 * lets the music switch bring the same tracks back. Init must run before anything is played on the
 * fixed channels; until then their references are empty and the calls do nothing.
 */
#include "framework/audio/AudioManager.h"

#include "engine/core/GameObject.h"
#include "framework/asset/AddressableManager.h"
#include "framework/audio/AudioConst.h"
#include "framework/data/SettingModule.h"

namespace Framework {

engine::AudioSource* AudioManager::NewChannel(bool loop) {
  engine::AudioSource* source = GetGameObject()->AddComponent<engine::AudioSource>();
  source->SetLoop(loop);
  return source;
}

void AudioManager::Init() {
  AudioDic.clear();
  m_BackgroundAudioSource = NewChannel(true);
  m_AmbientSound = NewChannel(true);
  m_OtherSound = NewChannel(false);
  m_EffectAudioSourceList.clear();
  for (int i = 0; i < MaxEffectAudioNum; ++i) m_EffectAudioSourceList.emplace_back(NewChannel(false));
  SettingModule::SetMusicStateHandler([](bool on) {
    // The handler is held by SettingModule, outside this object. Without this test Instance()
    // would create a new manager just to answer a switch change.
    if (!HasInstance()) return;
    AudioManager& audio = Instance();
    if (on) {
      audio.PlayBackgroundMusic();
      audio.PlayAmbientMusic();
    } else {
      audio.PauseBackgroundMusic();
      audio.PauseAmbientMusic();
    }
  });
}

// Unhooks the handler set in Init, so the switch no longer calls into a destroyed manager.
void AudioManager::Dispose() { SettingModule::SetMusicStateHandler(nullptr); }

// Null for an index outside the list, and also for a channel whose source has been destroyed.
engine::AudioSource* AudioManager::GetEffectSource(int i) const {
  return i >= 0 && static_cast<std::size_t>(i) < m_EffectAudioSourceList.size() ? m_EffectAudioSourceList[static_cast<std::size_t>(i)].Get()
                                                                                : nullptr;
}

std::shared_ptr<engine::AudioClip> AudioManager::GetAudioClip(const std::string& sound) {
  if (auto it = AudioDic.find(sound); it != AudioDic.end()) return it->second;
  auto clip = AddressableManager::Instance().LoadResource<engine::AudioClip>(std::string(AudioConst::AudioResRootPath) + sound);
  // A failed load is not stored, so the next request for the same name tries again.
  if (clip) AudioDic.emplace(sound, clip);
  return clip;
}

void AudioManager::PlayBackgroundMusic(const std::string& AudioName, float volume) {
  engine::AudioSource* bg = m_BackgroundAudioSource.Get();
  if (bg == nullptr) return;
  // An empty name means "keep the current track". Both cases only change the volume, over 3 s, and
  // leave the playback position alone.
  if (AudioName.empty() || AudioName == m_CurSelectBackgroundName) {
    bg->FadeVolume(volume, 3);
    return;
  }
  // Must come before the name is assigned, because stopping a sounding or paused track clears
  // m_CurSelectBackgroundName.
  StopBackgroundMusic();
  m_CurSelectBackgroundName = AudioName;
  // With music off the name is still remembered, so switching music on later starts this track
  // through the overload without arguments.
  if (SettingModule::MusicState()) PlayMusic(bg, AudioName, true, volume);
}

void AudioManager::PlayBackgroundMusic() {
  if (!m_CurSelectBackgroundName.empty() && SettingModule::MusicState())
    PlayMusic(m_BackgroundAudioSource.Get(), m_CurSelectBackgroundName, true, 0.5f);
}

void AudioManager::PauseBackgroundMusic() {
  if (engine::AudioSource* bg = m_BackgroundAudioSource.Get(); bg != nullptr && bg->IsPlaying()) bg->Pause();
}

void AudioManager::ResumeBackgroundMusic() {
  // With the music switch off a paused track stays paused, whoever asks for it to resume.
  if (!SettingModule::MusicState()) return;
  if (engine::AudioSource* bg = m_BackgroundAudioSource.Get()) {
    bg->SetMute(false);
    bg->UnPause();
  }
}

void AudioManager::FadeBackgroundMusic(float value) {
  if (engine::AudioSource* bg = m_BackgroundAudioSource.Get(); bg != nullptr && bg->IsPlaying()) bg->FadeVolume(value, 2);
}

void AudioManager::StopBackgroundMusic() {
  engine::AudioSource* bg = m_BackgroundAudioSource.Get();
  // A track paused by the music switch still holds the channel: stop it too, or it would
  // resume under the next track's name.
  if (bg == nullptr || !(bg->IsPlaying() || bg->IsPaused())) return;
  bg->Stop();
  m_CurSelectBackgroundName.clear();
}

void AudioManager::PlayAmbientMusic(const std::string& AudioName, float volume) {
  engine::AudioSource* amb = m_AmbientSound.Get();
  if (amb == nullptr) return;
  if (AudioName.empty() || AudioName == m_CurSelectAmbientName) {
    amb->FadeVolume(volume, 3);
    return;
  }
  // As with the background track, stopping clears the stored name, so the new one is set
  // afterwards.
  StopAmbientMusic();
  m_CurSelectAmbientName = AudioName;
  if (SettingModule::MusicState()) PlayMusic(amb, AudioName, true, volume);
}

void AudioManager::PlayAmbientMusic() {
  if (!m_CurSelectAmbientName.empty() && SettingModule::MusicState()) PlayMusic(m_AmbientSound.Get(), m_CurSelectAmbientName, true, 1);
}

void AudioManager::PauseAmbientMusic() {
  if (engine::AudioSource* amb = m_AmbientSound.Get(); amb != nullptr && amb->IsPlaying()) amb->Pause();
}

void AudioManager::StopAmbientMusic() {
  engine::AudioSource* amb = m_AmbientSound.Get();
  // A paused loop counts as active here. When the channel is neither playing nor paused, the
  // chosen name is kept.
  if (amb == nullptr || !(amb->IsPlaying() || amb->IsPaused())) return;
  amb->Stop();
  m_CurSelectAmbientName.clear();
}

std::shared_ptr<engine::AudioClip> AudioManager::LoadMusicClip(const std::string& music) {
  // Not kept in AudioDic: a decoded track is megabytes, and the source playing it holds it.
  return AddressableManager::Instance().LoadResource<engine::AudioClip>(std::string(AudioConst::AudioResRootPath) + music);
}

void AudioManager::PlayMusic(engine::AudioSource* source, const std::string& AudioName, bool delay, float volume) {
  if (source == nullptr) return;
  std::shared_ptr<engine::AudioClip> clip = LoadMusicClip(AudioName);
  if (!clip) return;
  if (delay) {
    // The routine gets a Ref, not the raw pointer, since the source may be destroyed before the
    // frame ends. The shared clip pointer keeps the track loaded meanwhile.
    StartRoutine(DelayedPlay(engine::Ref<engine::AudioSource>(source), clip, volume));
    return;
  }
  source->SetClip(clip);
  source->SetLoop(true);
  source->SetVolume(volume);
  source->Play();
}

engine::Routine AudioManager::DelayedPlay(engine::Ref<engine::AudioSource> source, std::shared_ptr<engine::AudioClip> clip, float volume) {
  co_await engine::EndOfFrame{};
  engine::AudioSource* s = source.Get();
  if (s == nullptr) co_return;
  // Silence comes before playback starts, so the fade below rises from 0 and no loud first moment
  // is heard.
  s->SetVolume(0);
  // Worked out before SetClip, while the source still shows what it held earlier. The same clip,
  // not playing, is taken as a paused track to continue rather than start again.
  const bool resume = s->GetClip() == clip && !s->IsPlaying();
  s->SetClip(clip);
  s->SetLoop(true);
  if (resume) s->UnPause();
  // Covers a new clip, and a source holding the same clip that UnPause did not set going, for
  // instance one that was stopped.
  if (!s->IsPlaying()) s->Play();
  s->FadeVolume(volume, 3);
}

void AudioManager::PlayOtherMusic(const std::string& AudioName) {
  // Tested before the clip is fetched, so nothing is loaded while sound is off.
  if (!SettingModule::SoundState()) return;
  std::shared_ptr<engine::AudioClip> clip = GetAudioClip(AudioName);
  engine::AudioSource* other = m_OtherSound.Get();
  if (!clip || other == nullptr) return;
  if (other->IsPlaying()) other->Stop();
  other->SetClip(clip);
  other->SetLoop(false);
  other->SetVolume(1);
  other->Play();
}

void AudioManager::StopOtherMusic() {
  if (engine::AudioSource* other = m_OtherSound.Get(); other != nullptr && other->IsPlaying()) other->Stop();
}

void AudioManager::PlayAudioEffect(const std::string& AudioName, float pitch, float volume) {
  if (AudioName.empty() || !SettingModule::SoundState() || m_EffectAudioSourceList.empty()) return;
  std::shared_ptr<engine::AudioClip> clip = GetAudioClip(AudioName);
  if (!clip) return;
  // Advances before use and wraps at MaxEffectAudioNum: from 0 the effects take channels 1, 2, 3,
  // 4, 0, then 1 again. A sixth effect therefore cuts off the first if it is still sounding. A
  // missing clip returns earlier and uses up no turn.
  m_CurrentIndex = (m_CurrentIndex + 1) % MaxEffectAudioNum;
  engine::AudioSource* channel = GetEffectSource(m_CurrentIndex);
  if (channel == nullptr) return;
  if (channel->IsPlaying()) channel->Stop();
  // Channels are reused, so pitch and volume are set every time; otherwise an effect would inherit
  // those of the one before it.
  channel->SetPitch(pitch);
  channel->SetClip(clip);
  channel->SetLoop(false);
  channel->SetVolume(volume);
  channel->Play();
}

void AudioManager::StopAudioEffect() {
  for (auto& ref : m_EffectAudioSourceList)
    if (engine::AudioSource* s = ref.Get(); s != nullptr && s->IsPlaying()) s->Stop();
}

void AudioManager::PlayContinousSound(int index, const std::string& audioName) {
  // An index with a live source keeps its first clip: `audioName` is ignored, and a sound already
  // playing is left to run on. If the source has been destroyed, a new channel is made below and
  // replaces the entry.
  if (auto it = m_AudioSourceDic.find(index); it != m_AudioSourceDic.end() && it->second) {
    if (!it->second->IsPlaying()) it->second->Play();
    return;
  }
  std::shared_ptr<engine::AudioClip> clip = GetAudioClip(audioName);
  if (!clip) return;
  engine::AudioSource* source = NewChannel(false);
  source->SetClip(clip);
  source->Play();
  m_AudioSourceDic[index] = source;
}

void AudioManager::StopContinousSound(int index) {
  // The entry stays in the map, so the next PlayContinousSound with this index reuses the source
  // instead of adding another component.
  if (auto it = m_AudioSourceDic.find(index); it != m_AudioSourceDic.end())
    if (engine::AudioSource* s = it->second.Get(); s != nullptr && s->IsPlaying()) s->Stop();
}

}  // namespace Framework
