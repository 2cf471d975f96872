#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  std::string path;
  std::size_t maxBytes = 0;
  std::size_t written = 0;
  bool stderrEnabled = true;
  int nextSinkId = 1;
  std::map<int, Log::Sink> sinks;
};

LogState& State() {
  static LogState* state = new LogState();  // never destroyed: logging may run during exit
  return *state;
}

std::string Timestamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
  return buf;
}

void RotateIfNeeded(LogState& s) {
  if (s.file == nullptr || s.written < s.maxBytes) return;
  std::fclose(s.file);
  std::error_code ec;
  std::filesystem::rename(s.path, s.path + ".1", ec);
  s.file = std::fopen(s.path.c_str(), "w");
  s.written = 0;
}

}  // namespace

std::string_view Log::Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "[INFO]";
    case LogLevel::Warning: return "[WARN]";
    case LogLevel::Error: return "[ERROR]";
  }
  return "[INFO]";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.stderrEnabled || s.file != nullptr) {
    const std::string line = Timestamp() + " " + std::string(Prefix(level)) + " " + std::string(text) + "\n";
    if (s.stderrEnabled) std::fwrite(line.data(), 1, line.size(), stderr);
    if (s.file != nullptr) {
      std::fwrite(line.data(), 1, line.size(), s.file);
      std::fflush(s.file);
      s.written += line.size();
      RotateIfNeeded(s);
    }
  }
  for (auto& [id, sink] : s.sinks) sink(level, text);
}

bool Log::OpenFile(const std::string& path, std::size_t maxBytes) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file != nullptr) std::fclose(s.file);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  s.path = path;
  s.maxBytes = maxBytes;
  s.written = std::filesystem::exists(path, ec) ? static_cast<std::size_t>(std::filesystem::file_size(path, ec)) : 0;
  s.file = std::fopen(path.c_str(), "a");
  RotateIfNeeded(s);
  return s.file != nullptr;
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file != nullptr) std::fclose(s.file);
  s.file = nullptr;
}

void Log::SetStderrEnabled(bool enabled) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.stderrEnabled = enabled;
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  const int id = s.nextSinkId++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}

LogCapture::LogCapture() {
  m_Id = Log::AddSink([this](LogLevel level, std::string_view text) { m_Entries.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() { Log::RemoveSink(m_Id); }

bool LogCapture::Has(LogLevel level, std::string_view text) const {
  for (const Entry& e : m_Entries)
    if (e.level == level && e.text == text) return true;
  return false;
}

bool LogCapture::Contains(std::string_view part) const {
  for (const Entry& e : m_Entries)
    if (e.text.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace engine
