#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"

using engine::AudioClip;

namespace {

std::string ReadSound(const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(engine::Assets::ReadFile(std::string(engine::Application::SourceRoot()) + "/assets/Assets/Sounds/" + name, &bytes)) << name;
  return bytes;
}

// Without a sound device a clip keeps only its length, which decides how long a one-shot
// effect counts as playing. The expected lengths are what sox reports for the shipped files.
TEST(AudioClipLengthTest, ShippedClipsHaveTheirLength) {
  struct Case {
    const char* name;
    double seconds;
  };
  for (const Case& c : {Case{"bgm_main.ogg", 42.666667}, Case{"bgm_level.ogg", 38.4}, Case{"sound_button.ogg", 0.09},
                        Case{"sound_click.ogg", 0.07}, Case{"sound_win.ogg", 1.92}, Case{"sound_move.ogg", 0.75}})
    EXPECT_NEAR(AudioClip::OggLength(ReadSound(c.name)), c.seconds, 1e-3) << c.name;
}

TEST(AudioClipLengthTest, BytesThatAreNotVorbisGiveOneSecond) {
  const std::string win = ReadSound("sound_win.ogg");
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string noIdentification = win;
  noIdentification.replace(noIdentification.find("\x01vorbis"), 7, "\x01xxxxxx");
  for (const Case& c : {Case{"empty", ""}, Case{"text", "OggS but not really"}, Case{"only the first 40 bytes", win.substr(0, 40)},
                        Case{"identification header damaged", noIdentification}})
    EXPECT_FLOAT_EQ(AudioClip::OggLength(c.bytes), 1.0f) << c.name;
  // A cut file is as long as the sound it still holds.
  const float half = AudioClip::OggLength(win.substr(0, win.size() / 2));
  EXPECT_GT(half, 0.0f);
  EXPECT_LT(half, 1.92f);
}

}  // namespace
