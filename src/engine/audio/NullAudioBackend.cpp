/*
 * Works out play state by comparing each channel's start time with the real-time clock, so nothing
 * has to tick and a one-shot clip ends by itself. Play overwrites a channel's state and Stop
 * erases it, but volumes and start counts sit in their own maps and outlast both.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

bool NullAudioBackend::Sounding(const State& s) { return s.loop || Time::RealtimeSinceStartup() - s.start < s.length; }

void NullAudioBackend::Play(int channel, const AudioClip& clip, bool loop) {
  m_Channels[channel] = {clip.GetAddress(), Time::RealtimeSinceStartup(), clip.GetLength(), loop, false, 0};
  ++m_Starts[channel];
}

void NullAudioBackend::Stop(int channel) { m_Channels.erase(channel); }

void NullAudioBackend::Pause(int channel) {
  auto it = m_Channels.find(channel);
  // A finished one-shot keeps its entry until Stop or the next Play, so Sounding is needed to keep
  // it from being paused.
  if (it != m_Channels.end() && !it->second.paused && Sounding(it->second)) {
    it->second.paused = true;
    it->second.pausedAt = Time::RealtimeSinceStartup();
  }
}

void NullAudioBackend::Resume(int channel) {
  auto it = m_Channels.find(channel);
  if (it != m_Channels.end() && it->second.paused) {
    it->second.paused = false;
    // Moves the start by the time spent paused: started at 10, paused at 12 and resumed at 20, it
    // becomes 18, so 2 seconds count as played.
    it->second.start += Time::RealtimeSinceStartup() - it->second.pausedAt;
  }
}

bool NullAudioBackend::IsPlaying(int channel) const {
  auto it = m_Channels.find(channel);
  return it != m_Channels.end() && !it->second.paused && Sounding(it->second);
}

bool NullAudioBackend::IsPaused(int channel) const {
  auto it = m_Channels.find(channel);
  return it != m_Channels.end() && it->second.paused;
}

void NullAudioBackend::SetVolume(int channel, float volume) { m_Volumes[channel] = volume; }

std::string NullAudioBackend::GetPlayingAddress(int channel) const {
  auto it = m_Channels.find(channel);
  // The clock runs on during a pause, so a paused clip must be accepted without asking Sounding.
  return it != m_Channels.end() && (it->second.paused || Sounding(it->second)) ? it->second.address : std::string();
}

float NullAudioBackend::GetChannelVolume(int channel) const {
  auto it = m_Volumes.find(channel);
  return it != m_Volumes.end() ? it->second : 1.0f;
}

int NullAudioBackend::GetStartCount(int channel) const {
  auto it = m_Starts.find(channel);
  return it != m_Starts.end() ? it->second : 0;
}

}  // namespace engine
