/*
 * Runs a screenshot from the request for a frame to the share call as one routine. Callbacks from
 * the frame capture and the gallery write into a shared state object, and the routine waits on its
 * flags between steps. Each way out of the routine ends in one call to SendUriToAndroidLayer, with
 * an empty path when no stored picture came about.
 */
#include "platform/share/ScreenshotManager.h"

#include <memory>

#include "engine/platform/App.h"
#include "framework/log/LogManager.h"
#include "sdk/native/IGalleryService.h"
#include "sdk/native/IShareService.h"

namespace meowt {

void ScreenshotManager::CaptureFullScreenScreenshotShare() { StartRoutine(CaptureRoutine()); }

std::optional<engine::Bitmap> ScreenshotManager::CaptureScreenshot(const engine::Bitmap* frame) {
  if (frame == nullptr || frame->IsEmpty()) {
    Framework::LogManager::LogError(std::string("截图失败: ") + (frame == nullptr ? "画面无法读取" : "画面为空"));
    return std::nullopt;
  }
  // A copy, because the frame is read-only here and the picture is still needed in later frames,
  // after the callback has returned.
  engine::Bitmap picture = *frame;
  std::vector<std::uint8_t>& bytes = picture.Bytes();
  // Pixels are four bytes with alpha last, so this touches bytes 3, 7, 11 and so on.
  for (std::size_t i = 3; i < bytes.size(); i += 4) bytes[i] = 255;
  return picture;
}

void ScreenshotManager::SendUriToAndroidLayer(const std::string& uriStr) {
  sdk::IShareService::Current().SharePicture(uriStr);
  Framework::LogManager::Log("调用sharePictureToTapTap成功!!! url: " + uriStr);
}

std::string ScreenshotManager::ScreenshotFileName(TimeCenter::DateTime time) {
  return "Screenshot_" + TimeCenter::FormatLocal(time, "%Y%m%d_%H%M%S") + ".png";
}

void ScreenshotManager::RequestFrame(std::function<void(const engine::Bitmap*)> done) {
  // The replacement set by SetFrameCapture takes precedence over the running App.
  if (m_FrameCapture) {
    m_FrameCapture(std::move(done));
    return;
  }
  if (engine::App* app = engine::App::Current()) {
    // A frame that changed nothing is still drawn when a capture waits for it.
    app->RequestCapture(std::move(done));
    return;
  }
  // With no source of frames the answer comes at once as null, so the routine's wait still ends
  // and the failure path runs.
  done(nullptr);
}

TimeCenter::DateTime ScreenshotManager::Now() { return m_Clock ? m_Clock() : TimeCenter::Instance().GetTime(); }

engine::Routine ScreenshotManager::CaptureRoutine() {
  // The read-back happens inside the render step, after this frame's drawing; the routine
  // picks the picture up in the next frame's routine step.
  struct State {
    bool captured = false;
    std::optional<engine::Bitmap> picture;
    bool answered = false;
    bool saved = false;
    std::string path;
  };
  // Shared with both callbacks, so the state stays alive for as long as either of them is held.
  auto state = std::make_shared<State>();
  RequestFrame([state](const engine::Bitmap* frame) {
    state->picture = CaptureScreenshot(frame);
    // Set after the picture, and also when the capture failed; otherwise a null frame would leave
    // the routine waiting forever.
    state->captured = true;
  });
  // Named awaiters: g++ 12 destroys a temporary awaiter holding a std::function twice.
  const engine::WaitUntil untilCaptured{[state] { return state->captured; }};
  co_await untilCaptured;
  if (!state->picture) {
    SendUriToAndroidLayer("");
    co_return;
  }
  sdk::IGalleryService::Current().SaveImageToGallery(*state->picture, kAlbum, ScreenshotFileName(Now()),
                                                     [state](bool success, const std::string& path) {
                                                       state->saved = success;
                                                       state->path = path;
                                                       // Set last, so that the result and the path are in
                                                       // place once the wait ends. The flag works whether
                                                       // the gallery answers during the call or frames
                                                       // later.
                                                       state->answered = true;
                                                     });
  const engine::WaitUntil untilAnswered{[state] { return state->answered; }};
  co_await untilAnswered;
  // The pixels are kept until the gallery has answered, then freed so that they do not sit in
  // memory through the delay.
  state->picture.reset();
  // A reported success without a path counts as a failure, since there would be nothing to share.
  if (!state->saved || state->path.empty()) {
    Framework::LogManager::LogError("保存截图到Gallery失败: " + state->path);
    SendUriToAndroidLayer("");
    co_return;
  }
  Framework::LogManager::Log("保存截图到Gallery成功: " + state->path);
  const engine::WaitSeconds delay{kShareDelaySeconds};
  co_await delay;
  SendUriToAndroidLayer(state->path);
}

}  // namespace meowt
