#include "platform/cloud/TapCloudSaveManager.h"

#include <algorithm>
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
        // Only an account without a cloud archive uploads here: after a failed listing or a
        // refused copy nothing is known of the cloud, and uploading could replace newer data.
        if (m_LastDecision == Decision::CloudEmpty)
          UploadArchiveCoroutine(onComplete, onFail);
        else
          Call(onFail, err);
      });
}

void TapCloudSaveManager::SyncNow(Action onSuccess, FailAction onFail) {
  if (m_UploadOpen)
    UploadArchiveCoroutine(std::move(onSuccess), std::move(onFail));
  else
    Resync(std::move(onSuccess), std::move(onFail));
}

void TapCloudSaveManager::Resync(Action onSuccess, FailAction onFail) {
  LogManager::Log("[Tap云存档] 重新比对云端存档");
  DownloadArchiveCoroutine(
      [this, onSuccess, onFail] {
        if (TapCloudSaveModule::IsArchiveDataDirty())
          UploadArchiveCoroutine(onSuccess, onFail);
        else
          Call(onSuccess);
      },
      [this, onSuccess, onFail](const std::string& err) {
        if (m_LastDecision == Decision::CloudEmpty)
          UploadArchiveCoroutine(onSuccess, onFail);
        else
          Call(onFail, err);
      });
}

double TapCloudSaveManager::Now() { return engine::Time::RealtimeSinceStartup(); }

void TapCloudSaveManager::ScheduleRetry(double at) {
  if (!m_RetryAt || at < *m_RetryAt) m_RetryAt = at;
}

void TapCloudSaveManager::ScheduleRetryAfterFailure() {
  ++m_FailuresInRow;
  const double wait = std::min(kMaxRetrySeconds, 5.0 * static_cast<double>(1 << std::min(m_FailuresInRow - 1, 4)));
  ScheduleRetry(Now() + wait);
}

bool TapCloudSaveManager::AllowedOrRemembered() {
  if (IsAllowed()) return true;
  // Looked at again when the running upload or decision ends.
  if (m_IsDownload) m_SyncWanted = true;
  return false;
}

void TapCloudSaveManager::LookAgainIfWanted() {
  if (!m_SyncWanted) return;
  m_SyncWanted = false;
  if (TapCloudSaveModule::IsArchiveDataDirty()) ScheduleRetry(std::max(Now(), m_LastSlotAt + kUploadIntervalSeconds));
}

void TapCloudSaveManager::Update() {
  if (!m_RetryAt || Now() < *m_RetryAt) return;
  if (!m_IsDownload || IsBusy() || m_CloudSave == nullptr) return;
  m_RetryAt.reset();
  if (!m_UploadOpen) {
    // The start-up decision failed: only data with unsynced changes needs it made again now.
    if (TapCloudSaveModule::IsArchiveDataDirty()) {
      Resync([] { LogManager::Log("[Tap云存档] 重试同步成功 ✔️"); },
             [](const std::string& text) { LogManager::LogWarning("[Tap云存档] 重试同步失败 ❗：" + text); });
    }
    return;
  }
  if (!TapCloudSaveModule::IsArchiveDataDirty()) return;
  LogManager::Log("[Tap云存档] 重试上传最新存档");
  UploadArchiveCoroutine([] { LogManager::Log("[Tap云存档] 重试上传成功 ✔️"); },
                         [](const std::string& text) { LogManager::LogWarning("[Tap云存档] 重试上传失败 ❗：" + text); });
}

void TapCloudSaveManager::ManualSyncArchive() {
  LogManager::Log("[Tap云存档] 手动同步存档");
  if (!TapCloudSaveModule::IsArchiveDataDirty()) {
    LogManager::Log("[Tap云存档] 手动同步存档 数据无修改，跳过后台同步");
    return;
  }
  if (!AllowedOrRemembered()) return;
  if (m_UploadOpen && Now() < m_LastSlotAt + kUploadIntervalSeconds) {
    // The platform takes one upload a minute: wait for the slot and send the newest data then.
    LogManager::Log("[Tap云存档] 1分钟内已上传过，稍后上传最新存档");
    ScheduleRetry(m_LastSlotAt + kUploadIntervalSeconds);
    return;
  }
  LogManager::Log("[Tap云存档] 开始手动同步云存档！");
  SyncNow([] { LogManager::Log("手动同步存档成功 ✔️"); },
          [](const std::string& text) { LogManager::LogWarning("手动同步存档失败 ❗：" + text); });
}

void TapCloudSaveManager::OnApplicationPause(bool pauseStatus) {
  LogManager::Log(std::string("[Tap云存档] OnApplicationPause: ") + (pauseStatus ? "True" : "False"));
  if (!pauseStatus) return;
  if (!TapCloudSaveModule::IsArchiveDataDirty()) {
    LogManager::Log(kNotModified);
    return;
  }
  if (!AllowedOrRemembered()) return;
  LogManager::Log("[Tap云存档] 检测到游戏切后台/杀进程 → 强制同步云端存档！");
  SyncNow([] { LogManager::Log("杀进程同步存档成功 ✔️"); },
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
  SyncNow(nullptr, nullptr);
}

void TapCloudSaveManager::OnAndroidKillProcess() {
  LogManager::Log("[Tap云存档] OnAndroidKillProcess");
  LogManager::Log("[Tap云存档-安卓兜底] 检测到安卓系统杀进程 → 执行终极兜底同步存档！");
  if (!TapCloudSaveModule::IsArchiveDataDirty()) {
    LogManager::Log(kNotModified);
    return;
  }
  if (!IsAllowed()) return;
  SyncNow([] { LogManager::Log("[Tap云存档-安卓兜底] 杀进程兜底同步成功 ✔️"); },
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
  if (!IsBusy() || !stepFrame) return;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(boundSeconds);
  while (IsBusy() && std::chrono::steady_clock::now() < deadline) stepFrame();
  if (IsBusy()) LogManager::LogWarning("[Tap云存档] 退出前上传未完成，脏标记保留，下次启动再上传");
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
  // Every way out clears the guard before its callback, so a callback may start the next
  // upload; a trigger that came meanwhile is looked at again once the upload has ended.
  const auto finish = [this] {
    isUploading = false;
    LookAgainIfWanted();
  };
  const auto fail = [&onFail, &finish](const std::string& text) {
    finish();
    Call(onFail, text);
  };

  GameArchiveData::RefreshLocalDataToCache();
  const std::string bytes = GameArchiveData::Instance().SerializeToJson();
  if (bytes.empty()) {
    fail("本地存档数据为空，无需上传");
    co_return;
  }
  if (!Framework::JsonUtil::WriteJsonStrToFile(m_ArchiveFilePath, bytes)) {
    ScheduleRetryAfterFailure();
    fail("本地存档文件写入失败：" + m_ArchiveFilePath);
    co_return;
  }

  const Answer<std::vector<sdk::TapArchive>> list = GetArchiveList();
  co_await Completed(list);
  if (list.IsFaulted()) {
    const std::string message = FaultText(list);
    ScheduleRetryAfterFailure();
    fail("查询云端存档列表失败：" + (message.empty() ? std::string("查询存档列表失败") : message));
    co_return;
  }
  const std::optional<std::vector<sdk::TapArchive>> archives = ValueOf(list);
  if (!archives) {
    ScheduleRetryAfterFailure();
    fail("查询云端存档列表失败");
    co_return;
  }

  // Only data known to descend from the cloud copy may replace it: the copy this device last
  // uploaded or downloaded for this account, or no copy at all.
  const std::string openId = CurrentOpenId();
  if (!archives->empty()) {
    const bool descends = m_UploadOpen && !openId.empty() && TapCloudSaveModule::ArchiveLocalUserOpenId() == openId &&
                          !archives->front().fileId.empty() && archives->front().fileId == TapCloudSaveModule::ArchiveLocalFileId();
    if (!descends) {
      m_UploadOpen = false;
      LogManager::Log("[Tap云存档] 云端存档已被其他设备更新，先与云端合并再上传");
      ScheduleRetry(Now());
      fail("云端存档已更新，需先同步后再上传");
      co_return;
    }
  }

  const sdk::TapArchiveMetadata metadata = BuildMetadata();
  const double uploadAt = Now();
  sdk::TapTask<sdk::TapArchive> raw;
  if (archives->empty()) {
    raw = m_CloudSave->CreateArchive(metadata, m_ArchiveFilePath, "");
  } else {
    m_ArchiveUuid = archives->front().uuid;
    raw = m_CloudSave->UpdateArchive(m_ArchiveUuid, metadata, m_ArchiveFilePath, "");
  }
  const Answer<sdk::TapArchive> stored = Wrap(raw, archives->empty() ? "创建存档" : "更新存档");
  co_await Completed(stored);
  if (stored.IsFaulted()) {
    ScheduleRetryAfterFailure();
    fail("云存档上传失败：" + FaultText(stored));
    co_return;
  }
  const std::optional<sdk::TapArchive> archive = ValueOf(stored);
  if (!archive) {
    // Refused by the platform: at the one-a-minute limit, retried once the next slot opens.
    const std::optional<sdk::TapError> refusal = raw.Error();
    if (refusal && refusal->code == sdk::TapCloudSaveCode::kUploadRateExceeded) {
      m_LastSlotAt = uploadAt;
      ScheduleRetry(uploadAt + kUploadIntervalSeconds);
    } else {
      ScheduleRetryAfterFailure();
    }
    fail("上传结果解析异常：平台未返回存档记录");
    co_return;
  }
  m_ArchiveUuid = archive->uuid;
  m_FailuresInRow = 0;
  m_LastSlotAt = uploadAt;
  LogManager::Log("[Tap云存档] 上传成功 ✔️ 存档UUID：" + archive->uuid);
  // The cloud copy is now this device's data: bind the device to the account and the file,
  // and remember the payload as the one both agree on.
  if (!openId.empty()) TapCloudSaveModule::BindArchive(openId, archive->fileId);
  TapCloudSaveModule::SetSyncedArchive(bytes);
  m_UploadOpen = true;
  // Records changed while the upload ran are still to go: the flag stays set for them.
  GameArchiveData::RefreshLocalDataToCache();
  if (GameArchiveData::Instance().SerializeToJson() == bytes) {
    ResetArchiveDataDirty();
  } else {
    LogManager::Log("[Tap云存档] 上传期间存档又有修改，稍后再次上传");
    ScheduleRetry(uploadAt + kUploadIntervalSeconds);
  }
  finish();
  Call(onSuccess);
}

bool TapCloudSaveManager::ApplyCloudCopy(const GameArchiveData& cloud, const std::string& bytes, const sdk::TapArchive& archive,
                                         const GameArchiveData* mergeWith, const std::string& oursBase, bool localLeads, bool fromPending,
                                         std::string& error) {
  const nlohmann::json cloudDoc = cloud.ToJson();
  if (mergeWith != nullptr) {
    nlohmann::json base = nlohmann::json::parse(oursBase, nullptr, false);
    if (base.is_discarded()) base = nullptr;
    std::vector<std::string> kept;
    const std::optional<GameArchiveData> merged = GameArchiveData::Merge(*mergeWith, cloud, base, localLeads, kept, error);
    if (!merged) return false;
    merged->WriteToLocal();
    if (!kept.empty()) {
      std::string names;
      for (const std::string& name : kept) names += (names.empty() ? "" : ", ") + name;
      LogManager::Log("[Tap云存档] 本地与云端存档合并，保留本地的：" + names + "；其余取云端");
    }
  } else {
    cloud.WriteToLocal();
  }
  if (!Framework::JsonUtil::WriteJsonStrToFile(m_ArchiveFilePath, bytes)) {
    // The file is only the upload's staging copy and is rewritten before every upload.
    LogManager::LogWarning("[Tap云存档] 存档文件写入失败: " + m_ArchiveFilePath);
  }
  TapCloudSaveModule::BindArchive(CurrentOpenId(), archive.fileId);
  TapCloudSaveModule::SetSyncedArchive(cloudDoc.dump());
  if (fromPending) TapCloudSaveModule::ClearPendingArchive(CurrentOpenId());
  // The device now holds the cloud copy, plus whatever of its own the merge kept: only that
  // is still to upload.
  GameArchiveData::RefreshLocalDataToCache();
  if (GameArchiveData::Instance().ToJson() == cloudDoc) {
    LogManager::Log("[Tap云存档] 下载成功 ✔️ 已同步本地所有数据");
    ResetArchiveDataDirty();
  } else {
    LogManager::Log("[Tap云存档] 下载成功 ✔️ 本地有云端没有的进度，需要上传");
    MarkArchiveDataDirty();
  }
  return true;
}

engine::Routine TapCloudSaveManager::DownloadArchiveLogic(Action onSuccess, FailAction onFail) {
  m_Deciding = true;
  const std::string openId = CurrentOpenId();
  // Data played before any sync belongs to the account that played it: a device with no
  // owner yet takes this account (with no cloud file known), so a later login of another
  // account keeps it apart.
  if (TapCloudSaveModule::ArchiveLocalUserOpenId().empty() && !openId.empty()) TapCloudSaveModule::BindArchive(openId, "");
  const std::string boundOpenId = TapCloudSaveModule::ArchiveLocalUserOpenId();
  const bool bound = !boundOpenId.empty() && boundOpenId == openId;
  // Whether the device has synced with this account's cloud copy before.
  const bool synced = bound && !TapCloudSaveModule::ArchiveLocalFileId().empty();
  const auto end = [this](Decision decision) {
    m_LastDecision = decision;
    m_Deciding = false;
    m_IsDownload = true;
    const bool open =
        decision == Decision::Kept || decision == Decision::Downloaded || decision == Decision::Merged || decision == Decision::CloudEmpty;
    m_UploadOpen = open;
    if (open) m_FailuresInRow = 0;
    // A transient failure is tried again while the game runs; a refused copy waits for the
    // next trigger (it would be refused again).
    else if (decision != Decision::Refused)
      ScheduleRetryAfterFailure();
    if (open) LookAgainIfWanted();
  };
  const auto succeed = [&onSuccess, &end](Decision decision) {
    end(decision);
    Call(onSuccess);
  };
  const auto fail = [&onFail, &end](Decision decision, const std::string& text) {
    end(decision);
    Call(onFail, text);
  };

  const Answer<std::vector<sdk::TapArchive>> list = GetArchiveList();
  co_await Completed(list);
  const std::optional<std::vector<sdk::TapArchive>> archives = ValueOf(list);
  if (!archives) {
    // Nothing is known of the cloud copy: the device keeps its data and uploads nothing
    // until a later listing succeeds.
    LogManager::LogWarning("[Tap云存档] 无法查询云端存档，本次不上传，稍后重试");
    const std::string message = FaultText(list);
    fail(Decision::ListFailed, message.empty() ? std::string(kNoCloudArchive) : std::string(kNoCloudArchive) + "：" + message);
    co_return;
  }

  // The device's data as it stands (the records may have changed while the list came).
  GameArchiveData::RefreshLocalDataToCache();
  const GameArchiveData local = GameArchiveData::Instance();
  const std::string syncedBase = TapCloudSaveModule::SyncedArchive();
  // Whether `data` holds changes the agreed payload lacks (a damaged agreed payload counts
  // as changed). The flag alone tells for data that never synced.
  const auto changedSinceSync = [&syncedBase](const GameArchiveData& data) {
    if (TapCloudSaveModule::IsArchiveDataDirty()) return true;
    if (syncedBase.empty()) return false;
    const nlohmann::json base = nlohmann::json::parse(syncedBase, nullptr, false);
    return base.is_discarded() || base != data.ToJson();
  };
  const bool localChanged = synced ? changedSinceSync(local) : TapCloudSaveModule::IsArchiveDataDirty();

  // Which data is this account's own on the device: the local records when they are its or
  // nobody's; a kept copy from an earlier login when another account's are loaded.
  const bool otherAccount = !boundOpenId.empty() && !bound;
  // Keeps another account's data aside, as it stands right before its records give way (the
  // player may have played on while the cloud copy came), to be merged at that account's next
  // login here: its unsynced changes, and what its cloud copy may lose meanwhile (an older
  // build's upload without a member). Merged against its agreed payload, an unchanged copy
  // gives way to anything newer.
  const auto keepOtherAccountsChanges = [&] {
    if (!otherAccount) return;
    GameArchiveData::RefreshLocalDataToCache();
    const GameArchiveData now = GameArchiveData::Instance();
    LogManager::Log(changedSinceSync(now) ? "[Tap云存档] 本机数据属于另一账号且有未上传的修改，已暂存，待该账号登录时合并"
                                          : "[Tap云存档] 本机数据属于另一账号，已暂存一份，待该账号登录时比对");
    TapCloudSaveModule::SetPendingArchive(boundOpenId, {now.SerializeToJson(), syncedBase});
  };
  std::optional<GameArchiveData> ours;
  std::string oursBase;
  bool oursChanged = false;
  bool fromPending = false;
  std::string pendingText;
  if (!otherAccount) {
    ours = local;
    oursBase = synced ? syncedBase : std::string();
    oursChanged = localChanged;
  } else if (const std::optional<TapCloudSaveModule::PendingArchive> pending = TapCloudSaveModule::GetPendingArchive(openId)) {
    ours = GameArchiveData::FromStoredText(pending->m_Data);
    pendingText = pending->m_Data;
    oursBase = pending->m_Base;
    oursChanged = true;
    fromPending = true;
  }

  if (archives->empty()) {
    // The account has no archive: the device's data becomes its own and goes up (another
    // account's unsynced changes were kept apart above).
    keepOtherAccountsChanges();
    if (otherAccount) TapCloudSaveModule::BindArchive(openId, "");
    if (fromPending) {
      // The account's own kept progress goes up rather than another account's records.
      std::string error;
      if (const std::optional<GameArchiveData> kept = GameArchiveData::FromDownloadedBytes(pendingText, error)) {
        kept->WriteToLocal();
        TapCloudSaveModule::ClearPendingArchive(openId);
      }
    }
    fail(Decision::CloudEmpty, kNoCloudArchive);
    co_return;
  }

  const sdk::TapArchive cloud = archives->front();
  m_ArchiveUuid = cloud.uuid;
  if (synced && !fromPending && cloud.fileId == TapCloudSaveModule::ArchiveLocalFileId()) {
    // The cloud still holds what this device last uploaded or downloaded.
    LogManager::Log(kSkipDownload);
    if (localChanged && !TapCloudSaveModule::IsArchiveDataDirty()) MarkArchiveDataDirty();
    succeed(Decision::Kept);
    co_return;
  }

  const Answer<std::string> fetch = GetArchiveById(cloud.uuid, cloud.fileId);
  co_await Completed(fetch);
  if (fetch.IsFaulted()) {
    fail(Decision::FetchFailed, "云存档下载失败：" + FaultText(fetch));
    co_return;
  }
  const std::optional<std::string> bytes = ValueOf(fetch);
  std::string error;
  std::optional<GameArchiveData> downloaded;
  if (!bytes || bytes->empty())
    error = "存档数据为空";
  else
    downloaded = GameArchiveData::FromDownloadedBytes(*bytes, error);
  if (!downloaded) {
    // Checked before anything is written: a refused copy leaves every local record as it
    // was, and nothing is uploaded over it in this run.
    LogManager::LogWarning("[Tap云存档] 云端存档未通过校验，本地数据保持不变，本次不上传：" + error);
    fail(!bytes ? Decision::FetchFailed : Decision::Refused, "存档反序列化失败：" + error);
    co_return;
  }

  // The records may have changed again while the copy came.
  if (!otherAccount) {
    GameArchiveData::RefreshLocalDataToCache();
    ours = GameArchiveData::Instance();
    if (TapCloudSaveModule::IsArchiveDataDirty()) oursChanged = true;
  }
  // Data of this account's own line merges with the cloud copy (a device that synced with it
  // merges even without changes, so nothing it ever uploaded can be lost to a race of two
  // uploads); a device that never synced and changed nothing, or another account's data,
  // gives way.
  const bool merge = ours.has_value() && (oursChanged || synced);
  const std::optional<std::int64_t> ourProgress = ours ? ours->Progress() : std::nullopt;
  const std::optional<std::int64_t> cloudProgress = downloaded->Progress();
  const bool localLeads = ourProgress && (!cloudProgress || *ourProgress > *cloudProgress || (*ourProgress == *cloudProgress && synced));
  keepOtherAccountsChanges();
  if (!ApplyCloudCopy(*downloaded, *bytes, cloud, merge ? &*ours : nullptr, oursBase, localLeads, fromPending, error)) {
    LogManager::LogWarning("[Tap云存档] 本地与云端存档无法合并，本地数据保持不变，本次不上传：" + error);
    fail(Decision::Refused, "存档反序列化失败：" + error);
    co_return;
  }
  succeed(merge ? Decision::Merged : Decision::Downloaded);
}

}  // namespace meowt
