#include "platform/cloud/TapCloudSaveManager.h"

#include <chrono>
#include <filesystem>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/KillSignal.h"
#include "framework/event/EventCenter.h"
#include "framework/json/JsonUtil.h"
#include "framework/log/LogManager.h"
#include "framework/util/TimeUtil.h"
#include "platform/MainEvent.h"
#include "platform/cloud/GameArchiveData.h"
#include "platform/cloud/TapCloudSaveModule.h"

namespace meowt {
namespace {

using Framework::LogManager;

constexpr const char* kNoCloudArchive = "云端暂无存档数据";
constexpr const char* kSkipDownload = "[Tap云存档] 本地已有存档数据 ✔️，跳过云端同步本地操作";
constexpr const char* kNotModified = "[Tap云存档] 数据无修改，跳过后台同步";

// Wraps an SDK task the way every cloud-save wrapper answers: the platform's own error is
// logged and swallowed (the answer is nothing), any other fault fails the answer with it.
// g++ 12 takes the moved-from inner optional of an empty answer for uninitialised memory
// (a false positive of -Wmaybe-uninitialized on nested optionals).
template <class T>
[[gnu::noinline]] void ResolveEmpty(const sdk::TapPromise<std::optional<T>>& promise) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
  promise.Resolve(std::optional<T>());
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
}

template <class T>
sdk::TapTask<std::optional<T>> Wrap(const sdk::TapTask<T>& task, const char* operation) {
  sdk::TapPromise<std::optional<T>> promise;
  task.Then([promise, operation](const sdk::TapTask<T>& done) {
    if (const std::optional<sdk::TapError> error = done.Error()) {
      if (error->kind == sdk::TapErrorKind::Platform) {
        LogManager::LogWarning(std::string("[Tap云存档] ") + operation + " 平台错误: " + error->ToString());
        ResolveEmpty(promise);
      } else {
        promise.Fail(*error);
      }
      return;
    }
    promise.Resolve(done.Result());
  });
  return promise.GetTask();
}

// Waits, re-checking once per frame, until `task` has completed.
template <class T>
engine::WaitUntil Completed(const sdk::TapTask<T>& task) {
  return engine::WaitUntil{[task] { return task.IsCompleted(); }};
}

// The message of a faulted answer ("[code] message" for a platform error).
template <class T>
std::string FaultText(const sdk::TapTask<T>& task) {
  const std::optional<sdk::TapError> error = task.Error();
  return error ? error->ToString() : std::string();
}

// The value of a completed answer (nothing when it failed or the platform refused). Kept out
// of line: g++ 12 misreads the nested optionals inside a coroutine frame as uninitialised.
template <class T>
[[gnu::noinline]] std::optional<T> ValueOf(const sdk::TapTask<std::optional<T>>& task) {
  std::optional<std::optional<T>> result = task.Result();
  if (!result || !*result) return std::nullopt;
  return std::move(**result);
}

void Call(const TapCloudSaveManager::Action& action) {
  if (action) action();
}

void Call(const TapCloudSaveManager::FailAction& action, const std::string& text) {
  if (action) action(text);
}

}  // namespace

void TapCloudSaveManager::Init(sdk::ITapCloudSave& cloudSave, std::function<std::string()> openId) {
  m_CloudSave = &cloudSave;
  m_OpenId = std::move(openId);
  m_ArchiveFilePath = (std::filesystem::path(engine::Application::PersistentDataPath()) / ARCHIVE_NAME).string();
  m_CloudSaveCallback = std::make_unique<TapCloudSaveCallback>();
  m_CloudSave->SetCloudSaveCallback([life = engine::Ref<TapCloudSaveManager>(this)](int resultCode) {
    if (TapCloudSaveManager* self = life.Get(); self != nullptr && self->m_CloudSaveCallback) {
      self->m_CloudSaveCallback->OnResult(resultCode);
    }
  });
  if (!m_ListeningEvent) {
    Framework::EventCenter::AddListener(MainEvent::UploadCloudArchive,
                                       Framework::Callback<>(this, &TapCloudSaveManager::RefreshCloudArchive));
    m_ListeningEvent = true;
  }
  if (!GameArchiveData::IsFullyRegistered()) {
    LogManager::LogWarning("[Tap云存档] 存档成员未全部注册，缺少的成员上传为 null");
  }
}

void TapCloudSaveManager::Recycle() {
  if (m_CloudSave != nullptr) m_CloudSave->SetCloudSaveCallback(nullptr);
  m_CloudSaveCallback.reset();
  if (m_ListeningEvent) {
    Framework::EventCenter::RemoveListener(MainEvent::UploadCloudArchive,
                                           Framework::Callback<>(this, &TapCloudSaveManager::RefreshCloudArchive));
    m_ListeningEvent = false;
  }
}

void TapCloudSaveManager::Dispose() { Recycle(); }

std::string TapCloudSaveManager::CurrentOpenId() const { return m_OpenId ? m_OpenId() : std::string(); }

void TapCloudSaveManager::MarkArchiveDataDirty() { TapCloudSaveModule::SetIsArchiveDataDirty(true); }
void TapCloudSaveManager::ResetArchiveDataDirty() { TapCloudSaveModule::SetIsArchiveDataDirty(false); }

void TapCloudSaveManager::AutoSyncArchive(Action onComplete, FailAction onFail) {
  DownloadArchiveCoroutine(
      [this, onComplete, onFail] {
        if (TapCloudSaveModule::IsArchiveDataDirty()) {
          LogManager::Log("Tap云存档 初始化有脏数据，需要上传!!!");
          UploadArchiveCoroutine(onComplete, onFail);
        } else {
          Call(onComplete);
        }
      },
      [this, onComplete, onFail](const std::string& err) {
        if (err.find(kNoCloudArchive) != std::string::npos) UploadArchiveCoroutine(onComplete, onFail);
        else Call(onFail, err);
      });
}

void TapCloudSaveManager::ManualSyncArchive() {
  LogManager::Log("[Tap云存档] 手动同步存档");
  if (!TapCloudSaveModule::IsArchiveDataDirty()) {
    LogManager::Log("[Tap云存档] 手动同步存档 数据无修改，跳过后台同步");
    return;
  }
  if (!IsAllowed()) return;
  LogManager::Log("[Tap云存档] 开始手动同步云存档！");
  UploadArchiveCoroutine([] { LogManager::Log("手动同步存档成功 ✔️"); },
                         [](const std::string& text) { LogManager::LogWarning("手动同步存档失败 ❗：" + text); });
}

void TapCloudSaveManager::OnApplicationPause(bool pauseStatus) {
  LogManager::Log(std::string("[Tap云存档] OnApplicationPause: ") + (pauseStatus ? "True" : "False"));
  if (!pauseStatus) return;
  if (!TapCloudSaveModule::IsArchiveDataDirty()) {
    LogManager::Log(kNotModified);
    return;
  }
  if (!IsAllowed()) return;
  LogManager::Log("[Tap云存档] 检测到游戏切后台/杀进程 → 强制同步云端存档！");
  UploadArchiveCoroutine([] { LogManager::Log("杀进程同步存档成功 ✔️"); },
                         [](const std::string& text) { LogManager::LogWarning("杀进程同步存档失败 ❗：" + text); });
}

void TapCloudSaveManager::OnApplicationQuit() {
  LogManager::Log("[Tap云存档] OnApplicationQuit");
  if (!TapCloudSaveModule::IsArchiveDataDirty()) {
    LogManager::Log(kNotModified);
    return;
  }
  if (!IsAllowed()) return;
  LogManager::Log("[Tap云存档] 检测到游戏主动退出 → 强制同步云端存档！");
  UploadArchiveCoroutine(nullptr, nullptr);
}

void TapCloudSaveManager::OnAndroidKillProcess() {
  LogManager::Log("[Tap云存档] OnAndroidKillProcess");
  LogManager::Log("[Tap云存档-安卓兜底] 检测到安卓系统杀进程 → 执行终极兜底同步存档！");
  if (!TapCloudSaveModule::IsArchiveDataDirty()) {
    LogManager::Log(kNotModified);
    return;
  }
  if (!IsAllowed()) return;
  UploadArchiveCoroutine([] { LogManager::Log("[Tap云存档-安卓兜底] 杀进程兜底同步成功 ✔️"); },
                         [](const std::string& text) { LogManager::LogWarning("[Tap云存档-安卓兜底] 杀进程兜底同步失败 ❗：" + text); });
}

void TapCloudSaveManager::RefreshCloudArchive() { UploadArchiveCoroutine(nullptr, nullptr); }

bool TapCloudSaveManager::CheckKillSignal() {
  const int signal = engine::KillSignal::Take();
  if (signal == 0) return false;
  LogManager::Log("[Tap云存档] 收到结束信号 " + std::to_string(signal) + "，退出前同步存档");
  OnAndroidKillProcess();
  return true;
}

void TapCloudSaveManager::FinishUploadBeforeExit(double boundSeconds, const std::function<void()>& stepFrame) {
  if (!isUploading || !stepFrame) return;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(boundSeconds);
  while (isUploading && std::chrono::steady_clock::now() < deadline) stepFrame();
  if (isUploading) LogManager::LogWarning("[Tap云存档] 退出前上传未完成，脏标记保留，下次启动再上传");
}

void TapCloudSaveManager::UploadArchiveCoroutine(Action onSuccess, FailAction onFail) {
  if (isUploading) {
    Call(onFail, kUploadBusyText);
    return;
  }
  if (m_CloudSave == nullptr) {
    Call(onFail, "本地存档文件写入失败：云存档尚未初始化");
    return;
  }
  StartRoutine(UploadArchiveLogic(std::move(onSuccess), std::move(onFail)));
}

void TapCloudSaveManager::DownloadArchiveCoroutine(Action onSuccess, FailAction onFail) {
  if (m_CloudSave == nullptr) {
    m_IsDownload = true;
    Call(onFail, "云存档下载失败：云存档尚未初始化");
    return;
  }
  StartRoutine(DownloadArchiveLogic(std::move(onSuccess), std::move(onFail)));
}

TapCloudSaveManager::Answer<std::vector<sdk::TapArchive>> TapCloudSaveManager::GetArchiveList() {
  return Wrap(m_CloudSave->GetArchiveList(), "查询存档列表");
}

TapCloudSaveManager::Answer<std::string> TapCloudSaveManager::GetArchiveById(const std::string& archiveUuid,
                                                                             const std::string& archiveFileId) {
  return Wrap(m_CloudSave->GetArchiveData(archiveUuid, archiveFileId), "下载存档");
}

TapCloudSaveManager::Answer<sdk::TapArchive> TapCloudSaveManager::CrateArchive(const sdk::TapArchiveMetadata& metadata,
                                                                               const std::string& archiveFilePath,
                                                                               const std::string& archiveCoverPath) {
  return Wrap(m_CloudSave->CreateArchive(metadata, archiveFilePath, archiveCoverPath), "创建存档");
}

TapCloudSaveManager::Answer<sdk::TapArchive> TapCloudSaveManager::UpdateArchive(const std::string& archiveUuid,
                                                                                const sdk::TapArchiveMetadata& metadata,
                                                                                const std::string& archiveFilePath,
                                                                                const std::string& archiveCoverPath) {
  return Wrap(m_CloudSave->UpdateArchive(archiveUuid, metadata, archiveFilePath, archiveCoverPath), "更新存档");
}

void TapCloudSaveManager::DeleteArchiveById(const std::string& archiveUuid) {
  if (m_CloudSave != nullptr) Wrap(m_CloudSave->DeleteArchive(archiveUuid), "删除存档");
}

void TapCloudSaveManager::GetArchiveCoverById(const std::string& archiveUuid, const std::string& archiveFileId) {
  if (m_CloudSave != nullptr) Wrap(m_CloudSave->GetArchiveCover(archiveUuid, archiveFileId), "下载存档封面");
}

sdk::TapArchiveMetadata TapCloudSaveManager::BuildMetadata() const {
  sdk::TapArchiveMetadata metadata;
  metadata.name = ARCHIVE_NAME;
  metadata.summary = ARCHIVE_SUMMARY;
  metadata.extra = "存档更新时间：" + Framework::TimeUtil::GetGameTime().Format("yyyy-MM-dd HH:mm");
  metadata.playtime = static_cast<std::int64_t>(engine::Time::RealtimeSinceStartup());
  return metadata;
}

engine::Routine TapCloudSaveManager::UploadArchiveLogic(Action onSuccess, FailAction onFail) {
  isUploading = true;
  // Every way out clears the guard before its callback, so a callback may start the next upload.
  const auto fail = [this, &onFail](const std::string& text) {
    isUploading = false;
    Call(onFail, text);
  };

  GameArchiveData::RefreshLocalDataToCache();
  const std::string bytes = GameArchiveData::Instance().SerializeToJson();
  if (bytes.empty()) {
    fail("本地存档数据为空，无需上传");
    co_return;
  }
  if (!Framework::JsonUtil::WriteJsonStrToFile(m_ArchiveFilePath, bytes)) {
    fail("本地存档文件写入失败：" + m_ArchiveFilePath);
    co_return;
  }

  const Answer<std::vector<sdk::TapArchive>> list = GetArchiveList();
  co_await Completed(list);
  if (list.IsFaulted()) {
    const std::string message = FaultText(list);
    fail("查询云端存档列表失败：" + (message.empty() ? std::string("查询存档列表失败") : message));
    co_return;
  }
  const std::optional<std::vector<sdk::TapArchive>> archives = ValueOf(list);
  if (!archives) {
    fail("查询云端存档列表失败");
    co_return;
  }

  const sdk::TapArchiveMetadata metadata = BuildMetadata();
  Answer<sdk::TapArchive> stored;
  if (archives->empty()) {
    stored = CrateArchive(metadata, m_ArchiveFilePath, "");
  } else {
    m_ArchiveUuid = archives->front().uuid;
    stored = UpdateArchive(m_ArchiveUuid, metadata, m_ArchiveFilePath, "");
  }
  co_await Completed(stored);
  if (stored.IsFaulted()) {
    fail("云存档上传失败：" + FaultText(stored));
    co_return;
  }
  const std::optional<sdk::TapArchive> archive = ValueOf(stored);
  if (!archive) {
    fail("上传结果解析异常：平台未返回存档记录");
    co_return;
  }
  m_ArchiveUuid = archive->uuid;
  LogManager::Log("[Tap云存档] 上传成功 ✔️ 存档UUID：" + archive->uuid);
  // The cloud copy is now this device's data: bind the device to the account and the file
  // before the flag is cleared, so a start never downloads over newer local progress.
  const std::string openId = CurrentOpenId();
  if (!openId.empty()) TapCloudSaveModule::BindArchive(openId, archive->fileId);
  ResetArchiveDataDirty();
  isUploading = false;
  Call(onSuccess);
}

engine::Routine TapCloudSaveManager::DownloadArchiveLogic(Action onSuccess, FailAction onFail) {
  const std::string openId = CurrentOpenId();
  const std::string boundOpenId = TapCloudSaveModule::ArchiveLocalUserOpenId();
  const bool bound = !boundOpenId.empty() && boundOpenId == openId;
  // Local data of this account (or of nobody yet) may be newer than the cloud copy; another
  // account's local data always gives way to this account's cloud copy.
  const bool localMayWin = boundOpenId.empty() || bound;
  const auto succeed = [this, &onSuccess] {
    Call(onSuccess);
    m_IsDownload = true;
  };
  const auto fail = [this, &onFail](const std::string& text) {
    Call(onFail, text);
    m_IsDownload = true;
  };

  const Answer<std::vector<sdk::TapArchive>> list = GetArchiveList();
  co_await Completed(list);
  const std::optional<std::vector<sdk::TapArchive>> archives =
      ValueOf(list);
  if (!archives && bound) {
    // Nothing to compare with: a bound device keeps its own data.
    LogManager::Log(kSkipDownload);
    succeed();
    co_return;
  }
  if (list.IsFaulted()) {
    const std::string message = FaultText(list);
    fail(std::string(kNoCloudArchive) + "：" + (message.empty() ? std::string(kNoCloudArchive) : message));
    co_return;
  }
  if (!archives || archives->empty()) {
    fail(kNoCloudArchive);
    co_return;
  }

  const sdk::TapArchive cloud = archives->front();
  m_ArchiveUuid = cloud.uuid;
  if (bound && !cloud.fileId.empty() && cloud.fileId == TapCloudSaveModule::ArchiveLocalFileId()) {
    // The cloud still holds what this device last uploaded or downloaded.
    LogManager::Log(kSkipDownload);
    succeed();
    co_return;
  }

  const Answer<std::string> fetch = GetArchiveById(cloud.uuid, cloud.fileId);
  co_await Completed(fetch);
  if (fetch.IsFaulted()) {
    fail("云存档下载失败：" + FaultText(fetch));
    co_return;
  }
  const std::optional<std::string> bytes = ValueOf(fetch);
  std::string error;
  std::optional<GameArchiveData> downloaded;
  if (!bytes || bytes->empty()) error = "存档数据为空";
  else downloaded = GameArchiveData::FromDownloadedBytes(*bytes, error);
  if (!downloaded) {
    // Checked before anything is written: a refused copy leaves every local record as it was.
    LogManager::LogWarning("[Tap云存档] 云端存档未通过校验，本地数据保持不变：" + error);
    fail("存档反序列化失败：" + error);
    co_return;
  }

  if (localMayWin) {
    GameArchiveData::RefreshLocalDataToCache();
    const std::optional<std::int64_t> local = GameArchiveData::Instance().Progress();
    const std::optional<std::int64_t> remote = downloaded->Progress();
    if (local && (!remote || *local > *remote)) {
      LogManager::Log("[Tap云存档] 本地进度(" + std::to_string(*local) + ")比云端(" + (remote ? std::to_string(*remote) : "无") +
                      ")新，保留本地存档并上传");
      MarkArchiveDataDirty();
      succeed();
      co_return;
    }
  }

  downloaded->WriteToLocal();
  if (!Framework::JsonUtil::WriteJsonStrToFile(m_ArchiveFilePath, *bytes)) {
    // The file is only the upload's staging copy and is rewritten before every upload.
    LogManager::LogWarning("[Tap云存档] 存档文件写入失败: " + m_ArchiveFilePath);
  }
  TapCloudSaveModule::BindArchive(openId, cloud.fileId);
  LogManager::Log("[Tap云存档] 下载成功 ✔️ 已同步本地所有数据");
  ResetArchiveDataDirty();
  succeed();
}

}  // namespace meowt
