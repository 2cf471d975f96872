#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace meowt_model {

// One step of a schedule, in its text form "kind a b" (see ArchiveModel::ParseStep).
struct Step {
  enum class Kind {
    Start,    // device a starts, logged in as account b (a running device is killed first)
    Win,      // the running device wins a level
    Grant,    // the running device gains decoration number a of the pool
    Gift,     // a gift code: decoration a of the pool and three props
    Rename,   // a new name
    Scene,    // a scene change
    Pause,    // the app goes to the background and comes back
    Quit,     // the player quits (the quit upload, waited for a short while)
    Sigterm,  // the system's kill notice, then the exit
    Kill,     // SIGKILL: the process is gone at once
    Wait,     // a seconds pass
    Fault,    // the next call of platform operation a fails in mode b
    Foreign,  // another device of account a uploads (b = 0: with new progress; 1, 2: an
              // older build's copy with a member missing, or null)
  };
  Kind kind = Kind::Wait;
  int a = 0;
  int b = 0;
};

// What one schedule showed.
struct ScheduleResult {
  bool lost = false;
  // What was lost, where, after which step.
  std::string failure;
  std::vector<Step> steps;
};

// The cloud archive checked against an oracle: two or three installs of the game (each its own
// preference store and data folder) run one at a time in this process on a model platform
// that keeps each account's archive, enforces the one-upload-a-minute limit, and fails the
// calls a schedule asks to fail (fail, refuse, time out, or succeed late: applied on the
// platform but answered after the player has moved on, or never, when the process dies). The
// oracle keeps, per account, the furthest level and every decoration the player was shown.
// After the schedule every install syncs every account without faults; no install and no
// cloud copy may then hold less than the oracle. Not thread-safe; one model per process.
class ArchiveModel {
public:
  // `contentRoot` holds assets/ (the shipped tables); `workDir` is a folder for the installs'
  // data folders.
  ArchiveModel(std::string contentRoot, std::string workDir);
  ~ArchiveModel();
  ArchiveModel(const ArchiveModel&) = delete;
  ArchiveModel& operator=(const ArchiveModel&) = delete;

  // A random schedule of `length` steps from `seed` (2 or 3 devices, 2 accounts).
  static std::vector<Step> MakeSchedule(std::uint64_t seed, int length);
  // Runs `steps` from a fresh platform and fresh installs, then the sync and the check.
  ScheduleResult Run(const std::vector<Step>& steps);
  // The shortest schedule found by dropping steps from a failing one while it still fails.
  std::vector<Step> Minimise(std::vector<Step> steps);

  // "start 1 0", "fault 2 3", ...; and back.
  static std::string FormatStep(const Step& step);
  static bool ParseStep(const std::string& text, Step& step);
  static std::string FormatSchedule(const std::vector<Step>& steps);

private:
  struct Impl;
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace meowt_model
