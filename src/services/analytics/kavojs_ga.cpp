/*
 * Keeps a small analytics client's state, stores part of it in the preferences and posts events in
 * batches. AddEvent only notes a kind of event; about a second later SendBatch turns the noted
 * kinds into full events through PushEvent, and SendData posts all that are queued. SendEvent
 * skips the wait, as missions and OnLogout do. Init restores the stored records and needs the
 * appKey profile entry set beforehand, since it decides whether they belong to this installation.
 * Event data is read when the batch goes out, so what a change replaces is first copied to
 * oldData.
 */
#include "services/analytics/kavojs_ga.h"

#include <fmt/core.h>

#include <ranges>

#include "engine/base/random.h"
#include "engine/base/static.h"
#include "engine/engine.h"
#include "engine/store/key_value_store.h"
#include "sdk/settings.h"
#include "services/analytics/script_bridge.h"
#include "services/analytics/unix_time.h"
#include "tools/storage/player_pref_field.h"

namespace game::KavojsGA {
namespace {

using engine::Value;

constexpr const char* kFirstStart = "G2";
constexpr const char* kLogin = "G3";
constexpr const char* kLogout = "G4";
constexpr const char* kLevelUp = "G5";
constexpr const char* kMission = "G6";
constexpr const char* kUserChanged = "G7";

// Keeps the client's keys apart from the game's other preferences.
constexpr const char* kStoragePrefix = "__KV_";
constexpr double kBatchSeconds = 1;
constexpr size_t kMaxLoginRecords = 30;
constexpr size_t kMaxMissionRecords = 4;

// All of the client's mutable state. Being tracked, it also serves as the subscriber that
// ScheduleBatch registers and removes.
struct Client : engine::Tracked {
  std::string deviceID = "0";
  std::string userID;
  bool reportEnable = true;
  Value appProfile = Value::Map();
  Value deviceProfile = Value::Map();
  Value::List loginCache;
  Value curData = Value::Map();
  /// The user data from before the last change of account or level.
  Value oldData = Value::Map();
  Value missionList = Value::Map();
  Value customEvent = Value::Map();
  // Complete events waiting for SendData, unlike eventNames, which holds bare kinds still waiting
  // for their data.
  Value::List events;
  std::vector<std::string> eventNames;
  int64_t gameSessionStart = GetTime();
};

Client& State() {
  static engine::Static<std::optional<Client>> client;
  return *client ? **client : client->emplace();
}

/// What the client stored under `key`, read as `PlayerPrefUtil::ReadKeptJson` reads it.
std::optional<Value> StoredJson(const std::string& key, bool (Value::*isShape)() const, std::string_view what) {
  return tools::PlayerPrefUtil::ReadKeptJson(kStoragePrefix + key, isShape, what);
}

Value StoredObject(const std::string& key, std::string_view what) {
  return StoredJson(key, &Value::IsMap, what).value_or(Value::Map());
}

// A key missing from the source leaves the target's earlier value in place.
void CopyPresent(const Value& source, Value& target, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    if (const Value* value = source.Find(key)) target.Set(key, *value);
  }
}

/// Whole seconds since the newest of the records whose `key` holds `value`.
std::optional<int64_t> SecondsSince(const Value::List& records, const char* key, const Value& value) {
  // Records are appended in time order, so walking backwards meets the newest match first. The
  // division drops part seconds: 2,999 ms gives 2.
  for (const Value& record : records | std::views::reverse) {
    if (record[key] == value && record["time"].IsInteger()) return (GetTime() - record["time"].AsInt64()) / 1000;
  }
  return std::nullopt;
}

std::string NewDeviceId() {
  // Cuts leading characters that carry little: 1700000123456 loses 1700 and 0.1234567 loses its 0.
  // to give 0001234561234567. The min keeps substr from throwing on text shorter than the cut.
  const auto without = [](size_t count, const std::string& text) { return text.substr(std::min(count, text.size())); };
  return without(4, std::to_string(GetTime())) + without(2, fmt::format("{:.7f}", engine::Random().Unit()));
}

void PushLogin() {
  if (const int64_t away = getUserStateTime("logout"); away > 0) State().curData.Set("interval", away);
  PushEvent(kLogin, State().curData);
}

void PushLogout() {
  // By the time the batch runs, curData may already describe the next account, so the one being
  // left is read from oldData.
  Value data = GetUserData(&State().oldData);
  data.Set("gameSessionStart", State().gameSessionStart);
  if (const int64_t duration = getUserStateTime("login"); duration > 0) data.Set("duration", duration);
  PushEvent(kLogout, data);
}

void SendBatch() {
  // Emptying the list here lets the next AddEvent schedule a new batch.
  const std::vector<std::string> kinds = std::exchange(State().eventNames, {});
  const bool loggedIn = std::ranges::count(kinds, kLogin) > 0;
  for (const std::string& kind : kinds) {
    if (kind == kFirstStart) PushEvent(kFirstStart);
    if (kind == kLogin) PushLogin();
    if (kind == kLogout) PushLogout();
    // A login already carries the level.
    if (kind == kLevelUp && !loggedIn) PushEvent(kLevelUp, GetUserData());
  }
  SendData();
}

/// The wait hangs on the engine's frame and on no scene object, so that reloading the scene cannot lose a batch.
void ScheduleBatch() {
  engine::Engine::FrameStarted.Subscribe(&State(), [due = engine::Time::RealNow() + kBatchSeconds] {
    if (engine::Time::RealNow() < due) return;
    // Removed before sending, so that the batch goes out once and not on every later frame.
    engine::Engine::FrameStarted.Unsubscribe(&State());
    SendBatch();
  });
}

}  // namespace

std::string GetStorage(const std::string& key) { return engine::Prefs().GetString(kStoragePrefix + key); }
void SetStorage(const std::string& key, const std::string& value) {
  engine::Prefs().SetString(kStoragePrefix + key, value);
}
void RemoveStorage(const std::string& key) { engine::Prefs().DeleteKey(kStoragePrefix + key); }

int64_t GetTime() { return UnixMilliseconds(); }
int GetTimeSeconds() { return engine::ToInt(static_cast<double>(GetTime() / 1000)); }

void SetAppProfile(const std::string& key, Value value) { State().appProfile.Set(key, std::move(value)); }
Value GetAppProfile(const std::string& key) { return State().appProfile[key]; }
void SetReportEnable(bool enable) { State().reportEnable = enable; }

void Init() {
  Client& client = State();
  client.deviceID = GetStorage("deviceId");
  if (client.deviceID.empty()) {
    client.deviceID = NewDeviceId();
    SetStorage("deviceId", client.deviceID);
    // May be asked for again below when the installation is new too; AddEvent keeps one of each
    // kind, so a single event results.
    AddEvent(kFirstStart);
  }
  client.deviceProfile.Set("deviceId", client.deviceID);

  const std::optional<Value> logins = StoredJson("login", &Value::IsList, "The analytics client's login records");
  client.loginCache = logins ? logins->AsList() : Value::List();
  client.oldData = StoredObject("userData", "The analytics client's user data");

  Value installed = StoredObject("appProfile", "The analytics client's application profile");
  // Stored user data is carried on only for a known installation time and the same appKey.
  // Otherwise this counts as a new installation: the profile is stamped afresh and the old login,
  // session and user entries are deleted from storage.
  if (installed.Find("installationTime") && installed.Find("appKey") &&
      installed["appKey"] == GetAppProfile("appKey")) {
    client.curData = client.oldData;
  } else {
    installed.Set("appKey", GetAppProfile("appKey"));
    installed.Set("installationTime", GetTime());
    SetStorage("appProfile", JSON::stringify(installed));
    AddEvent(kFirstStart);
    for (const char* key : {"login", "sessionId", "userData"}) RemoveStorage(key);
  }

  SetAppProfile("sdkVersion", "1.0.0");
  SetAppProfile("installationTime", installed["installationTime"]);
  // A version set by the caller before Init wins over the one in the settings.
  if (!client.appProfile.Find("version")) SetAppProfile("version", sdk::Settings().version);

  SetAccountID(client.userID);
  AddEvent(kLogin);
  AddLoginCache("login");
}

// Switches the account. Mission records are stored per account, so the new account's are loaded
// first. With no earlier userID the value is simply recorded; the same userID changes nothing
// more; a different one notes a logout and a login.
void SetAccountID(const std::string& value) {
  Client& client = State();
  client.userID = value;
  client.missionList = StoredObject("mission" + value, "The analytics client's mission records");
  if (const Value* current = client.curData.Find("userID")) {
    if (*current == value) return;
    // Must happen before curData takes the new userID: going from a to b, the logout then carries
    // a and the login b.
    CopyPresent(client.curData, client.oldData, {"gameSessionID", "userID"});
    AddEvent(kLogout);
    AddEvent(kLogin);
    AddLoginCache("login");
  }
  SetUserProfile("userID", value);
}

// An unchanged value returns early, which spares both the write to storage and a batch.
void SetUserProfile(const std::string& name, const Value& value) {
  Value& user = State().curData;
  if (user.Find(name) && user[name] == value) return;
  user.Set(name, value);
  SetStorage("userData", JSON::stringify(user));
  AddEvent(kUserChanged);
}

// The event reads the level only when the batch is sent. Going 3, 4, 5 within one wait sends a
// single level-up with 5 and leaves 4 in oldData; if a login is in the same batch, the login
// carries the level instead.
void SetLevel(int level) {
  Client& client = State();
  if (client.curData["level"] == level) return;
  CopyPresent(client.curData, client.oldData, {"level"});
  client.curData.Set("leveluptime", GetTime());
  client.curData.Set("level", level);
  AddEvent(kLevelUp);
}

// Picks the identifying entries from the source, or from curData when it is null, and leaves out
// those that are absent.
Value GetUserData(const Value* source, Value target) {
  CopyPresent(source ? *source : State().curData, target, {"gameSessionID", "userID", "level", "gameServer"});
  return target;
}

void AddLoginCache(const std::string& name) {
  Value::List& logins = State().loginCache;
  logins.push_back(
      Value::Map{{"name", name}, {"device", State().deviceID}, {"user", State().userID}, {"time", GetTime()}});
  // Trims in blocks: the 31st record removes the oldest 15 and leaves 16.
  if (logins.size() > kMaxLoginRecords) logins.erase(logins.begin(), logins.begin() + kMaxLoginRecords / 2);
  SetStorage("login", JSON::stringify(logins));
}

// Zero means either that no such record exists or that less than a second has passed, so callers
// use positive values only.
int64_t getUserStateTime(const std::string& name) { return SecondsSince(State().loginCache, "name", name).value_or(0); }

void AddEvent(const std::string& id) {
  std::vector<std::string>& kinds = State().eventNames;
  // Tested before the kind is added: the first kind in an empty list starts the wait, and later
  // ones join the same batch.
  if (kinds.empty()) ScheduleBatch();
  if (std::ranges::count(kinds, id) == 0) kinds.push_back(id);
}

// An occurTime of 0 stands for now, and null data leaves the data member out of the event.
void PushEvent(const std::string& id, const Value& data, int64_t occurTime) {
  Value event = Value::Map{{"id", id}, {"occurTime", occurTime != 0 ? occurTime : GetTime()}};
  if (!data.IsNull()) event.Set("data", data);
  State().events.push_back(std::move(event));
}

engine::HttpRequest SendData() {
  Client& client = State();
  // With reporting off, events stay queued and go out with the first send after it is turned on.
  if (!client.reportEnable || client.events.empty()) return nullptr;
  const Value batch = Value::Map{{"appProfile", client.appProfile},
                                 {"deviceProfile", client.deviceProfile},
                                 {"events", std::exchange(client.events, {})}};
  const std::string& service = sdk::Settings().serviceUrl;
  return service.empty() ? nullptr : engine::Http().Post(service + "/g/v1", {{"data", JSON::stringify(batch)}});
}

void SendEvent(const std::string& id, const Value& data, int64_t occurTime) {
  PushEvent(id, data, occurTime);
  SendData();
}

void OnLogout() { SendEvent(kLogout); }

// Custom values wait for the next SendMission, which attaches them all and clears them.
void SetCustomEvent(const std::string& key, Value value) { State().customEvent.Set(key, std::move(value)); }

// Reports a mission's change of status at once and keeps a short history per mission, from which
// the time taken is worked out. A mission without a name is ignored.
void SendMission(const std::string& mission, int status, const std::string& cause) {
  if (mission.empty()) return;
  Client& client = State();
  Value::List history = client.missionList[mission].IsList() ? client.missionList[mission].AsList() : Value::List();

  Value data = GetUserData();
  data.Set("mission", mission);
  data.Set("status", status);
  if (!cause.empty()) data.Set("cause", cause);
  // Only a begun record carries a time, the one SecondsSince looks for: begun at 10,000 ms and
  // ended at 75,500 ms gives a timeConsuming of 65.
  if (status == kMissionBegun) data.Set("time", GetTime());
  if (const auto taken = SecondsSince(history, "status", kMissionBegun); taken && status == kMissionEnded) {
    data.Set("timeConsuming", *taken);
  }
  if (!client.customEvent.AsMap().empty()) data.Set("custom", std::exchange(client.customEvent, Value::Map()));

  // Making room before the append holds the history at four records; the fifth pushes out the
  // oldest.
  if (history.size() >= kMaxMissionRecords) history.erase(history.begin());
  history.push_back(data);
  client.missionList.Set(mission, std::move(history));
  // Saved under the account's own key, where SetAccountID finds it again.
  SetStorage("mission" + client.userID, JSON::stringify(client.missionList));
  SetStorage("missionNum" + client.userID, mission);
  SendEvent(kMission, data);
}

}  // namespace game::KavojsGA
