#pragma once

#include <fmt/format.h>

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
/// The JSON value of the given shape (`&engine::Value::IsMap`, say) stored under `key`, or none when nothing is
/// stored. A text that is not such a value is set aside as `KeyValueStore::KeepCopy` does, with a warning that names
/// `what` and the copy, and reads as none too; so does a value that is not text, which the store itself keeps.
std::optional<engine::Value> ReadKeptJson(std::string_view key, bool (engine::Value::*isShape)() const,
                                          std::string_view what);
/// For a value read by `ReadKeptJson` whose contents the caller cannot use: it is set aside as
/// `KeyValueStore::KeepCopy` does, with the same warning, naming `what` and the copy.
void SetAsideUnreadable(std::string_view key, std::string_view what);
/// For a value read by `ReadKeptJson` of which some entries had to be dropped: the whole of what is stored is set aside
/// as `KeyValueStore::KeepCopy` does, with a warning that names `what` and the copy, before a save replaces it by the
/// rest.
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

  /// For a key that holds nothing usable, for the reason given. What it did hold is kept, and the log says where; a
  /// value of another kind was kept by the store as it was read. The last good copy of the save may still hold what
  /// can be read; only without it does the default stand.
  T FallBackToDefault(std::string_view problem) {
    const auto copy = engine::Prefs().KeepCopy(PlayerPrefKey);
    const std::string kept = copy ? engine::Prefs().DescribeCopy(*copy) : std::string();
    if (engine::Prefs().TakeLastGood(PlayerPrefKey)) {
      if (copy) {
        engine::LogWarning("The saved {} cannot be read ({}), and the unreadable text is kept {}.", PlayerPrefKey,
                           JsonUtil::LogExcerpt(problem), kept);
      }
      return GetPlayerPrefData();
    }
    if (copy) {
      engine::LogError("The saved {} cannot be read ({}). The game started afresh, and the unreadable text is kept {}.",
                       PlayerPrefKey, JsonUtil::LogExcerpt(problem), kept);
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
  bool GetPlayerPrefData() override { return PlayerPrefUtil::GetBoolean(PlayerPrefKey, DefaultValue); }
  void SetPlayerPrefData(const bool& value) override { PlayerPrefUtil::SetBoolean(PlayerPrefKey, value); }
};

/// A stored text.
class StringPlayerPrefField : public BasePlayerPrefField<std::string> {
 public:
  using BasePlayerPrefField::BasePlayerPrefField;

 private:
  std::string GetPlayerPrefData() override { return engine::Prefs().GetString(PlayerPrefKey, DefaultValue); }
  void SetPlayerPrefData(const std::string& value) override { PlayerPrefUtil::SaveText(PlayerPrefKey, value); }
};

/// A whole record stored as JSON. A missing or unreadable one is replaced by the default at once.
template <class T>
class ClassPlayerPrefField : public BasePlayerPrefField<T> {
 public:
  using BasePlayerPrefField<T>::BasePlayerPrefField;

  /// What keeps a stored value from reading as a record, as the field reads it, or none when it reads as one.
  static std::optional<std::string> ProblemWith(const engine::StoredValue& stored) {
    const auto* text = std::get_if<std::string>(&stored);
    if (!text) return fmt::format("it holds {}, not text", engine::KindOf(stored));
    if (text->empty()) return "it is empty";
    try {
      if (!JsonUtil::Read<T>(*text)) return "it is null";
      return std::nullopt;
    } catch (const std::exception& error) {
      return JsonUtil::LogExcerpt(error.what());
    }
  }

 private:
  T GetPlayerPrefData() override {
    // A value of another kind than text reads as empty.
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
