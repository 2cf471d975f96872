#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/core/MonoSingleton.h"
#include "platform/cloud/GameArchiveData.h"
#include "platform/cloud/TapCloudSaveCallback.h"
#include "sdk/tap/ITapCloudSave.h"

namespace meowt {

// The cloud archive: decides at start-up whether the device's data or the cloud copy wins,
// uploads the local records (GameArchiveData) whenever they changed and the game reaches a
// safe moment (scene change, pause, quit, the kill notice, the "UploadCloudArchive" event),
// and logs the platform's result codes. A process-wide scene singleton (it needs frames for
// its routines and the app's pause and quit notices); the archived records' setters reach it
// to mark the archive dirty. Upload and download are routines that look at their platform
// task once per frame. Main thread only.
class TapCloudSaveManager : public Framework::MonoSingleton<TapCloudSaveManager> {
public:
  using Action = std::function<void()>;
  using FailAction = std::function<void(const std::string&)>;

  // The archive's name on the platform and its file name in the data folder.
  static constexpr const char* ARCHIVE_NAME = "game_main_save_data";
  // The archive's summary on the platform.
  static constexpr const char* ARCHIVE_SUMMARY = "游戏主存档";
  // The failure text of an upload asked for while one runs.
  static constexpr const char* kUploadBusyText = "上传中/上传频率超限，Tap限制1分钟内仅可上传1次，请稍后再试";
  // Seconds the desktop kill notice waits for its upload before the process exits.
  static constexpr double kKillUploadBoundSeconds = 2.0;
  // The platform's least interval between two uploads of one account, with a margin.
  static constexpr double kUploadIntervalSeconds = 61.0;
  // The longest wait between two retries of a failed sync.
  static constexpr double kMaxRetrySeconds = 60.0;

  // How the last decision between the device's data and the cloud copy ended.
  enum class Decision {
    // Not made yet in this run.
    None,
    // The cloud still holds what this device last uploaded or downloaded.
    Kept,
    // The cloud copy replaced the device's data (which held nothing unsynced).
    Downloaded,
    // Both had changed: the device holds the merge of both.
    Merged,
    // The account has no cloud archive.
    CloudEmpty,
    // The listing failed or was refused: nothing is known of the cloud copy.
    ListFailed,
    // The cloud copy could not be fetched.
    FetchFailed,
    // The cloud copy was refused by the checks (damaged, or written by a newer build).
    Refused,
  };

  // Start-up, after the SDK started: keeps the SDK's cloud-save module (not owned; it must
  // outlive the manager) and the source of the logged-in account's open id, sets the archive
  // file's path, registers the result listener and listens to "UploadCloudArchive". Nothing
  // uploads or downloads before AutoSyncArchive.
  void Init(sdk::ITapCloudSave& cloudSave, std::function<std::string()> openId);
  // Unregisters and drops the result listener and stops listening to the event.
  void Recycle();
  // Recycles when the manager's object is destroyed.
  void Dispose() override;

  // The start-up decision, once after compliance success: keep the local data or take the
  // cloud copy, then upload when the local data is dirty or the cloud has none. Exactly one
  // of the two actions runs when it ends.
  void AutoSyncArchive(Action onComplete, FailAction onFail);
  // The scene-change trigger: uploads if dirty and allowed.
  void ManualSyncArchive();
  // The system's notice that the process is about to be killed (Android side; SIGTERM and
  // SIGINT on the desktop through CheckKillSignal): uploads if dirty and allowed.
  void OnAndroidKillProcess();
  // The "UploadCloudArchive" event: uploads without looking at the dirty flag.
  void RefreshCloudArchive();

  // Once per frame from the app's loop: when SIGTERM or SIGINT has arrived since the last
  // call (see engine::KillSignal), sends the kill notice and returns true; the app then ends
  // its loop and calls FinishUploadBeforeExit.
  bool CheckKillSignal();
  // Runs `stepFrame` (one whole frame of the app) until no upload runs or `boundSeconds` of
  // real time have passed; the app calls it after its last frame, before it exits.
  void FinishUploadBeforeExit(double boundSeconds, const std::function<void()>& stepFrame);

  // Starts UploadArchiveLogic unless an upload runs (then `onFail` with kUploadBusyText).
  void UploadArchiveCoroutine(Action onSuccess, FailAction onFail);
  // Starts DownloadArchiveLogic.
  void DownloadArchiveCoroutine(Action onSuccess, FailAction onFail);

  // Deletes the cloud archive `archiveUuid` (nothing in the game calls it; the answer is dropped).
  void DeleteArchiveById(const std::string& archiveUuid);
  // Fetches the archive's cover (nothing in the game calls it; the answer is dropped).
  void GetArchiveCoverById(const std::string& archiveUuid, const std::string& archiveFileId);

  // Sets the dirty flag (every write of an archived record calls this after storing it).
  void MarkArchiveDataDirty();
  // Clears the dirty flag (after a successful upload or download).
  void ResetArchiveDataDirty();

  // Whether an upload runs now.
  bool IsUploading() const { return isUploading; }
  // Whether uploads are open: the last decision found the device's data descending from the
  // cloud copy (or the cloud empty). Closed until a decision succeeds in this run.
  bool IsUploadOpen() const { return m_UploadOpen; }
  // How the last decision ended.
  Decision LastDecision() const { return m_LastDecision; }
  // Whether a retry of the sync is waiting for its time.
  bool IsRetryPending() const { return m_RetryAt.has_value(); }
  // Whether the start-up download step has ended (downloaded, kept local, or failed).
  bool IsDownloadDone() const { return m_IsDownload; }
  // The full path of the archive file.
  const std::string& ArchiveFilePath() const { return m_ArchiveFilePath; }
  // The uuid of the cloud archive last listed, downloaded, updated or created.
  const std::string& ArchiveUuid() const { return m_ArchiveUuid; }

protected:
  // Starts a waiting retry once its time has come.
  void Update() override;
  void OnApplicationPause(bool pauseStatus) override;
  void OnApplicationQuit() override;

private:
  // A wrapper's answer: the SDK's value, or nothing when the platform refused (its own error
  // kind is swallowed, logged); any other fault fails the wrapper's task.
  template <class T>
  using Answer = sdk::TapTask<std::optional<T>>;

  Answer<std::vector<sdk::TapArchive>> GetArchiveList();
  Answer<std::string> GetArchiveById(const std::string& archiveUuid, const std::string& archiveFileId);
  Answer<sdk::TapArchive> CrateArchive(const sdk::TapArchiveMetadata& metadata, const std::string& archiveFilePath,
                                       const std::string& archiveCoverPath);
  Answer<sdk::TapArchive> UpdateArchive(const std::string& archiveUuid, const sdk::TapArchiveMetadata& metadata,
                                        const std::string& archiveFilePath, const std::string& archiveCoverPath);

  engine::Routine UploadArchiveLogic(Action onSuccess, FailAction onFail);
  engine::Routine DownloadArchiveLogic(Action onSuccess, FailAction onFail);
  // The metadata sent with every upload.
  sdk::TapArchiveMetadata BuildMetadata() const;
  // The logged-in account's open id (empty when unknown).
  std::string CurrentOpenId() const;
  // Whether a background upload may start now.
  bool IsAllowed() const { return m_IsDownload && isSyncOnQuit && !IsBusy(); }
  // Uploads when uploads are open; otherwise makes the decision again first (which uploads
  // what needs uploading when it succeeds).
  void SyncNow(Action onSuccess, FailAction onFail);
  // The decision again after a failed one, then an upload when the data is dirty.
  void Resync(Action onSuccess, FailAction onFail);
  // Retries the sync at real time `at` (the earlier of two requests wins).
  void ScheduleRetry(double at);
  // Retries after a failure: waits that grow with each failure in a row, up to kMaxRetrySeconds.
  void ScheduleRetryAfterFailure();
  // Real seconds since start-up.
  static double Now();

  // The decision on downloaded bytes: the cloud copy replaces the local records, or (with
  // `mergeWith`, this account's own data, and `oursBase`, the payload it last agreed on) is
  // merged with them; then the device is bound to the copy.
  bool ApplyCloudCopy(const GameArchiveData& cloud, const std::string& bytes, const sdk::TapArchive& archive,
                      const GameArchiveData* mergeWith, const std::string& oursBase, bool localLeads, bool fromPending, std::string& error);
  // Whether an upload or a decision runs now.
  bool IsBusy() const { return isUploading || m_Deciding; }
  // Whether a background upload may start now; when it may not only because an upload or a
  // decision runs, the trigger is remembered for when it ends.
  bool AllowedOrRemembered();
  // A trigger remembered while an upload or decision ran: retried (at the next upload slot)
  // when the data is still dirty.
  void LookAgainIfWanted();

  sdk::ITapCloudSave* m_CloudSave = nullptr;
  std::function<std::string()> m_OpenId;
  std::unique_ptr<TapCloudSaveCallback> m_CloudSaveCallback;
  std::string m_ArchiveFilePath;
  std::string m_ArchiveUuid;
  bool isUploading = false;
  bool isSyncOnQuit = true;
  bool m_IsDownload = false;
  bool m_ListeningEvent = false;
  bool m_UploadOpen = false;
  bool m_Deciding = false;
  // A trigger came while an upload or decision ran: look again when it ends.
  bool m_SyncWanted = false;
  Decision m_LastDecision = Decision::None;
  std::optional<double> m_RetryAt;
  int m_FailuresInRow = 0;
  // When the platform last took an upload slot (a stored upload, or one refused at the limit).
  double m_LastSlotAt = -1e18;
};

}  // namespace meowt
