#pragma once

#include <string>

#include "engine/base/value.h"
#include "engine/http/http_client.h"

/// The client of the game-analytics service. It reports starts, logins, level-ups and missions: kinds of event are
/// queued, and one second of real time later they go out in a single post. A post that fails is not repeated.
namespace game::KavojsGA {

/// Values of the key-value store that belong to this client.
std::string GetStorage(const std::string& key);
void SetStorage(const std::string& key, const std::string& value);
void RemoveStorage(const std::string& key);

/// Since 1970, in milliseconds and in seconds.
int64_t GetTime();
int GetTimeSeconds();

/// The application profile goes out with every batch. An absent key reads as null.
void SetAppProfile(const std::string& key, engine::Value value);
engine::Value GetAppProfile(const std::string& key);
/// While it is off, events gather and nothing is posted.
void SetReportEnable(bool enable);

/// Call once, after filling the application profile.
void Init();

void SetAccountID(const std::string& value);
void SetUserProfile(const std::string& name, const engine::Value& value);
inline void SetAccountType(int type) { SetUserProfile("accountType", type); }
inline void SetAccountName(const std::string& name) { SetUserProfile("account", name); }
inline void SetGender(const engine::Value& gender) { SetUserProfile("sex", gender); }
inline void SetAge(int age) { SetUserProfile("age", age); }
void SetLevel(int level);
/// Copies what identifies the player from `source` (by default the current user data) into `target`.
engine::Value GetUserData(const engine::Value* source = nullptr, engine::Value target = engine::Value::Map());

void AddLoginCache(const std::string& name);
/// Seconds since the newest login record of that name; 0 when there is none.
int64_t getUserStateTime(const std::string& name);

/// Queues a kind of event for the next batch.
void AddEvent(const std::string& id);
/// Adds an event to the next post; an `occurTime` of 0 means now.
void PushEvent(const std::string& id, const engine::Value& data = {}, int64_t occurTime = 0);
/// Posts the pushed events now; gives no request when nothing was posted.
engine::HttpRequest SendData();
void SendEvent(const std::string& id, const engine::Value& data = {}, int64_t occurTime = 0);
void OnLogout();

inline constexpr int kMissionBegun = 1;
inline constexpr int kMissionEnded = 2;
/// Adds a value to the next mission event.
void SetCustomEvent(const std::string& key, engine::Value value);
void SendMission(const std::string& mission, int status, const std::string& cause = "");

}  // namespace game::KavojsGA
