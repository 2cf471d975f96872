/*
 * Parses JSON text for the record reader, logs its errors, and moves JSON text to and from files.
 * Parsing drops a byte-order mark, repairs damaged UTF-8 and turns parser exceptions into a logged
 * empty result. Writing goes through a side file in a fixed order: write, flush, close, rename. A
 * failure after the side file is opened removes it and leaves the target untouched.
 */
#include "framework/json/JsonUtil.h"

#include <fcntl.h>
#include <unistd.h>
#include <utf8.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/Log.h"

namespace Framework {
namespace {

namespace fs = std::filesystem;

bool IsBlank(std::string_view text) {
  for (const char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
  return true;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    // One call may take only part of the data, so the loop drops what was written and goes on with
    // the rest; a call interrupted by a signal is simply repeated.
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<nlohmann::json> JsonUtil::Parse(std::string_view text, std::string_view typeName) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
  // Blank text gives no record and no log entry, unlike malformed text, which is logged.
  if (IsBlank(text)) return std::nullopt;
  // Declared outside the branch because the view may point into it until parsing ends.
  std::string repaired;
  if (utf8::find_invalid(text.begin(), text.end()) != text.end()) {
    // Keep what can be kept: a damaged byte costs one character, not the whole record.
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(repaired));
    engine::Log::Warning("JsonUtil, " + std::string(typeName) + ", the text is not valid UTF-8; damaged bytes were replaced");
    text = repaired;
  }
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    LogParseError(typeName, e.what());
    return std::nullopt;
  }
}

void JsonUtil::LogReadErrors(std::string_view typeName, const JsonReadContext& context) {
  for (const std::string& error : context.Errors())
    engine::Log::Error("JsonUtil, " + std::string(typeName) + ", " + error + " (the member keeps its default)");
}

void JsonUtil::LogParseError(std::string_view typeName, std::string_view error) {
  engine::Log::Error("JsonUtil, " + std::string(typeName) + ", " + std::string(error));
}

void JsonUtil::LogWriteError(std::string_view typeName, std::string_view error) {
  engine::Log::Error("JsonUtil, " + std::string(typeName) + ", cannot be written: " + std::string(error));
}

bool JsonUtil::WriteJsonStrToFile(const std::string& path, std::string_view json) {
  std::error_code ec;
  const fs::path target(path);
  // The error code is not looked at here: if the folder is still absent, the open below fails and
  // logs it.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // Staying in the target's own folder keeps the rename within one file system; the process id
  // keeps two processes from sharing a side file.
  const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    engine::Log::Error("JsonUtil cannot write " + path + ": " + std::strerror(errno));
    return false;
  }
  // The flush must succeed before the rename, or a crash could leave the new name on unfinished
  // data.
  const bool written = WriteAll(fd, json) && ::fsync(fd) == 0;
  // Saved now because close may overwrite errno before the message is built.
  const int savedErrno = errno;
  ::close(fd);
  if (!written) {
    engine::Log::Error("JsonUtil cannot write " + path + ": " + std::strerror(savedErrno));
    fs::remove(temporary, ec);
    return false;
  }
  fs::rename(temporary, target, ec);
  if (ec) {
    engine::Log::Error("JsonUtil cannot replace " + path + ": " + ec.message());
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

std::optional<std::string> JsonUtil::ReadJsonStrFromFile(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    engine::Log::Error("The file at path " + path + " does not exist.");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // Catches a file that could not be opened; an empty file passes and gives an empty string.
  if (!in && !in.eof()) {
    engine::Log::Error("JsonUtil cannot read " + path);
    return std::nullopt;
  }
  std::string text = std::move(buffer).str();
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return text;
}

}  // namespace Framework
