/*
 * Turns a source's play, pause, volume and fade calls into calls on the current backend, for the
 * one channel number taken at construction. m_Clip is what the next Play will start, while
 * m_ChannelClip is what the channel was last started with. Volume changes pass through
 * ApplyVolume, so mute can silence the channel without losing m_Volume.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Time.h"

namespace engine {

AudioSource::AudioSource() : m_Channel(AudioBackend::AllocateChannel()) {}

AudioSource::~AudioSource() { AudioBackend::Current().Stop(m_Channel); }

void AudioSource::ApplyVolume() { AudioBackend::Current().SetVolume(m_Channel, m_Mute ? 0.0f : m_Volume); }

void AudioSource::SetVolume(float volume) {
  m_Volume = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
  m_Fading = false;
  ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
  m_Mute = mute;
  ApplyVolume();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip != m_ChannelClip && m_ChannelClip) Stop();
  m_Clip = std::move(clip);
}

void AudioSource::Play() {
  if (!m_Clip) return;
  if (m_Paused && m_ChannelClip == m_Clip) {
    UnPause();
    return;
  }
  m_Paused = false;
  ApplyVolume();
  // This reference keeps the clip's samples or stream alive while the channel plays them, even
  // after SetClip replaces m_Clip.
  m_ChannelClip = m_Clip;
  AudioBackend::Current().Play(m_Channel, *m_Clip, m_Loop);
}

void AudioSource::Stop() {
  m_Paused = false;
  m_ChannelClip.reset();
  AudioBackend::Current().Stop(m_Channel);
}

void AudioSource::Pause() {
  if (!IsPlaying()) return;
  m_Paused = true;
  AudioBackend::Current().Pause(m_Channel);
}

void AudioSource::UnPause() {
  if (!m_Paused) return;
  m_Paused = false;
  AudioBackend::Current().Resume(m_Channel);
}

bool AudioSource::IsPlaying() const { return AudioBackend::Current().IsPlaying(m_Channel); }

void AudioSource::FadeVolume(float target, float seconds) {
  // Handled apart because Update divides by the fade time.
  if (seconds <= 0) {
    SetVolume(target);
    return;
  }
  m_FadeFrom = m_Volume;
  m_FadeTo = target;
  m_FadeTime = seconds;
  m_FadeElapsed = 0;
  m_Fading = true;
}

void AudioSource::Update() {
  if (!m_Fading) return;
  m_FadeElapsed += Time::UnscaledDeltaTime();
  // Fading from 1 to 0 over 2 seconds, 0.5 seconds in: t is 0.25 and the volume 0.75.
  const float t = m_FadeElapsed >= m_FadeTime ? 1.0f : m_FadeElapsed / m_FadeTime;
  m_Volume = m_FadeFrom + (m_FadeTo - m_FadeFrom) * t;
  if (t >= 1) m_Fading = false;
  ApplyVolume();
}

}  // namespace engine
