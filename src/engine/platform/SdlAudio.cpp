#include "engine/platform/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kSampleRate = 48000;
bool g_Open = false;
std::unique_ptr<AudioBackend> g_Backend;

}  // namespace

bool SdlAudio::Open() {
  AudioClip::RegisterLoader();
  if (g_Open) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("No sound device (") + SDL_GetError() + "); running silent");
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  // The game's sounds are made at 48 kHz; a device at that rate takes them as decoded,
  // where 44.1 kHz had every clip (the level music above all) resampled while it loads.
  if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Info(std::string("No sound device (") + Mix_GetError() + "); running silent");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  g_Open = true;
  g_Backend = AudioBackend::CreateSdl();
  AudioBackend::SetCurrent(g_Backend.get());
  const char* driver = SDL_GetCurrentAudioDriver();
  Log::Info(std::string("Audio open (") + (driver != nullptr ? driver : "unknown") + ")");
  return true;
}

void SdlAudio::Close() {
  if (!g_Open) return;
  AudioBackend::SetCurrent(nullptr);
  g_Backend.reset();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_Open = false;
}

bool SdlAudio::IsOpen() { return g_Open; }

}  // namespace engine
