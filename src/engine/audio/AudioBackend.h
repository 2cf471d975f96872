#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioClip;
class NullAudioBackend;

// Plays clips on numbered channels. The SDL backend drives SDL_mixer; the null backend
// (no sound device, tests; NullAudioBackend) keeps play state by clock time so that
// IsPlaying stays truthful.
class AudioBackend {
public:
  virtual ~AudioBackend() = default;
  // Starts `clip` on `channel` from its beginning, once or looping.
  virtual void Play(int channel, const AudioClip& clip, bool loop) = 0;
  virtual void Stop(int channel) = 0;
  virtual void Pause(int channel) = 0;
  virtual void Resume(int channel) = 0;
  // Whether the channel is sounding (started, not paused, not finished).
  virtual bool IsPlaying(int channel) const = 0;
  // Whether the channel was paused while playing.
  virtual bool IsPaused(int channel) const = 0;
  // Sets the channel's volume in [0, 1].
  virtual void SetVolume(int channel, float volume) = 0;
  // Whether real sound comes out.
  virtual bool IsAudible() const = 0;

  // The backend in use (the null backend until the app sets another).
  static AudioBackend& Current();
  // The null backend that Current() falls back to; tests read what it played.
  static NullAudioBackend& Fallback();
  // Makes `backend` current (owned by the caller, or null for the null backend).
  static void SetCurrent(AudioBackend* backend);
  // A fresh channel number for a new audio source.
  static int AllocateChannel();
  // A backend on the SDL_mixer device, which the platform layer has already opened.
  static std::unique_ptr<AudioBackend> CreateSdl();
};

}  // namespace engine
