#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// One audio channel as a component: a clip, loop flag, volume, pitch and mute; Play,
// Stop, Pause, UnPause; FadeVolume moves the volume over time on the frame update.
class AudioSource : public Component {
public:
  AudioSource();
  ~AudioSource() override;

  // Takes effect at the next Play; a channel still holding another clip (sounding or
  // paused) is stopped at once, so it can never resume a clip the source no longer reports.
  void SetClip(std::shared_ptr<AudioClip> clip);
  const std::shared_ptr<AudioClip>& GetClip() const { return m_Clip; }
  void SetLoop(bool loop) { m_Loop = loop; }
  bool GetLoop() const { return m_Loop; }
  // Volume in [0, 1]; cancels a fade in progress.
  void SetVolume(float volume);
  float GetVolume() const { return m_Volume; }
  // Pitch is kept for callers; the mixer plays every clip at its own pitch.
  void SetPitch(float pitch) { m_Pitch = pitch; }
  float GetPitch() const { return m_Pitch; }
  void SetMute(bool mute);
  bool IsMute() const { return m_Mute; }

  // Starts the clip from the beginning, or resumes it when this very clip was paused.
  void Play();
  // Stops and rewinds, whether the clip is sounding or paused.
  void Stop();
  void Pause();
  void UnPause();
  // Whether the clip is sounding.
  bool IsPlaying() const;
  // Whether the clip was paused and not stopped or replaced since.
  bool IsPaused() const { return m_Paused; }
  // Moves the volume to `target` over `seconds` of unscaled time.
  void FadeVolume(float target, float seconds);
  // The channel this source plays on.
  int GetChannel() const { return m_Channel; }

  std::string_view GetTypeName() const override { return "AudioSource"; }

protected:
  void Update() override;

private:
  void ApplyVolume();

  std::shared_ptr<AudioClip> m_Clip;
  // The clip the channel was started with; differs from m_Clip after SetClip until Play.
  std::shared_ptr<AudioClip> m_ChannelClip;
  int m_Channel;
  bool m_Loop = false;
  float m_Volume = 1;
  float m_Pitch = 1;
  bool m_Mute = false;
  bool m_Paused = false;
  float m_FadeFrom = 0;
  float m_FadeTo = 0;
  float m_FadeTime = 0;
  float m_FadeElapsed = 0;
  bool m_Fading = false;
};

}  // namespace engine
