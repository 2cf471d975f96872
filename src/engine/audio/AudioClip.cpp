#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

AudioClip::~AudioClip() {
  if (m_Samples != nullptr) Mix_FreeChunk(static_cast<Mix_Chunk*>(m_Samples));
  // Freed before the bytes it reads from (a playing stream stops here).
  if (m_Music != nullptr) Mix_FreeMusic(static_cast<Mix_Music*>(m_Music));
}

namespace {

// libvorbisfile reads the clip from memory through these callbacks (seekable, so that it
// can find the last page and with it the length).
struct MemoryFile {
  const std::string* bytes;
  std::size_t pos = 0;
};

std::size_t ReadMemory(void* out, std::size_t size, std::size_t count, void* source) {
  auto* f = static_cast<MemoryFile*>(source);
  if (size == 0) return 0;
  const std::size_t n = std::min(count, (f->bytes->size() - f->pos) / size);
  std::memcpy(out, f->bytes->data() + f->pos, n * size);
  f->pos += n * size;
  return n;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(source);
  const auto size = static_cast<ogg_int64_t>(f->bytes->size());
  const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(f->pos) : size;
  if (base + offset < 0 || base + offset > size) return -1;
  f->pos = static_cast<std::size_t>(base + offset);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->pos); }

}  // namespace

float AudioClip::OggLength(const std::string& bytes) {
  MemoryFile file{&bytes};
  OggVorbis_File vf;
  const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) return 1.0f;
  const double seconds = ov_time_total(&vf, -1);
  ov_clear(&vf);
  return seconds > 0 ? static_cast<float>(seconds) : 1.0f;
}

void AudioClip::RegisterLoader() {
  // A decoded clip is held while a source or a caller holds it; a track no longer played goes.
  Assets::KeepWhileUsed<AudioClip>();
  Assets::RegisterLoader<AudioClip>([](const std::string& path, const std::string& address) -> std::shared_ptr<AudioClip> {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
      // Music is streamed from its compressed bytes; effects are decoded whole, ready to start.
      std::string bytes;
      if (Assets::ReadFile(path, &bytes) && !bytes.empty()) {
        const float seconds = OggLength(bytes);
        if (seconds >= kStreamFromSeconds) {
          auto clip = std::make_shared<AudioClip>(address, std::move(bytes), nullptr, seconds);
          const std::string& kept = clip->GetStreamBytes();
          clip->m_Music = Mix_LoadMUSType_RW(SDL_RWFromConstMem(kept.data(), static_cast<int>(kept.size())), MUS_OGG, 1);
          if (clip->m_Music != nullptr) return clip;
          Log::Warning("Audio: cannot stream '" + address + "' (" + Mix_GetError() + "); decoding it whole");
        }
      }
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
