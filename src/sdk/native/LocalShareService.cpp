#include "sdk/native/LocalShareService.h"

#include "sdk/SdkLog.h"

namespace sdk {

std::string LocalShareService::ToastText(const std::string& path) {
  if (path.empty()) return "分享失败：截图未能保存";
  return "截图已保存到 " + path;
}

void LocalShareService::SharePicture(const std::string& path) {
  const std::string text = ToastText(path);
  SdkLog::Info("Share: " + text);
  if (m_Toast) m_Toast(text);
}

}  // namespace sdk
