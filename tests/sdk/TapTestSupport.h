#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "sdk/tap/TapTask.h"

namespace meowt::test {

// A fresh folder under the system's temp folder, removed with everything in it.
struct TapTempDir {
  std::filesystem::path path;
  TapTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "meowt-tap-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TapTempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string operator/(const std::string& name) const { return (path / name).string(); }
};

// Writes `bytes` to the file at `path`.
inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Reads the file at `path`.
inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the main-thread queue, then asserts that `task` has completed and returns it.
template <class T>
sdk::TapTask<T> Finish(const sdk::TapTask<T>& task) {
  engine::MainThreadDispatcher::Drain();
  EXPECT_TRUE(task.IsCompleted());
  return task;
}

// The value of a task that must have succeeded.
template <class T>
T Value(const sdk::TapTask<T>& task) {
  Finish(task);
  const std::optional<sdk::TapError> error = task.Error();
  EXPECT_FALSE(error.has_value()) << (error ? error->ToString() : "");
  return task.Result().value_or(T{});
}

// The fault of a task that must have failed.
template <class T>
sdk::TapError Fault(const sdk::TapTask<T>& task) {
  Finish(task);
  EXPECT_TRUE(task.IsFaulted());
  return task.Error().value_or(sdk::TapError{});
}

// Quiet engine log and an empty dispatcher for each test.
class TapTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    engine::MainThreadDispatcher::Clear();
  }
  void TearDown() override {
    engine::MainThreadDispatcher::Drain();
    engine::Log::SetStderrEnabled(true);
  }
};

}  // namespace meowt::test
