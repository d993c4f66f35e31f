#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/scene/component.h"
#include "engine/store/key_value_store.h"
#include "tools/storage/json_util.h"

namespace tools {

/// Flags in the key-value store, held as 1 and 0. Setting one saves the store.
namespace PlayerPrefUtil {

inline constexpr std::string_view WAS_LOGGED_IN_TO_FACEBOOK = "WasLoggedInToFacebook";

bool GetBoolean(std::string_view key, bool defaultValue = false);
void SetBoolean(std::string_view key, bool value);
inline bool GetWasLoggedInToFacebook() { return GetBoolean(WAS_LOGGED_IN_TO_FACEBOOK); }
inline void SetWasLoggedInToFacebook(bool isLoggedIn) { SetBoolean(WAS_LOGGED_IN_TO_FACEBOOK, isLoggedIn); }

/// Stores the text and saves; without one, what is stored stays.
void SaveText(std::string_view key, const std::optional<std::string>& text);
/// Copies a stored value that could not be read to a key of its own, the key + ".corrupt-1" or the next number free, so
/// that replacing it loses nothing, however often that happens. The copy is exact and of the same kind, text, number
/// or bytes. Gives the copy's key, or none when nothing was stored or an empty text or no bytes.
std::optional<std::string> KeepUnreadable(const std::string& key);
/// Where that copy lies, for the log: its key and the file.
std::string DescribeKept(const std::string& copy);
/// Why the key cannot be read as text when it holds a value of another kind, such as "it holds a whole number, not
/// text"; empty when it holds text or nothing.
std::string NotText(std::string_view key);
/// The same for a whole number.
std::string NotWholeNumber(std::string_view key);
/// The JSON value of the given shape (`&engine::Value::IsMap`, say) stored under `key`, or none when nothing is
/// stored. A text that is not such a value, or a value that is not text, is set aside as `KeepUnreadable` does, with a
/// warning that names `what` and the copy, and reads as none too.
std::optional<engine::Value> ReadKeptJson(std::string_view key, bool (engine::Value::*isShape)() const,
                                          std::string_view what);
/// For a value read by `ReadKeptJson` whose contents the caller cannot use: it is set aside as `KeepUnreadable` does,
/// with the same warning, naming `what`, the copy and the problem when one is given.
void SetAsideUnreadable(std::string_view key, std::string_view what, std::string_view problem = {});
/// For a value read by `ReadKeptJson` of which some entries had to be dropped: the whole of what is stored is set aside
/// as `KeepUnreadable` does, with a warning that names `what` and the copy, before a save replaces it by the rest.
void KeepPartlyRead(std::string_view key, std::string_view what);

}  // namespace PlayerPrefUtil

/// A value under one key of the key-value store: read on first use, and saved on every assignment.
template <class T>
class BasePlayerPrefField {
 public:
  BasePlayerPrefField(std::string key, T defaultValue)
      : PlayerPrefKey(std::move(key)), DefaultValue(std::move(defaultValue)) {
    if (PlayerPrefKey.empty()) throw std::invalid_argument("Player pref key must not be null or empty");
  }
  virtual ~BasePlayerPrefField() = default;

  T& Value() {
    if (!_cache) LoadData();
    return *_cache;
  }
  void SetValue(T value) {
    SetPlayerPrefData(value);
    _cache = std::move(value);
  }
  void LoadData() { _cache = GetPlayerPrefData(); }
  /// Saves what has been changed through `Value`.
  void SaveChanges() { SetPlayerPrefData(Value()); }

  const std::string PlayerPrefKey;
  const T DefaultValue;

 protected:
  virtual T GetPlayerPrefData() = 0;
  virtual void SetPlayerPrefData(const T& value) = 0;

  /// For a key that holds nothing usable, for the reason given. What it did hold is kept, and the log says where.
  T FallBackToDefault(std::string_view problem) {
    if (const auto copy = PlayerPrefUtil::KeepUnreadable(PlayerPrefKey)) {
      engine::LogError("The saved {} cannot be read ({}). The game started afresh, and the unreadable text is kept {}.",
                       PlayerPrefKey, JsonUtil::LogExcerpt(problem), PlayerPrefUtil::DescribeKept(*copy));
    }
    SetPlayerPrefData(DefaultValue);
    return DefaultValue;
  }

 private:
  std::optional<T> _cache;
};

/// A stored flag.
class BooleanPlayerPrefField : public BasePlayerPrefField<bool> {
 public:
  using BasePlayerPrefField::BasePlayerPrefField;

  explicit operator bool() { return Value(); }
  bool operator==(bool other) { return Value() == other; }

 private:
  bool GetPlayerPrefData() override {
    if (const std::string problem = PlayerPrefUtil::NotWholeNumber(PlayerPrefKey); !problem.empty()) {
      return FallBackToDefault(problem);
    }
    return PlayerPrefUtil::GetBoolean(PlayerPrefKey, DefaultValue);
  }
  void SetPlayerPrefData(const bool& value) override { PlayerPrefUtil::SetBoolean(PlayerPrefKey, value); }
};

/// A stored text.
class StringPlayerPrefField : public BasePlayerPrefField<std::string> {
 public:
  using BasePlayerPrefField::BasePlayerPrefField;

 private:
  std::string GetPlayerPrefData() override {
    if (const std::string problem = PlayerPrefUtil::NotText(PlayerPrefKey); !problem.empty()) {
      return FallBackToDefault(problem);
    }
    return engine::Prefs().GetString(PlayerPrefKey, DefaultValue);
  }
  void SetPlayerPrefData(const std::string& value) override { PlayerPrefUtil::SaveText(PlayerPrefKey, value); }
};

/// A whole record stored as JSON. A missing or unreadable one is replaced by the default at once.
template <class T>
class ClassPlayerPrefField : public BasePlayerPrefField<T> {
 public:
  using BasePlayerPrefField<T>::BasePlayerPrefField;

 private:
  T GetPlayerPrefData() override {
    if (const std::string problem = PlayerPrefUtil::NotText(this->PlayerPrefKey); !problem.empty()) {
      return this->FallBackToDefault(problem);
    }
    const std::string text = engine::Prefs().GetString(this->PlayerPrefKey);
    if (text.empty()) return this->FallBackToDefault("it is empty");
    try {
      if (std::optional<T> stored = JsonUtil::Read<T>(text)) return *std::move(stored);
      return this->FallBackToDefault("it is null");
    } catch (const std::exception& error) {
      return this->FallBackToDefault(error.what());
    }
  }
  void SetPlayerPrefData(const T& value) override {
    PlayerPrefUtil::SaveText(this->PlayerPrefKey, JsonUtil::Serialize(value));
  }
};

template <class T>
using StructPlayerPrefField = ClassPlayerPrefField<T>;

/// A data asset stored as JSON. What it loads lives on an inactive object of its own.
template <class T>
class DataAssetPlayerPrefField : public BasePlayerPrefField<engine::Ref<T>> {
 public:
  using BasePlayerPrefField<engine::Ref<T>>::BasePlayerPrefField;

 private:
  engine::Ref<T> GetPlayerPrefData() override {
    if (const std::string problem = PlayerPrefUtil::NotText(this->PlayerPrefKey); !problem.empty()) {
      return this->FallBackToDefault(problem);
    }
    const std::string text = engine::Prefs().GetString(this->PlayerPrefKey);
    if (text.empty()) return this->FallBackToDefault("it is empty");
    engine::Object& holder = engine::Object::Create(this->PlayerPrefKey);
    holder.SetActive(false);
    holder.KeepAcrossScenes();
    T& asset = holder.AddComponent<T>();
    try {
      JsonUtil::PopulateObject(text, asset);
      return asset;
    } catch (const std::exception& error) {
      holder.Destroy();
      return this->FallBackToDefault(error.what());
    }
  }
  void SetPlayerPrefData(const engine::Ref<T>& value) override {
    PlayerPrefUtil::SaveText(this->PlayerPrefKey, value ? JsonUtil::Serialize(*value) : "");
  }
};

}  // namespace tools
