#pragma once

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/http/HttpTransfer.h"
#include "engine/render/Sprite.h"
#include "framework/core/MonoSingleton.h"
#include "framework/core/TypeName.h"
#include "framework/json/JsonCodec.h"
#include "framework/json/JsonReadContext.h"
#include "framework/log/LogManager.h"
#include "platform/web/WebText.h"

namespace meowt {

// Downloads over HTTPS only: a JSON document read into a record, or a picture made into a
// sprite. Each download is a routine of this component, returned so that the caller can stop
// it (stopping aborts the transfer); its outcome reaches exactly one of the two actions on
// the main thread, the failure action with no value. Anything but an https:// address fails
// at once without touching the network. A process-wide scene singleton; main thread.
class WebRequestManager : public Framework::MonoSingleton<WebRequestManager> {
public:
  // Seconds each download may take (from AppConfig at creation; 8 by default).
  int timeout = 8;

  // Reads the download time-out from AppConfig.
  void OnInit() override;

  // Downloads `httpsUrl` and reads it as a T with the project's JSON reader (JsonCodec: a
  // MEOWT_RECORD record or any value JsonUtil reads; missing members keep their defaults).
  template <class T>
  engine::RoutineHandle DownloadJson(std::string httpsUrl, std::function<void(T)> successCallback, std::function<void()> failedCallback) {
    if (!successCallback) Framework::LogManager::LogWarning("成功回调未赋值！");
    if (!failedCallback) Framework::LogManager::LogWarning("失败回调未赋值！");
    return StartRoutine(JsonRoutine<T>(std::move(httpsUrl), std::move(successCallback), std::move(failedCallback)));
  }

  // Downloads the picture at `httpsUrl` and hands it over as a sprite.
  engine::RoutineHandle DownloadIcon(std::string httpsUrl, std::function<void(std::shared_ptr<engine::Sprite>)> successCallback,
                                     std::function<void()> failedCallback);

  // A sprite over the whole of `texture` with its pivot at the centre and 100 pixels per
  // unit; nothing for no texture or an empty one. The one conversion from a downloaded
  // picture to what UI images draw.
  static std::shared_ptr<engine::Sprite> CreateSpriteFromTexture2D(std::shared_ptr<const engine::PixelImage> texture);

  // Whether `url` may be downloaded: not empty and starting with "https://" (exact case).
  static bool IsHttpsUrl(const std::string& url);

private:
  // Starts a GET with the download time-out.
  std::shared_ptr<engine::HttpTransfer> SendGet(const std::string& url, bool image) const;

  // Aborts an unfinished transfer when the routine's frame is destroyed (the caller stopped
  // the download or this component went away).
  struct TransferGuard {
    std::shared_ptr<engine::HttpTransfer> transfer;
    ~TransferGuard() {
      if (transfer && !transfer->IsDone()) transfer->Abort();
    }
  };

  // The type's own name without namespaces, as logs show it ("ReserveConfig").
  template <class T>
  static std::string ShortTypeName() {
    std::string name = Framework::TypeName<T>();
    const std::size_t open = name.find('<');
    const std::size_t dot = name.rfind('.', open == std::string::npos ? std::string::npos : open);
    return dot == std::string::npos ? name : name.substr(dot + 1);
  }

  template <class T>
  engine::Routine JsonRoutine(std::string httpsUrl, std::function<void(T)> successCallback, std::function<void()> failedCallback) {
    auto fail = [&failedCallback] {
      if (failedCallback) failedCallback();
    };
    if (!IsHttpsUrl(httpsUrl)) {
      Framework::LogManager::LogError("无效的JSON HTTPS链接！请确保链接以https://开头且不为空");
      fail();
      co_return;
    }
    TransferGuard guard{SendGet(httpsUrl, false)};
    const std::shared_ptr<engine::HttpTransfer> transfer = guard.transfer;
    // A named awaiter: g++ 12 destroys a temporary one with captures twice.
    const engine::WaitUntil finished{[transfer] { return transfer->IsDone(); }};
    co_await finished;
    const engine::HttpResponse response = transfer->GetResponse();
    guard.transfer.reset();
    if (!response.IsSuccess()) {
      Framework::LogManager::LogError(fmt::format("JSON下载失败！错误：{0}，响应码：{1}", response.error, response.status));
      fail();
      co_return;
    }
    const std::string text = Framework::DecodeBodyText(response.body);
    Framework::LogManager::Log("JSON下载成功，内容：" + Framework::BodyForLog(text));
    std::optional<T> record;
    std::string readError;
    try {
      // Parsed here so that text that is not JSON gets the download's own error line; read
      // with the codec that JsonUtil uses for every saved record.
      const nlohmann::json document = nlohmann::json::parse(text);
      if (!(std::is_class_v<T> && document.is_null())) {
        T value{};
        Framework::JsonReadContext context(ShortTypeName<T>());
        const bool read = Framework::JsonCodec<T>::Read(document, value, context);
        for (const std::string& error : context.Errors()) engine::Log::Error("JSON反序列化：" + error + " (the member keeps its default)");
        if (read) record = std::move(value);
      }
    } catch (const std::exception& e) {
      readError = e.what();
      if (readError.empty()) readError = "unknown error";
    }
    if (!readError.empty()) {
      engine::Log::Error("JSON反序列化失败：" + readError);
      fail();
      co_return;
    }
    if (!record) {
      Framework::LogManager::LogError("JSON反序列化失败：" + ShortTypeName<T>() + " 实例为null");
      fail();
      co_return;
    }
    Framework::LogManager::Log(ShortTypeName<T>() + " 反序列化成功！");
    if (successCallback) successCallback(std::move(*record));
  }

  engine::Routine IconRoutine(std::string httpsUrl, std::function<void(std::shared_ptr<engine::Sprite>)> successCallback,
                              std::function<void()> failedCallback);
};

}  // namespace meowt
