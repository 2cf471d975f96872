#pragma once

namespace engine {

// Opens the sound device through SDL2_mixer for the audio code to play on. With no sound
// device the game runs silent: one log line, and IsOpen() stays false.
class SdlAudio {
public:
  // Opens the device (44.1 kHz stereo); false (logged once) when there is none.
  static bool Open();
  // Closes the device if open.
  static void Close();
  // Whether the device is open.
  static bool IsOpen();
};

}  // namespace engine
