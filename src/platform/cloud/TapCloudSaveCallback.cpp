/*
 * Logs each cloud-save result code; the upload-rate code gets an explanatory line before the
 * general one.
 */
#include "platform/cloud/TapCloudSaveCallback.h"

#include <string>

#include "framework/log/LogManager.h"

namespace meowt {

void TapCloudSaveCallback::OnResult(int resultCode) {
  if (resultCode == kUploadRateExceeded) Framework::LogManager::Log("存档上传频率超限");
  Framework::LogManager::Log("云保存状态码：" + std::to_string(resultCode));
}

}  // namespace meowt
