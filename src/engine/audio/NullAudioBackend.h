#pragma once

#include <map>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The backend without a sound device (headless runs, tests). It keeps each channel's play
// state by the clock, so a one-shot clip stops sounding after its length, and records what
// the channel really plays (the clip started there and the volume set last), so that tests
// can tell the sounding clip from the one a source merely holds.
class NullAudioBackend final : public AudioBackend {
public:
  void Play(int channel, const AudioClip& clip, bool loop) override;
  void Stop(int channel) override;
  void Pause(int channel) override;
  void Resume(int channel) override;
  bool IsPlaying(int channel) const override;
  bool IsPaused(int channel) const override;
  void SetVolume(int channel, float volume) override;
  bool IsAudible() const override { return false; }

  // The address of the clip started on `channel` and not stopped since (sounding or paused);
  // empty when the channel holds none.
  std::string GetPlayingAddress(int channel) const;
  // The volume last set on `channel` (1 before any was set).
  float GetChannelVolume(int channel) const;
  // How many times a clip was started on `channel` from its beginning.
  int GetStartCount(int channel) const;

private:
  struct State {
    std::string address;
    double start = 0;
    float length = 0;
    bool loop = false;
    bool paused = false;
    double pausedAt = 0;
  };
  static bool Sounding(const State& s);
  std::map<int, State> m_Channels;
  std::map<int, float> m_Volumes;
  std::map<int, int> m_Starts;
};

}  // namespace engine
