/*
 * Plays a list of steps against the game's real save modules, with an in-memory platform in place
 * of the cloud, and reports progress that got lost. Run resets everything, applies the steps, lets
 * all installs sync, then compares the clouds and installs with the oracle. Time comes from a
 * manual clock: Frame moves it, ticks the game and then lets the server hand out the answers that
 * are due. The save modules are process-wide, so one device runs at a time, and a switch must
 * change the preference store and drop the caches before anything reads data.
 */
#include "cloudmodel/ArchiveModel.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <utility>

#include "decoration/DecorateDataModule.h"
#include "decoration/RedPointDataModule.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/registry/EngineAssets.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "framework/event/EventCenter.h"
#include "framework/util/StringUtil.h"
#include "home/CloudArchiveRecords.h"
#include "home/GuideDataModule.h"
#include "platform/cloud/GameArchiveData.h"
#include "platform/cloud/TapCloudSaveManager.h"
#include "platform/cloud/TapCloudSaveModule.h"
#include "player/PlayerDataModule.h"
#include "puzzle/CombatDataModule.h"
#include "sdk/tap/ITapCloudSave.h"
#include "tables/DataTableManager.h"

namespace meowt_model {
namespace {

using meowt::TapCloudSaveManager;
using meowt::TapCloudSaveModule;
using nlohmann::json;

// The platform operations a fault can hit, and how.
enum Op { kList = 0, kFetch = 1, kUpload = 2, kOpCount = 3 };
// The numbers are part of the schedule text: "fault 2 3" makes the next upload late. Reordering Op
// or Mode changes what a saved schedule means.
enum Mode { kFail = 0, kRefuse = 1, kTimeout = 2, kLate = 3, kModeCount = 4 };

// Settle and Check cover all three devices, even one the schedule did not start.
constexpr int kDevices = 3;
constexpr int kAccounts = 2;
// Decorations a schedule grants: cats, toys and avatars.
const std::vector<std::string>& Pool() {
  // Grant and Gift steps index this list, so its order is part of a schedule's meaning. Toy 5003
  // is left out: only a Foreign step gives it.
  static const std::vector<std::string> pool = {"3002", "3003", "3004", "3005", "3006", "5001", "5002", "9002", "9003", "9004"};
  return pool;
}

std::string AccountId(int account) { return "acct-" + std::to_string(account); }

// Every decoration a payload owns (room lists and avatars).
std::set<std::string> OwnedIn(const json& payload) {
  // Lists are joined with "_", so "3002_3003" adds two ids. A payload that is null, unparsable or
  // short of a member adds nothing, because contains is false on anything but an object.
  std::set<std::string> owned;
  if (payload.contains("DecorateDataList") && payload["DecorateDataList"].is_object()) {
    for (const auto& [key, value] : payload["DecorateDataList"].items()) {
      // The reward groups sit in the same object as the room lists but do not count as owned
      // decorations.
      if (key == "m_RewardGroupLists" || !value.is_string()) continue;
      for (const std::string& id : Framework::StringUtil::Split(value.get<std::string>(), "_", true)) owned.insert(id);
    }
  }
  if (payload.contains("PlayerData") && payload["PlayerData"].is_object() && payload["PlayerData"].contains("m_HeadList") &&
      payload["PlayerData"]["m_HeadList"].is_string()) {
    for (const std::string& id : Framework::StringUtil::Split(payload["PlayerData"]["m_HeadList"].get<std::string>(), "_", true))
      owned.insert(id);
  }
  return owned;
}

// Without a readable integer level the result is 0, which is below the oracle's starting level of
// 1, so Check reports an install in that state.
int LevelIn(const json& payload) {
  if (!payload.contains("GameCombatData") || !payload["GameCombatData"].is_object()) return 0;
  const json& combat = payload["GameCombatData"];
  return combat.contains("m_GameShowLevel") && combat["m_GameShowLevel"].is_number_integer() ? combat["m_GameShowLevel"].get<int>() : 0;
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// The model platform: each account's one archive, the upload limit, the faults asked for and
// the answers still on their way.
struct Server {
  // The uuid stays the same for an account's archive, while each upload gives it a new fileId.
  struct Archive {
    std::string uuid;
    std::string fileId;
    std::string bytes;
  };
  std::map<std::string, Archive> archives;
  std::map<std::string, double> lastUpload;
  // One queue per operation; each call takes at most one fault, in the order they were asked for.
  std::array<std::deque<int>, kOpCount> faults;
  // Shared by all accounts, and also what Foreign uses to choose the member it damages.
  int nextFile = 1;
  // The time of the last Advance; calls made during a frame's tick are still timed from the frame
  // before.
  double now = 0;
  struct Due {
    double at;
    std::function<void()> answer;
  };
  std::vector<Due> due;

  // Taking a fault uses it up, even if the call is then refused for another reason.
  std::optional<int> TakeFault(Op op) {
    if (faults[op].empty()) return std::nullopt;
    const int mode = faults[op].front();
    faults[op].pop_front();
    return mode;
  }
  // No answer is given inside the call itself; it waits for an Advance that reaches its time.
  void Later(double delay, std::function<void()> answer) { due.push_back({now + delay, std::move(answer)}); }
  void Advance(double to) {
    now = to;
    // Answers that came due, earliest first; an answer may queue another.
    std::stable_sort(due.begin(), due.end(), [](const Due& x, const Due& y) { return x.at < y.at; });
    // The ready answers leave the queue before the first one runs, since an answer may call Later
    // and so invalidate iterators into it. What it queues waits for the next Advance at the
    // earliest.
    std::vector<Due> ready;
    auto it = due.begin();
    while (it != due.end() && it->at <= now) ++it;
    ready.assign(std::make_move_iterator(due.begin()), std::make_move_iterator(it));
    due.erase(due.begin(), it);
    for (Due& d : ready) d.answer();
  }
};

namespace {

// One process's view of the model platform, logged in as one account.
class Client final : public sdk::ITapCloudSave {
public:
  Client(Server& server, std::string openId) : m_Server(server), m_OpenId(std::move(openId)) {}

  void SetCloudSaveCallback(Callback) override {}

  // The list is copied at the time of the call, so a late answer shows the archive as it was 20
  // seconds earlier. An account without an archive gets an empty list, not an error.
  sdk::TapTask<std::vector<sdk::TapArchive>> GetArchiveList() override {
    sdk::TapPromise<std::vector<sdk::TapArchive>> promise;
    const std::optional<int> fault = m_Server.TakeFault(kList);
    std::vector<sdk::TapArchive> list;
    if (const auto it = m_Server.archives.find(m_OpenId); it != m_Server.archives.end()) list.push_back(Record(it->second));
    Answer(promise, fault, std::move(list));
    return promise.GetTask();
  }
  sdk::TapTask<std::string> GetArchiveData(const std::string& uuid, const std::string& fileId) override {
    sdk::TapPromise<std::string> promise;
    const std::optional<int> fault = m_Server.TakeFault(kFetch);
    const auto it = m_Server.archives.find(m_OpenId);
    // Both ids must match the current archive. If another upload lands between listing and
    // fetching, the old fileId is answered with "not found".
    if (it == m_Server.archives.end() || it->second.uuid != uuid || it->second.fileId != fileId) {
      m_Server.Later(0.02, [promise] { promise.Fail(sdk::TapError::Platform(sdk::TapCloudSaveCode::kArchiveNotFound, "存档不存在")); });
    } else {
      Answer(promise, fault, it->second.bytes);
    }
    return promise.GetTask();
  }
  // Metadata and cover are ignored. With no uuid to check, creating over an existing archive
  // replaces its bytes and keeps its uuid.
  sdk::TapTask<sdk::TapArchive> CreateArchive(const sdk::TapArchiveMetadata&, const std::string& path, const std::string&) override {
    return Store(nullptr, path);
  }
  sdk::TapTask<sdk::TapArchive> UpdateArchive(const std::string& uuid, const sdk::TapArchiveMetadata&, const std::string& path,
                                              const std::string&) override {
    return Store(&uuid, path);
  }
  sdk::TapTask<std::string> DeleteArchive(const std::string&) override {
    return sdk::TapTask<std::string>::FromError(sdk::TapError::Other("not in the model"));
  }
  sdk::TapTask<std::string> GetArchiveCover(const std::string&, const std::string&) override {
    return sdk::TapTask<std::string>::FromError(sdk::TapError::Other("not in the model"));
  }

private:
  static sdk::TapArchive Record(const Server::Archive& archive) {
    sdk::TapArchive record;
    record.uuid = archive.uuid;
    record.fileId = archive.fileId;
    record.name = "game_main_save_data";
    return record;
  }

  // Answers by the fault asked for: late answers come after the player has moved on; a
  // failed, refused or timed-out call changes nothing on the platform.
  template <class T>
  void Answer(const sdk::TapPromise<T>& promise, std::optional<int> fault, T value) {
    if (!fault) {
      // 0.02 s is shorter than a 1/30 s frame, so a normal answer comes with the next Advance;
      // with 1/60 s frames it takes two.
      m_Server.Later(0.02, [promise, value] { promise.Resolve(value); });
      return;
    }
    switch (*fault) {
      case kFail: m_Server.Later(0.5, [promise] { promise.Fail(sdk::TapError::Other("connection reset")); }); break;
      case kRefuse: m_Server.Later(0.1, [promise] { promise.Fail(sdk::TapError::Platform(400002, "用户未登录")); }); break;
      case kTimeout: m_Server.Later(10, [promise] { promise.Fail(sdk::TapError::Other("timeout")); }); break;
      // A late answer succeeds with the value captured at the call, whatever has been uploaded
      // since.
      default: m_Server.Later(20, [promise, value] { promise.Resolve(value); }); break;
    }
  }

  // Shared by create (null uuid) and update. The order matters: the uuid is checked first, then a
  // failing fault ends the call, and the rate limit is checked last before anything is written.
  sdk::TapTask<sdk::TapArchive> Store(const std::string* uuid, const std::string& path) {
    sdk::TapPromise<sdk::TapArchive> promise;
    const std::optional<int> fault = m_Server.TakeFault(kUpload);
    const auto refuse = [&](int code, const char* text) {
      m_Server.Later(0.05, [promise, code, text] { promise.Fail(sdk::TapError::Platform(code, text)); });
      return promise.GetTask();
    };
    const auto existing = m_Server.archives.find(m_OpenId);
    if (uuid != nullptr && (existing == m_Server.archives.end() || existing->second.uuid != *uuid)) {
      return refuse(sdk::TapCloudSaveCode::kArchiveNotFound, "存档不存在");
    }
    // A late fault passes on, because that upload is stored and only its answer is delayed.
    if (fault && *fault != kLate) {
      Answer(promise, fault, sdk::TapArchive{});
      return promise.GetTask();
    }
    const auto last = m_Server.lastUpload.find(m_OpenId);
    // After an upload at 100 s the next is refused until 160 s and accepted at exactly 160.
    // Refused uploads do not move the mark; late ones do.
    if (last != m_Server.lastUpload.end() && m_Server.now < last->second + 60) {
      return refuse(sdk::TapCloudSaveCode::kUploadRateExceeded, "上传频率超限");
    }
    // Creates an empty entry on the account's first upload, which the empty uuid on the next line
    // detects.
    Server::Archive& archive = m_Server.archives[m_OpenId];
    if (archive.uuid.empty()) archive.uuid = "u-" + m_OpenId;
    archive.fileId = "f" + std::to_string(m_Server.nextFile++);
    // The file is read during the call, so later changes to it do not reach the platform.
    archive.bytes = ReadFile(path);
    m_Server.lastUpload[m_OpenId] = m_Server.now;
    Answer(promise, fault, Record(archive));
    return promise.GetTask();
  }

  Server& m_Server;
  std::string m_OpenId;
};

}  // namespace

struct ArchiveModel::Impl {
  // What outlives a process: its preferences and its data folder. Kill leaves both alone.
  struct Device {
    std::shared_ptr<engine::MemoryPrefsStore> store;
    std::string folder;
  };
  // Levels start at 1, so an account that has not won anything still expects a readable level from
  // its installs.
  struct Oracle {
    int level = 1;
    std::set<std::string> owned;
  };

  std::string contentRoot;
  std::string workDir;
  engine::ManualClock clock;
  Server server;
  std::vector<Device> devices;
  std::vector<std::unique_ptr<Client>> clients;  // kept until the run ends: answers may still come
  std::map<std::string, Oracle> oracle;
  // Index of the device whose process is up, or -1 when none is.
  int running = -1;
  // The login the save manager asks for through the callback passed in Start, so it is set before
  // Init.
  std::string openId;
  std::string lastFailure;

  // The clock moves first so that the tick sees the new time; the server comes last, so answers
  // reach the game after its own tick.
  void Frame(double dt) {
    clock.Advance(dt);
    engine::Time::BeginFrame();
    engine::EventSystem::Process();
    engine::World::Get().Tick();
    server.Advance(clock.Now());
  }
  // Also runs with no device up, so platform time and pending answers go on. At the default step
  // 65 seconds are 260 frames; Settle uses one-second steps to need only 65.
  void Wait(double seconds, double dt = 0.25) {
    for (double t = 0; t < seconds; t += dt) Frame(dt);
  }
  TapCloudSaveManager& Manager() { return TapCloudSaveManager::Instance(); }
  // These caches belong to the process, not to a device. Start and Check drop them after each
  // store switch, or one install would be read with another's data.
  static void ForgetCaches() {
    meowt::CombatDataModule::ForgetCache();
    meowt::DecorateDataModule::ForgetCache();
    meowt::PlayerDataModule::ForgetCache();
    meowt::RedPointDataModule::ForgetCache();
    meowt::GuideDataModule::ForgetCache();
    TapCloudSaveModule::ForgetCacheForTests();
  }

  void Reset() {
    engine::World::Get().Reset();
    Framework::EventCenter::RemoveAll();
    engine::MainThreadDispatcher::Clear();
    // Assigned in place, so the last run's unanswered calls are dropped with it. The clients hold
    // references to this object and are cleared next.
    server = Server{};
    clients.clear();
    oracle.clear();
    running = -1;
    devices.clear();
    for (int d = 0; d < kDevices; ++d) {
      Device device;
      device.store = std::make_shared<engine::MemoryPrefsStore>();
      device.folder = (std::filesystem::path(workDir) / ("device-" + std::to_string(d))).string();
      std::filesystem::create_directories(device.folder);
      // The folders are reused from run to run, so an archive file left by the last schedule must
      // go for the install to count as fresh.
      std::filesystem::remove(std::filesystem::path(device.folder) / TapCloudSaveManager::ARCHIVE_NAME);
      devices.push_back(std::move(device));
    }
  }

  // The process of the running device ends at once.
  void Kill() {
    // No quit notice is sent. Answers still due stay queued on the server and may arrive while a
    // later process runs, which is why Start adds a client and does not replace the old one.
    if (running < 0) return;
    engine::World::Get().Reset();
    running = -1;
  }
  // The exit after a quit or a kill notice: the app waits a little for its upload.
  void Exit() {
    // At most 120 frames of 1/60 s, so 2 seconds. An upload made late at this point takes 20
    // seconds to answer: the platform has it, but the process ends without knowing.
    for (int i = 0; i < 120 && (Manager().IsUploading()); ++i) Frame(1.0 / 60.0);
    Kill();
  }
  void Start(int device, int account) {
    Kill();
    // Store, data path and caches are all switched before Init and the first sync, so that these
    // work on this device's data.
    engine::PlayerPrefs::SetStore(devices[device].store);
    engine::Application::SetPersistentDataPath(devices[device].folder);
    ForgetCaches();
    openId = AccountId(account);
    clients.push_back(std::make_unique<Client>(server, openId));
    running = device;
    Manager().Init(*clients.back(), [this] { return openId; });
    bool ended = false;
    Manager().AutoSyncArchive([&ended] { ended = true; }, [&ended](const std::string&) { ended = true; });
    // Runs frames until the sync has succeeded or failed, for at most 3600 frames, or 120 seconds
    // of model time.
    for (int i = 0; i < 3600 && !ended; ++i) Frame(1.0 / 30.0);
  }
  // The account the running device's data belongs to.
  Oracle& Owner() { return oracle[TapCloudSaveModule::ArchiveLocalUserOpenId()]; }

  void Apply(const Step& step) {
    // Steps that need a process do nothing when none is up. Minimise relies on this: it may drop a
    // Start and still run the rest.
    const bool up = running >= 0;
    switch (step.kind) {
      // The remainder keeps larger numbers in a schedule in range: "start 4 3" starts device 1
      // with account 1.
      case Step::Kind::Start: Start(step.a % kDevices, step.b % kAccounts); break;
      case Step::Kind::Win:
        if (up) {
          meowt::CombatDataModule::CombatSuccess();
          // The maximum matters when installs differ: if one reached level 5 and another wins its
          // way to 3 before syncing, the account still expects 5.
          Owner().level = std::max(Owner().level, meowt::CombatDataModule::GameLevelShow());
        }
        break;
      case Step::Kind::Grant:
      case Step::Kind::Gift:
        if (up) {
          const std::string& id = Pool()[static_cast<std::size_t>(step.a) % Pool().size()];
          meowt::DecorateDataModule::AddDecorateItem(id);
          // Counted at once, before any upload, because the player has already seen it.
          Owner().owned.insert(id);
          // The oracle does not track props, nor the names set by Rename; Check looks at levels
          // and decorations only.
          if (step.kind == Step::Kind::Gift) meowt::CombatDataModule::AddProp(Table::PropTypeEnum::Clear, 3);
        }
        break;
      case Step::Kind::Rename:
        if (up) meowt::PlayerDataModule::SetName("名字" + std::to_string(step.a));
        break;
      case Step::Kind::Scene:
        if (up) Manager().ManualSyncArchive();
        break;
      case Step::Kind::Pause:
        if (up) {
          engine::World::Get().NotifyPause(true);
          Frame(1.0 / 60.0);
          engine::World::Get().NotifyPause(false);
        }
        break;
      case Step::Kind::Quit:
        if (up) {
          engine::World::Get().NotifyQuit();
          Exit();
        }
        break;
      case Step::Kind::Sigterm:
        if (up) {
          Manager().OnAndroidKillProcess();
          Exit();
        }
        break;
      case Step::Kind::Kill: Kill(); break;
      case Step::Kind::Wait: Wait(std::max(1, step.a)); break;
      // Accepted with no device running too; the fault waits until a call of that operation takes
      // it or Settle clears it.
      case Step::Kind::Fault: server.faults[static_cast<std::size_t>(step.a % kOpCount)].push_back(step.b % kModeCount); break;
      case Step::Kind::Foreign: Foreign(step.a % kAccounts, step.b % 3); break;
    }
  }

  // Another install (or an older build) of `account` uploads while this one plays.
  void Foreign(int account, int kind) {
    const std::string id = AccountId(account);
    const auto it = server.archives.find(id);
    // Without a cloud copy there is nothing for the other device to build on, so the step does
    // nothing.
    if (it == server.archives.end()) return;
    const auto last = server.lastUpload.find(id);
    if (last != server.lastUpload.end() && server.now < last->second + 60) return;  // the platform refuses it too
    json payload = json::parse(it->second.bytes, nullptr, false);
    if (payload.is_discarded() || !payload.is_object()) return;
    // GameCombatData is not in this list, so an older build's copy keeps its level and Forgive
    // needs to prune decorations only.
    static const char* members[] = {"DecorateDataList", "PlayerData", "PictureShareData", "RedPointData", "GuideData", "ReserveData"};
    if (kind == 0) {
      // A well-behaved device that won a level and a toy since this copy.
      if (!payload["GameCombatData"].is_object() || !payload["DecorateDataList"].is_object()) return;
      json& combat = payload["GameCombatData"];
      combat["m_GameShowLevel"] = combat.value("m_GameShowLevel", 1) + 1;
      // This level stops at 71 while the shown level goes on: 71 and 80 become 71 and 81.
      combat["m_GameLevel"] = std::min(71, combat.value("m_GameLevel", 1) + 1);
      std::vector<std::string> toys =
          Framework::StringUtil::Split(payload["DecorateDataList"].value("m_ToyLists", std::string()), "_", true);
      if (std::find(toys.begin(), toys.end(), "5003") == toys.end()) toys.push_back("5003");
      payload["DecorateDataList"]["m_ToyLists"] = Framework::StringUtil::Join(toys, "_");
      // The cloud copy now holds this progress, so every install of the account must have it after
      // the final syncs.
      Oracle& o = oracle[id];
      o.level = std::max(o.level, payload["GameCombatData"]["m_GameShowLevel"].get<int>());
      o.owned.insert("5003");
    } else {
      // Chosen from the file counter, not at random, so a replay damages the same member: with
      // nextFile at 8, 8 % 6 is 2, PictureShareData.
      const char* member = members[static_cast<std::size_t>(server.nextFile) % std::size(members)];
      if (kind == 1)
        payload.erase(member);
      else
        payload[member] = nullptr;
    }
    it->second.fileId = "f" + std::to_string(server.nextFile++);
    it->second.bytes = payload.dump();
    // Counts against the shared limit, so the running device's own upload for this account is
    // refused for the next 60 seconds.
    server.lastUpload[id] = server.now;
    if (kind != 0) Forgive(id);
  }

  // An older build's copy drops what only the cloud held: the game cannot bring back what no
  // install keeps, so the oracle keeps only the decorations some copy of the account still has
  // (the cloud's, an install whose data is the account's, or an install's kept progress of it).
  void Forgive(const std::string& account) {
    std::set<std::string> held = OwnedIn(json::parse(server.archives[account].bytes, nullptr, false));
    for (const Device& device : devices) {
      // An install counts only if its local file names this account. One without that record reads
      // as an empty object and does not match.
      const json local = json::parse(device.store->GetString("ArchiveLocalFile", "{}"), nullptr, false);
      if (local.is_object() && local.value("m_OpenId", std::string()) == account) {
        json records = json::object();
        records["DecorateDataList"] = json::parse(device.store->GetString("DecorateDataList", "null"), nullptr, false);
        records["PlayerData"] = json::parse(device.store->GetString("PlayerData", "null"), nullptr, false);
        for (const std::string& owned : OwnedIn(records)) held.insert(owned);
      }
      // Kept progress is stored per account, with the payload as JSON text inside the JSON, hence
      // the second parse below.
      const json pending = json::parse(device.store->GetString("ArchivePendingData", "{}"), nullptr, false);
      if (pending.is_object() && pending.contains(account) && pending[account].is_object()) {
        const json kept = json::parse(pending[account].value("data", std::string()), nullptr, false);
        for (const std::string& owned : OwnedIn(kept)) held.insert(owned);
      }
    }
    Oracle& o = oracle[account];
    // Keeps what is still held somewhere: with 3002 and 5003 expected and only 3002 held, 5003 is
    // dropped. The expected level is not touched.
    for (auto owned = o.owned.begin(); owned != o.owned.end();) owned = held.count(*owned) ? std::next(owned) : o.owned.erase(owned);
  }

  // Every install syncs every account, twice round, without faults.
  void Settle() {
    // Faults that no call has used yet would otherwise hit the final syncs.
    for (auto& queue : server.faults) queue.clear();
    Kill();
    // Longer than both the 60-second upload limit and the 20 seconds of a late answer, so neither
    // reaches into the first sync.
    Wait(65);
    // One round is not enough: progress kept only on device 2 reaches the cloud after device 0 has
    // synced, so device 0 can get it only in the second round.
    for (int round = 0; round < 2; ++round) {
      for (int d = 0; d < kDevices; ++d) {
        for (int a = 0; a < kAccounts; ++a) {
          Start(d, a);
          Wait(65, 1.0);
          Manager().ManualSyncArchive();
          // Waits out the upload limit again, so that the upload on quitting is not refused
          // because of the manual one.
          Wait(65, 1.0);
          engine::World::Get().NotifyQuit();
          Exit();
        }
      }
    }
  }

  // What the oracle holds against every cloud copy and every install.
  std::string Check() {
    // Returns a message for the first loss found, or an empty string when nothing was lost. Clouds
    // are checked before installs.
    for (const auto& [account, expected] : oracle) {
      // Progress made under no account id has no cloud copy to compare; the install loop below
      // still checks it.
      if (account.empty()) continue;
      const auto it = server.archives.find(account);
      const json cloud = it == server.archives.end() ? json() : json::parse(it->second.bytes, nullptr, false);
      // An account with no progress may have no archive at all. Once there is progress, a missing
      // archive is a loss.
      if (expected.level > 1 || !expected.owned.empty()) {
        if (cloud.is_discarded() || !cloud.is_object()) return "the cloud copy of " + account + " is missing or unreadable";
        if (LevelIn(cloud) < expected.level) {
          return "the cloud copy of " + account + " is at level " + std::to_string(LevelIn(cloud)) + ", the player saw " +
                 std::to_string(expected.level);
        }
        const std::set<std::string> owned = OwnedIn(cloud);
        for (const std::string& id : expected.owned) {
          if (!owned.count(id)) return "the cloud copy of " + account + " lost decoration " + id;
        }
      }
    }
    for (int d = 0; d < kDevices; ++d) {
      // No game is started here: each install's store is put in place and its records are read
      // directly.
      engine::PlayerPrefs::SetStore(devices[d].store);
      ForgetCaches();
      const std::string owner = TapCloudSaveModule::ArchiveLocalUserOpenId();
      // An owner not seen before gets a new entry expecting level 1 and no decorations.
      const Oracle& expected = oracle[owner];
      // Must come before ToJson, because the shared instance may still hold the previous device's
      // data.
      meowt::GameArchiveData::RefreshLocalDataToCache();
      const json local = meowt::GameArchiveData::Instance().ToJson();
      if (LevelIn(local) < expected.level) {
        return "device " + std::to_string(d) + " (" + owner + ") is at level " + std::to_string(LevelIn(local)) + ", the player saw " +
               std::to_string(expected.level);
      }
      const std::set<std::string> owned = OwnedIn(local);
      for (const std::string& id : expected.owned) {
        if (!owned.count(id)) return "device " + std::to_string(d) + " (" + owner + ") lost decoration " + id;
      }
    }
    return {};
  }
};

ArchiveModel::ArchiveModel(std::string contentRoot, std::string workDir) : m_Impl(std::make_unique<Impl>()) {
  m_Impl->contentRoot = std::move(contentRoot);
  m_Impl->workDir = std::move(workDir);
  engine::Log::SetStderrEnabled(false);
  engine::World::Get().Reset();
  engine::Time::Reset();
  // Time keeps using this clock, which belongs to m_Impl, until the destructor takes it away
  // again.
  engine::Time::SetClock(&m_Impl->clock);
  engine::Application::SetContentRoot(m_Impl->contentRoot);
  engine::Assets::Clear();
  engine::RegisterEngineAssets();
  // Tables are released and loaded again after the content root is set, so they come from this
  // model's content and not from earlier use in the process.
  Table::DataTableManager::Inst().ReleaseAllTable();
  Table::DataTableManager::Inst().Init();
  // Registrations are global, so old ones are cleared before the records are registered again.
  meowt::GameArchiveData::ClearRegistrations();
  meowt::RegisterCloudArchiveRecords();
}

ArchiveModel::~ArchiveModel() {
  engine::World::Get().Reset();
  Framework::EventCenter::RemoveAll();
  engine::MainThreadDispatcher::Clear();
  engine::TweenManager::Get().Clear();
  meowt::GameArchiveData::ClearRegistrations();
  Impl::ForgetCaches();
  Table::DataTableManager::Inst().ReleaseAllTable();
  engine::Assets::Clear();
  // Done in the destructor's body, while m_Impl and its clock still exist; the clock is destroyed
  // right after it.
  engine::Time::SetClock(nullptr);
  engine::Time::Reset();
  engine::Log::SetStderrEnabled(true);
}

std::vector<Step> ArchiveModel::MakeSchedule(std::uint64_t seed, int length) {
  std::mt19937_64 rng(seed);
  // Uses a plain remainder because the standard fixes this generator's output but not that of its
  // distributions. Braced lists are evaluated left to right, so a seed gives the same steps with
  // any compiler.
  const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };
  std::vector<Step> steps;
  const int devices = 2 + pick(2);
  // The first step starts device 0 with account 0, so a length of 0 or 1 gives this single step.
  steps.push_back({Step::Kind::Start, 0, 0});
  for (int i = 1; i < length; ++i) {
    // The bounds are running percentages: below 10 starts a device (10%), 10 to 29 wins (20%), 80
    // to 93 queues a fault (14%). A new kind must take its share from the others.
    const int r = pick(100);
    Step step;
    if (r < 10)
      step = {Step::Kind::Start, pick(devices), pick(10) < 8 ? 0 : 1};
    else if (r < 30)
      step = {Step::Kind::Win, 0, 0};
    else if (r < 40)
      step = {Step::Kind::Grant, pick(static_cast<int>(Pool().size())), 0};
    else if (r < 44)
      step = {Step::Kind::Gift, pick(static_cast<int>(Pool().size())), 0};
    else if (r < 48)
      step = {Step::Kind::Rename, pick(100), 0};
    else if (r < 58)
      step = {Step::Kind::Scene, 0, 0};
    else if (r < 62)
      step = {Step::Kind::Pause, 0, 0};
    else if (r < 65)
      step = {Step::Kind::Quit, 0, 0};
    else if (r < 67)
      step = {Step::Kind::Sigterm, 0, 0};
    else if (r < 71)
      step = {Step::Kind::Kill, 0, 0};
    else if (r < 80)
      step = {Step::Kind::Wait, 1 + pick(70), 0};
    else if (r < 94)
      step = {Step::Kind::Fault, pick(kOpCount), pick(kModeCount)};
    else
      step = {Step::Kind::Foreign, pick(10) < 8 ? 0 : 1, pick(3)};
    steps.push_back(step);
  }
  return steps;
}

ScheduleResult ArchiveModel::Run(const std::vector<Step>& steps) {
  Impl& m = *m_Impl;
  m.Reset();
  ScheduleResult result;
  result.steps = steps;
  for (const Step& step : steps) m.Apply(step);
  // Progress still on its way when the steps end is not a loss, so everything syncs before the
  // check.
  m.Settle();
  result.failure = m.Check();
  result.lost = !result.failure.empty();
  m.Kill();
  return result;
}

// Tries to drop each step and starts over after each success, until no single step can go;
// dropping two together might still work. Any loss counts, not only the original one. Each try is
// a full Run: 40 steps need at most 40 + 39 + ... + 1 = 820.
std::vector<Step> ArchiveModel::Minimise(std::vector<Step> steps) {
  bool shorter = true;
  while (shorter) {
    shorter = false;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      std::vector<Step> without = steps;
      without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
      if (Run(without).lost) {
        steps = std::move(without);
        shorter = true;
        break;
      }
    }
  }
  return steps;
}

namespace {

// Used for both writing and reading, so a new kind needs an entry here; without one it prints as
// "?", which ParseStep refuses.
constexpr std::pair<Step::Kind, const char*> kNames[] = {
    {Step::Kind::Start, "start"},     {Step::Kind::Win, "win"},     {Step::Kind::Grant, "grant"}, {Step::Kind::Gift, "gift"},
    {Step::Kind::Rename, "rename"},   {Step::Kind::Scene, "scene"}, {Step::Kind::Pause, "pause"}, {Step::Kind::Quit, "quit"},
    {Step::Kind::Sigterm, "sigterm"}, {Step::Kind::Kill, "kill"},   {Step::Kind::Wait, "wait"},   {Step::Kind::Fault, "fault"},
    {Step::Kind::Foreign, "foreign"},
};

}  // namespace

std::string ArchiveModel::FormatStep(const Step& step) {
  for (const auto& [kind, name] : kNames) {
    // Both numbers are written even for kinds that ignore them ("win 0 0"), because ParseStep
    // requires them.
    if (kind == step.kind) return std::string(name) + " " + std::to_string(step.a) + " " + std::to_string(step.b);
  }
  return "?";
}

bool ArchiveModel::ParseStep(const std::string& text, Step& step) {
  std::istringstream in(text);
  std::string name;
  // The numbers go straight into step, so an unknown name returns false with a and b already
  // changed and kind as it was. Text after the second number is ignored.
  if (!(in >> name >> step.a >> step.b)) return false;
  for (const auto& [kind, known] : kNames) {
    if (name == known) {
      step.kind = kind;
      return true;
    }
  }
  return false;
}

std::string ArchiveModel::FormatSchedule(const std::vector<Step>& steps) {
  std::string out;
  // Gives text such as "start 0 0; win 0 0". ParseStep reads one step at a time, so a caller must
  // split at the semicolons first.
  for (const Step& step : steps) out += (out.empty() ? "" : "; ") + FormatStep(step);
  return out;
}

}  // namespace meowt_model
