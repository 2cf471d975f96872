#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/render/Bitmap.h"
#include "framework/core/MonoSingleton.h"
#include "platform/time/TimeCenter.h"

namespace meowt {

// Takes a picture of the whole screen once a frame has been drawn, stores it in the gallery
// album "Cat" and hands the stored path to the share bridge half a second later (an empty
// path at once when there is no stored picture). A process-wide scene singleton, since the
// wait runs as one of its routines; main thread.
class ScreenshotManager : public Framework::MonoSingleton<ScreenshotManager> {
public:
  // Asks for the next drawn frame; the callee calls back with the frame read back after
  // drawing (null when it cannot be read), from inside a later frame's render step.
  using FrameCapture = std::function<void(std::function<void(const engine::Bitmap*)>)>;

  // The gallery album the pictures go to.
  static constexpr const char* kAlbum = "Cat";
  // Seconds between the gallery's success and the share call.
  static constexpr float kShareDelaySeconds = 0.5f;

  // Starts one capture routine (the decorate screen's share action); several may run.
  void CaptureFullScreenScreenshotShare();
  // The screen picture made from a frame read back after drawing: opaque RGB (alpha set to
  // full), or nothing for a missing or empty frame (error log "截图失败: " + why).
  static std::optional<engine::Bitmap> CaptureScreenshot(const engine::Bitmap* frame);
  // Hands `uriStr` (the stored picture's path, or empty) to the share bridge.
  static void SendUriToAndroidLayer(const std::string& uriStr);
  // "Screenshot_" + `time` as yyyyMMdd_HHmmss in the device's zone + ".png".
  static std::string ScreenshotFileName(TimeCenter::DateTime time);

  // Replaces how frames are asked for (tests); empty restores the running App's read-back.
  void SetFrameCapture(FrameCapture capture) { m_FrameCapture = std::move(capture); }
  // Replaces the clock that names the files (tests); empty restores TimeCenter::GetTime.
  void SetClock(std::function<TimeCenter::DateTime()> clock) { m_Clock = std::move(clock); }

private:
  engine::Routine CaptureRoutine();
  void RequestFrame(std::function<void(const engine::Bitmap*)> done);
  TimeCenter::DateTime Now();

  FrameCapture m_FrameCapture;
  std::function<TimeCenter::DateTime()> m_Clock;
};

}  // namespace meowt
