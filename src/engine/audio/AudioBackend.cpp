#include "engine/audio/AudioBackend.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

class SdlAudioBackend final : public AudioBackend {
public:
  ~SdlAudioBackend() override { Mix_HaltChannel(-1); }
  void Play(int channel, const AudioClip& clip, bool loop) override {
    Ensure(channel);
    auto* chunk = static_cast<Mix_Chunk*>(clip.GetSamples());
    if (chunk == nullptr) return;
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) Log::Warning(std::string("Audio: ") + Mix_GetError());
  }
  void Stop(int channel) override {
    if (channel < m_Allocated) Mix_HaltChannel(channel);
  }
  void Pause(int channel) override {
    if (channel < m_Allocated) Mix_Pause(channel);
  }
  void Resume(int channel) override {
    if (channel < m_Allocated) Mix_Resume(channel);
  }
  bool IsPlaying(int channel) const override {
    return channel < m_Allocated && Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
  }
  bool IsPaused(int channel) const override { return channel < m_Allocated && Mix_Paused(channel) != 0 && Mix_Playing(channel) != 0; }
  void SetVolume(int channel, float volume) override {
    Ensure(channel);
    Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
  }
  bool IsAudible() const override { return true; }

private:
  void Ensure(int channel) {
    if (channel < m_Allocated) return;
    m_Allocated = std::max(channel + 1, m_Allocated * 2);
    Mix_AllocateChannels(m_Allocated);
  }
  int m_Allocated = 0;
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

AudioBackend& AudioBackend::Current() { return CurrentPtr() != nullptr ? *CurrentPtr() : Fallback(); }

void AudioBackend::SetCurrent(AudioBackend* backend) { CurrentPtr() = backend; }

int AudioBackend::AllocateChannel() {
  static int next = 0;
  return next++;
}

std::unique_ptr<AudioBackend> AudioBackend::CreateSdl() { return std::make_unique<SdlAudioBackend>(); }

}  // namespace engine
