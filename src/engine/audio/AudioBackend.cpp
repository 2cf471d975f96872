#include "engine/audio/AudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Keeps play state by the clock: a one-shot clip stops sounding after its length.
class NullAudioBackend final : public AudioBackend {
public:
  void Play(int channel, const AudioClip& clip, bool loop) override {
    m_Channels[channel] = {Time::RealtimeSinceStartup(), clip.GetLength(), loop, false, true};
  }
  void Stop(int channel) override { m_Channels.erase(channel); }
  void Pause(int channel) override {
    auto it = m_Channels.find(channel);
    if (it != m_Channels.end() && Sounding(it->second)) {
      it->second.paused = true;
      it->second.pausedAt = Time::RealtimeSinceStartup();
    }
  }
  void Resume(int channel) override {
    auto it = m_Channels.find(channel);
    if (it != m_Channels.end() && it->second.paused) {
      it->second.paused = false;
      it->second.start += Time::RealtimeSinceStartup() - it->second.pausedAt;
    }
  }
  bool IsPlaying(int channel) const override {
    auto it = m_Channels.find(channel);
    return it != m_Channels.end() && !it->second.paused && Sounding(it->second);
  }
  bool IsPaused(int channel) const override {
    auto it = m_Channels.find(channel);
    return it != m_Channels.end() && it->second.paused;
  }
  void SetVolume(int, float) override {}
  bool IsAudible() const override { return false; }

private:
  struct State {
    double start = 0;
    float length = 0;
    bool loop = false;
    bool paused = false;
    bool started = false;
    double pausedAt = 0;
  };
  static bool Sounding(const State& s) { return s.loop || Time::RealtimeSinceStartup() - s.start < s.length; }
  std::map<int, State> m_Channels;
};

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

AudioBackend& AudioBackend::Current() {
  static NullAudioBackend fallback;
  return CurrentPtr() != nullptr ? *CurrentPtr() : fallback;
}

void AudioBackend::SetCurrent(AudioBackend* backend) { CurrentPtr() = backend; }

int AudioBackend::AllocateChannel() {
  static int next = 0;
  return next++;
}

std::unique_ptr<AudioBackend> AudioBackend::CreateSdl() { return std::make_unique<SdlAudioBackend>(); }

}  // namespace engine
