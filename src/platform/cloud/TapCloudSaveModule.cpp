/*
 * Keeps the cloud archive's device-local state in the preferences store, in two ways. The account
 * and file binding goes through one cached record, while the dirty flag, the agreed payload and
 * the kept payloads of other accounts are read from the store on each call. The kept payloads
 * share a single JSON text, so changing one account's entry means reading the whole object,
 * editing it and writing it back.
 */
#include "platform/cloud/TapCloudSaveModule.h"

#include <nlohmann/json.hpp>

#include "framework/data/PlayerPrefsUtil.h"
#include "framework/data/SavedRecord.h"
#include "framework/log/LogManager.h"
#include "platform/cloud/GameDefine.h"

namespace meowt {
namespace {

// The function-local static is built on the first call, so it needs no start-up order between
// source files, and all callers share one cache.
Framework::SavedRecord<ArchiveLocalFile>& Record() {
  static Framework::SavedRecord<ArchiveLocalFile> record(GameDefine::ArchiveLocalFile, &TapCloudSaveModule::GetDefaultArchiveLocalFile);
  return record;
}

}  // namespace

bool TapCloudSaveModule::IsArchiveDataDirty() { return Framework::PlayerPrefsUtil::GetBool(GameDefine::ArchiveDataDirtyKey, false); }

void TapCloudSaveModule::SetIsArchiveDataDirty(bool value) { Framework::PlayerPrefsUtil::SetBool(GameDefine::ArchiveDataDirtyKey, value); }

const ArchiveLocalFile& TapCloudSaveModule::GetArchiveLocalFile() { return Record().Get(); }
void TapCloudSaveModule::SetArchiveLocalFile(ArchiveLocalFile value) { Record().Set(std::move(value)); }
ArchiveLocalFile TapCloudSaveModule::GetDefaultArchiveLocalFile() { return ArchiveLocalFile{}; }

void TapCloudSaveModule::UpdateArchiveLocalFile(const std::function<void(ArchiveLocalFile&)>& updateAction) {
  Record().Update(updateAction);
}

void TapCloudSaveModule::SetArchiveLocalUserOpenId(std::string_view value) {
  UpdateArchiveLocalFile([value](ArchiveLocalFile& record) { record.m_OpenId = std::string(value); });
}

void TapCloudSaveModule::BindArchive(std::string_view openId, std::string_view fileId) {
  // One update sets both ids, so a new open id is not stored beside the previous account's file
  // id. The lambda captures views, so it must run before the caller's strings go away.
  UpdateArchiveLocalFile([openId, fileId](ArchiveLocalFile& record) {
    record.m_OpenId = std::string(openId);
    record.m_ArchiveFileId = std::string(fileId);
  });
}

std::string TapCloudSaveModule::SyncedArchive() { return Framework::PlayerPrefsUtil::GetString(GameDefine::ArchiveSyncedData); }

void TapCloudSaveModule::SetSyncedArchive(std::string_view text) {
  // Empty text removes the key instead of storing an empty value.
  if (text.empty())
    Framework::PlayerPrefsUtil::DeleteKey(GameDefine::ArchiveSyncedData);
  else
    Framework::PlayerPrefsUtil::SetString(GameDefine::ArchiveSyncedData, std::string(text));
}

namespace {

// The kept payloads of other accounts: a JSON object by open id (an unreadable text reads as none).
nlohmann::json PendingArchives() {
  const std::string text = Framework::PlayerPrefsUtil::GetString(GameDefine::ArchivePendingData);
  if (text.empty()) return nlohmann::json::object();
  // With exceptions turned off, malformed text gives a discarded value instead of throwing; valid
  // JSON that is not an object, such as [1], is turned away as well.
  nlohmann::json all = nlohmann::json::parse(text, nullptr, false);
  if (all.is_discarded() || !all.is_object()) {
    Framework::LogManager::LogWarning("[Tap云存档] 暂存的其他账号进度无法读取，已忽略");
    return nlohmann::json::object();
  }
  return all;
}

// `dump` throws on strings that are not valid UTF-8, so payloads must be UTF-8 text.
void StorePendingArchives(const nlohmann::json& all) {
  if (all.empty())
    Framework::PlayerPrefsUtil::DeleteKey(GameDefine::ArchivePendingData);
  else
    Framework::PlayerPrefsUtil::SetString(GameDefine::ArchivePendingData, all.dump());
}

}  // namespace

std::optional<TapCloudSaveModule::PendingArchive> TapCloudSaveModule::GetPendingArchive(std::string_view openId) {
  if (openId.empty()) return std::nullopt;
  const nlohmann::json all = PendingArchives();
  const auto it = all.find(std::string(openId));
  if (it == all.end() || !it->is_object()) return std::nullopt;
  PendingArchive pending;
  if (const auto data = it->find("data"); data != it->end() && data->is_string()) pending.m_Data = data->get<std::string>();
  if (const auto base = it->find("base"); base != it->end() && base->is_string()) pending.m_Base = base->get<std::string>();
  // An entry without data counts as none, whereas a missing base is passed on as an empty string.
  if (pending.m_Data.empty()) return std::nullopt;
  return pending;
}

void TapCloudSaveModule::SetPendingArchive(std::string_view openId, const PendingArchive& pending) {
  if (openId.empty()) return;
  // Loading the whole object first preserves the other accounts: with A stored, setting B writes
  // both.
  nlohmann::json all = PendingArchives();
  all[std::string(openId)] = {{"data", pending.m_Data}, {"base", pending.m_Base}};
  StorePendingArchives(all);
}

void TapCloudSaveModule::ClearPendingArchive(std::string_view openId) {
  nlohmann::json all = PendingArchives();
  // `erase` returns 0 for an unknown id, which skips the write; removing the last entry leaves an
  // empty object, so the key is deleted.
  if (all.erase(std::string(openId)) > 0) StorePendingArchives(all);
}

void TapCloudSaveModule::ForgetCacheForTests() { Record().ForgetCache(); }

}  // namespace meowt
