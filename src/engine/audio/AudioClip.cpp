#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

AudioClip::~AudioClip() {
  if (m_Samples != nullptr) Mix_FreeChunk(static_cast<Mix_Chunk*>(m_Samples));
}

float AudioClip::OggLength(const std::string& bytes) {
  // The identification header carries the sample rate; the last page's granule position is
  // the number of samples per channel.
  const std::size_t id = bytes.find("\x01vorbis");
  if (id == std::string::npos || id + 16 > bytes.size()) return 1.0f;
  auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
  };
  const std::uint32_t rate = u32(id + 12);
  const std::size_t last = bytes.rfind("OggS");
  if (rate == 0 || last == std::string::npos || last + 14 > bytes.size()) return 1.0f;
  const std::uint64_t granule = static_cast<std::uint64_t>(u32(last + 6)) | static_cast<std::uint64_t>(u32(last + 10)) << 32;
  return static_cast<float>(static_cast<double>(granule) / rate);
}

void AudioClip::RegisterLoader() {
  Assets::RegisterLoader<AudioClip>([](const std::string& path, const std::string& address) -> std::shared_ptr<AudioClip> {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
      Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
      if (chunk == nullptr) {
        Log::Error("Audio: cannot decode '" + address + "': " + Mix_GetError());
        return nullptr;
      }
      const int bytesPerSample = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
      const float length = static_cast<float>(chunk->alen) / static_cast<float>(bytesPerSample * frequency);
      return std::make_shared<AudioClip>(address, chunk, length);
    }
    // No device: keep only the length, so that play state by the clock stays truthful.
    std::string bytes;
    if (!Assets::ReadFile(path, &bytes) || bytes.empty()) return nullptr;
    return std::make_shared<AudioClip>(address, nullptr, AudioClip::OggLength(bytes));
  });
}

}  // namespace engine
