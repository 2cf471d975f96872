#pragma once

#include <memory>
#include <string>

namespace engine {

// A decoded sound loaded by address (Assets::Load<AudioClip>). Holds the backend's sample
// data, or only its length when no sound device is open.
class AudioClip {
public:
  AudioClip(std::string address, void* samples, float length) : m_Address(std::move(address)), m_Samples(samples), m_Length(length) {}
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& GetAddress() const { return m_Address; }
  // Seconds of sound.
  float GetLength() const { return m_Length; }
  // The backend's samples (a Mix_Chunk for SDL_mixer), or null without a device.
  void* GetSamples() const { return m_Samples; }

  // The length in seconds of Ogg Vorbis file bytes, read by libvorbisfile (1 when the bytes
  // are not a readable Ogg Vorbis stream).
  static float OggLength(const std::string& bytes);
  // Registers the loader for .ogg/.wav clips with the asset system (once, at start-up or in tests).
  static void RegisterLoader();

private:
  std::string m_Address;
  void* m_Samples;
  float m_Length;
};

}  // namespace engine
