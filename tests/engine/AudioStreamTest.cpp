// Music on a real SDL_mixer device (SDL's silent "dummy" driver): a track is streamed from its
// compressed bytes instead of being decoded whole, and the stream follows its channel's
// play, pause, volume and stop while effects keep their own channels.
#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/SdlAudio.h"
#include "support/ContentFixture.h"

using namespace engine;

namespace {

// Plays one long track and one short effect from two sources on the same object, checking first
// how each loaded clip is held and then how the mixer follows the sources' calls. The fixture
// opens the audio device for each test and copies in the two shipped sounds that the test loads.
class AudioStreamTest : public meowt::test::ContentTest {
protected:
  void SetUp() override {
    ContentTest::SetUp();
    // SDL reads the hint when its audio starts, so it has to be set before Open.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // A skip here leaves the test body out, but TearDown still runs.
    if (!SdlAudio::Open()) GTEST_SKIP() << "no SDL audio device, not even the dummy one";
    CopyShipped("Assets/Sounds/bgm_home.ogg");
    CopyShipped("Assets/Sounds/sound_button.ogg");
  }
  void TearDown() override {
    // The cached clips go first because SDL_mixer wants music and chunks freed while its device is
    // still open.
    Assets::Clear();
    SdlAudio::Close();
    ContentTest::TearDown();
  }
};

TEST_F(AudioStreamTest, MusicIsStreamedAndFollowsItsChannelBesideTheEffects) {
  const std::shared_ptr<AudioClip> music = Assets::Load<AudioClip>("Assets/Sounds/bgm_home.ogg");
  const std::shared_ptr<AudioClip> effect = Assets::Load<AudioClip>("Assets/Sounds/sound_button.ogg");
  ASSERT_NE(music, nullptr);
  ASSERT_NE(effect, nullptr);
  EXPECT_GE(music->GetLength(), AudioClip::kStreamFromSeconds);
  EXPECT_NE(music->GetMusic(), nullptr) << "a track is streamed";
  EXPECT_EQ(music->GetSamples(), nullptr) << "and not decoded whole";
  std::string file;
  ASSERT_TRUE(Assets::ReadFile((m_Root / "assets/Assets/Sounds/bgm_home.ogg").string(), &file));
  EXPECT_EQ(music->GetStreamBytes().size(), file.size()) << "it keeps only the compressed file";
  EXPECT_EQ(effect->GetMusic(), nullptr);
  EXPECT_NE(effect->GetSamples(), nullptr) << "an effect is decoded, ready to start";

  GameObject* go = GameObject::Create("Audio");
  AudioSource* bg = go->AddComponent<AudioSource>();
  AudioSource* fx = go->AddComponent<AudioSource>();
  bg->SetClip(music);
  bg->SetLoop(true);
  bg->SetVolume(0.5f);
  bg->Play();
  EXPECT_TRUE(bg->IsPlaying());
  // Passing -1 only queries the volume: 0.5 of SDL_mixer's maximum of 128 reads back as 64.
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2) << "the stream takes its channel's volume";
  fx->SetClip(effect);
  fx->Play();
  EXPECT_TRUE(fx->IsPlaying());
  EXPECT_TRUE(bg->IsPlaying()) << "an effect does not stop the music";

  bg->Pause();
  EXPECT_FALSE(bg->IsPlaying());
  // IsPlaying is false for a stopped source too, so the backend is asked whether the channel is
  // merely held.
  EXPECT_TRUE(AudioBackend::Current().IsPaused(bg->GetChannel()));
  bg->UnPause();
  EXPECT_TRUE(bg->IsPlaying());
  bg->SetVolume(0.25f);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
  fx->Stop();
  EXPECT_TRUE(bg->IsPlaying()) << "stopping an effect leaves the music";
  bg->Stop();
  EXPECT_FALSE(bg->IsPlaying());
  // SDL_mixer counts paused music as playing, so 0 means the stream was really halted.
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  GameObject::DestroyImmediate(go);
}

}  // namespace
