/*
 * Sends play, pause and volume calls on numbered channels to SDL_mixer, and keeps the pointer that
 * decides which backend the engine uses. A clip with a music handle goes to the single music
 * stream, any other to the mixer channel of the same number. m_MusicChannel says which channel the
 * stream stands for, so the calls that follow a start test it before they turn to mixer channels.
 * Mixer channels are allocated on demand in Play and SetVolume; the other calls compare with
 * m_Allocated first.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>
#include <map>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Effects play on SDL_mixer's channels; a streamed clip (music) plays on its one music stream,
// which stands for the channel that started it until that channel stops or plays a chunk.
// A second streamed clip started on another channel takes the stream over.
class SdlAudioBackend final : public AudioBackend {
public:
  ~SdlAudioBackend() override {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
  }
  void Play(int channel, const AudioClip& clip, bool loop) override {
    if (auto* music = static_cast<Mix_Music*>(clip.GetMusic())) {
      // An earlier chunk may still sound on this mixer channel and would overlap the stream.
      if (channel < m_Allocated) Mix_HaltChannel(channel);
      m_MusicChannel = channel;
      // The stream has one volume setting of its own; without this it would keep the level of the
      // channel that held it before.
      Mix_VolumeMusic(ToMixer(VolumeOf(channel)));
      if (Mix_PlayMusic(music, loop ? -1 : 1) < 0) Log::Warning(std::string("Audio: ") + Mix_GetError());
      return;
    }
    if (channel == m_MusicChannel) StopMusic();
    Ensure(channel);
    auto* chunk = static_cast<Mix_Chunk*>(clip.GetSamples());
    if (chunk == nullptr) return;
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) Log::Warning(std::string("Audio: ") + Mix_GetError());
  }
  void Stop(int channel) override {
    if (channel == m_MusicChannel) StopMusic();
    if (channel < m_Allocated) Mix_HaltChannel(channel);
  }
  void Pause(int channel) override {
    if (channel == m_MusicChannel) Mix_PauseMusic();
    if (channel < m_Allocated) Mix_Pause(channel);
  }
  void Resume(int channel) override {
    if (channel == m_MusicChannel) Mix_ResumeMusic();
    if (channel < m_Allocated) Mix_Resume(channel);
  }
  bool IsPlaying(int channel) const override {
    // SDL_mixer counts paused sound as playing, so both states must be tested.
    if (channel == m_MusicChannel) return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
    return channel < m_Allocated && Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
  }
  bool IsPaused(int channel) const override {
    if (channel == m_MusicChannel) return Mix_PausedMusic() != 0 && Mix_PlayingMusic() != 0;
    return channel < m_Allocated && Mix_Paused(channel) != 0 && Mix_Playing(channel) != 0;
  }
  void SetVolume(int channel, float volume) override {
    // Stored before the branch, because Play reads it back through VolumeOf when a stream starts
    // on this channel.
    m_Volumes[channel] = volume;
    if (channel == m_MusicChannel) {
      Mix_VolumeMusic(ToMixer(volume));
      return;
    }
    Ensure(channel);
    Mix_Volume(channel, ToMixer(volume));
  }
  bool IsAudible() const override { return true; }

private:
  // Adding 0.5 before the cast rounds to nearest: with a maximum of 128, 0.7 gives 89.6, then
  // 90.1, then 90.
  static int ToMixer(float volume) { return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f); }
  float VolumeOf(int channel) const {
    const auto it = m_Volumes.find(channel);
    return it != m_Volumes.end() ? it->second : 1.0f;
  }
  void StopMusic() {
    Mix_HaltMusic();
    m_MusicChannel = -1;
  }
  void Ensure(int channel) {
    if (channel < m_Allocated) return;
    // At least doubles, so rising channel numbers don't resize every time: with 4 allocated,
    // channel 4 gives 8, while channel 9 gives 10. It never shrinks, which would cut off the upper
    // channels.
    m_Allocated = std::max(channel + 1, m_Allocated * 2);
    Mix_AllocateChannels(m_Allocated);
  }
  int m_Allocated = 0;
  int m_MusicChannel = -1;         // the channel the music stream stands for; -1: none
  std::map<int, float> m_Volumes;  // every channel's volume, so the stream takes its channel's
};

AudioBackend*& CurrentPtr() {
  static AudioBackend* current = nullptr;
  return current;
}

}  // namespace

NullAudioBackend& AudioBackend::Fallback() {
  static NullAudioBackend fallback;
  return fallback;
}

// Chosen anew at each call, so setting null returns to the fallback at once.
AudioBackend& AudioBackend::Current() { return CurrentPtr() != nullptr ? *CurrentPtr() : Fallback(); }

void AudioBackend::SetCurrent(AudioBackend* backend) { CurrentPtr() = backend; }

int AudioBackend::AllocateChannel() {
  static int next = 0;
  return next++;
}

std::unique_ptr<AudioBackend> AudioBackend::CreateSdl() { return std::make_unique<SdlAudioBackend>(); }

}  // namespace engine
