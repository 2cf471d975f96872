// The cloud archive's long model run: `cloudmodel [--schedules N] [--seed S] [--length L]
// [--content DIR]` runs N seeded random schedules (from seed S on) of two or three installs of
// one account against the model platform and its oracle, and prints how many it tried, how
// long it took and every schedule that lost progress, minimised. Exit status 1 on any loss.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cloudmodel/ArchiveModel.h"

int main(int argc, char** argv) {
  long schedules = 1000;
  unsigned long long seed = 1;
  int length = 40;
  std::string content = std::filesystem::current_path().string();
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--schedules")
      schedules = std::strtol(argv[i + 1], nullptr, 10);
    else if (flag == "--seed")
      seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (flag == "--length")
      length = static_cast<int>(std::strtol(argv[i + 1], nullptr, 10));
    else if (flag == "--content")
      content = argv[i + 1];
    else {
      std::fprintf(stderr, "unknown option %s\n", flag.c_str());
      return 2;
    }
  }
  if (!std::filesystem::exists(std::filesystem::path(content) / "assets")) {
    std::fprintf(stderr, "no assets/ under %s (run from the project folder or pass --content)\n", content.c_str());
    return 2;
  }
  const std::filesystem::path work = std::filesystem::temp_directory_path() / ("meowt-cloudmodel-" + std::to_string(seed));
  std::filesystem::create_directories(work);
  meowt_model::ArchiveModel model(content, work.string());
  const auto began = std::chrono::steady_clock::now();
  long losses = 0;
  for (long i = 0; i < schedules; ++i) {
    const unsigned long long s = seed + static_cast<unsigned long long>(i);
    const meowt_model::ScheduleResult result = model.Run(meowt_model::ArchiveModel::MakeSchedule(s, length));
    if (!result.lost) continue;
    ++losses;
    const auto shortest = model.Minimise(result.steps);
    std::printf("LOST seed %llu: %s\n  minimal: %s\n  (%s)\n", s, result.failure.c_str(),
                meowt_model::ArchiveModel::FormatSchedule(shortest).c_str(), model.Run(shortest).failure.c_str());
    std::fflush(stdout);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("%ld schedules of %d steps from seed %llu: %ld lost, %.1f s\n", schedules, length, seed, losses, seconds);
  std::filesystem::remove_all(work);
  return losses == 0 ? 0 : 1;
}
