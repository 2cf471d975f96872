#pragma once

#include <memory>
#include <string>

namespace engine {

// A sound loaded by address (Assets::Load<AudioClip>). Holds the backend's decoded sample
// data; or, for a long clip (music, kStreamFromSeconds or more), the file's compressed bytes
// and the backend's stream over them, decoded as it plays (a whole track decoded is megabytes);
// or only its length when no sound device is open.
class AudioClip {
public:
  // Clips at least this long are streamed rather than decoded whole.
  static constexpr float kStreamFromSeconds = 10.0f;

  AudioClip(std::string address, void* samples, float length) : m_Address(std::move(address)), m_Samples(samples), m_Length(length) {}
  // A streamed clip: `music` (a Mix_Music for SDL_mixer) reads from `bytes`, which it keeps.
  AudioClip(std::string address, std::string bytes, void* music, float length)
      : m_Address(std::move(address)), m_Samples(nullptr), m_Length(length), m_Bytes(std::move(bytes)), m_Music(music) {}
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& GetAddress() const { return m_Address; }
  // Seconds of sound.
  float GetLength() const { return m_Length; }
  // The backend's samples (a Mix_Chunk for SDL_mixer), or null without a device or when streamed.
  void* GetSamples() const { return m_Samples; }
  // The backend's stream (a Mix_Music for SDL_mixer) of a streamed clip, else null.
  void* GetMusic() const { return m_Music; }
  // The compressed bytes a streamed clip keeps (empty otherwise).
  const std::string& GetStreamBytes() const { return m_Bytes; }

  // The length in seconds of Ogg Vorbis file bytes, read by libvorbisfile (1 when the bytes
  // are not a readable Ogg Vorbis stream).
  static float OggLength(const std::string& bytes);
  // Registers the loader for .ogg/.wav clips with the asset system (once, at start-up or in tests).
  static void RegisterLoader();

private:
  std::string m_Address;
  void* m_Samples;
  float m_Length;
  std::string m_Bytes;  // what m_Music reads from: it must outlive it
  void* m_Music = nullptr;
};

}  // namespace engine
