/*
 * Runs picture downloads as routines: the address is checked, a GET goes through the shared HTTP
 * client, and the decoded pixels are copied, premultiplied and wrapped as a sprite. A step that
 * fails logs its reason and ends in the failure action. The JSON template in the header uses the
 * same address check and SendGet. The time-out is read in OnInit, so a later change to the field
 * reaches only downloads sent after it.
 */
#include "platform/web/WebRequestManager.h"

#include <algorithm>

#include "engine/http/PixelImage.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

#include "engine/http/HttpClient.h"
#include "platform/config/AppConfig.h"

namespace meowt {

void WebRequestManager::OnInit() { timeout = AppConfig::Get().downloadTimeOutSeconds; }

// Searching backwards from position 0 can match only at the start, so this is a prefix test.
bool WebRequestManager::IsHttpsUrl(const std::string& url) { return !url.empty() && url.rfind("https://", 0) == 0; }

std::shared_ptr<engine::HttpTransfer> WebRequestManager::SendGet(const std::string& url, bool image) const {
  engine::HttpRequest request = engine::HttpRequest::Get(url);
  // Seconds become milliseconds: the default 8 gives 8000.
  request.timeoutMs = static_cast<long>(timeout) * 1000;
  request.decodeImage = image;
  return engine::HttpClient::Shared().Send(std::move(request));
}

engine::RoutineHandle WebRequestManager::DownloadIcon(std::string httpsUrl,
                                                      std::function<void(std::shared_ptr<engine::Sprite>)> successCallback,
                                                      std::function<void()> failedCallback) {
  if (!successCallback) Framework::LogManager::LogWarning("Icon下载成功回调未赋值！");
  if (!failedCallback) Framework::LogManager::LogWarning("Icon下载失败回调未赋值！");
  return StartRoutine(IconRoutine(std::move(httpsUrl), std::move(successCallback), std::move(failedCallback)));
}

engine::Routine WebRequestManager::IconRoutine(std::string httpsUrl, std::function<void(std::shared_ptr<engine::Sprite>)> successCallback,
                                               std::function<void()> failedCallback) {
  // The reference stays valid across the wait because the parameter lives in the routine's frame.
  auto fail = [&failedCallback] {
    if (failedCallback) failedCallback();
  };
  if (!IsHttpsUrl(httpsUrl)) {
    Framework::LogManager::LogError("无效的Icon HTTPS链接！请确保链接以https://开头且不为空");
    fail();
    co_return;
  }
  TransferGuard guard{SendGet(httpsUrl, true)};
  const std::shared_ptr<engine::HttpTransfer> transfer = guard.transfer;
  // A named awaiter: g++ 12 destroys a temporary one with captures twice.
  const engine::WaitUntil finished{[transfer] { return transfer->IsDone(); }};
  co_await finished;
  const engine::HttpResponse response = transfer->GetResponse();
  guard.transfer.reset();
  if (!response.IsSuccess()) {
    Framework::LogManager::LogError(fmt::format("Icon下载失败！错误：{0}，响应码：{1}", response.error, response.status));
    fail();
    co_return;
  }
  Framework::LogManager::Log("Icon下载成功，开始转换为Sprite！");
  // A successful answer may still carry no decoded picture, so this is a failure of its own.
  if (!response.image) {
    Framework::LogManager::LogError("Icon下载成功，但没有得到纹理！");
    fail();
    co_return;
  }
  std::shared_ptr<engine::Sprite> sprite;
  std::string convertError;
  try {
    sprite = CreateSpriteFromTexture2D(response.image);
  } catch (const std::exception& e) {
    convertError = e.what();
    // An empty text means "nothing was thrown" below, so a blank message needs a placeholder;
    // otherwise the exception would be logged as a null sprite.
    if (convertError.empty()) convertError = "unknown error";
  }
  if (!convertError.empty()) {
    Framework::LogManager::LogError("Icon处理失败：" + convertError);
    fail();
    co_return;
  }
  if (!sprite) {
    Framework::LogManager::LogError("Icon转换为Sprite失败：Sprite创建失败");
    fail();
    co_return;
  }
  if (successCallback) successCallback(std::move(sprite));
}

std::shared_ptr<engine::Sprite> WebRequestManager::CreateSpriteFromTexture2D(std::shared_ptr<const engine::PixelImage> texture) {
  if (!texture || texture->width <= 0 || texture->height <= 0) return nullptr;
  // The whole picture, premultiplied like every texture loaded from a file.
  engine::Bitmap pixels(texture->width, texture->height);
  // A buffer shorter than the bitmap would make the copy read past its end; surplus bytes are
  // ignored.
  if (texture->rgba.size() < pixels.Bytes().size()) return nullptr;
  // The source is const and may be shared, so premultiplying works on this copy.
  std::copy_n(texture->rgba.begin(), pixels.Bytes().size(), pixels.Bytes().begin());
  pixels.Premultiply();
  return engine::Sprite::Create(engine::Texture::Create(std::move(pixels), engine::AlphaMode::Premultiplied, "download"));
}

}  // namespace meowt
