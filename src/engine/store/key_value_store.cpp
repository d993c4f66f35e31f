#include "engine/store/key_value_store.h"

#include <fmt/core.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/static.h"
#include "engine/store/prefs_file.h"

namespace engine {

KeyValueStore::KeyValueStore() = default;
KeyValueStore::~KeyValueStore() = default;

void KeyValueStore::Open(const std::string& folder) {
  auto file = std::make_unique<PrefsFile>(folder);
  _values = file->Read();
  _file = std::move(file);
  _changed.clear();
}

namespace {

/// What a stored value is, as the log says it.
std::string_view KindOf(const StoredValue& value) {
  constexpr std::string_view kKinds[] = {"a whole number", "a real number", "text", "bytes"};
  static_assert(std::size(kKinds) == std::variant_size_v<StoredValue>);
  return kKinds[value.index()];
}

bool HoldsNothing(const StoredValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return text->empty();
  if (const auto* bytes = std::get_if<StoredBytes>(&value)) return bytes->bytes.empty();
  return false;
}

}  // namespace

template <class T>
const T* KeyValueStore::Find(std::string_view key, std::string_view kind) {
  const auto entry = _values.find(key);
  if (entry == _values.end()) return nullptr;
  if (const T* value = std::get_if<T>(&entry->second)) return value;
  KeepUnusable(key, fmt::format("it holds {}, not {}", KindOf(entry->second), kind));
  return nullptr;
}

void KeyValueStore::KeepUnusable(std::string_view key, std::string_view problem) {
  if (const auto copy = KeepCopy(key)) {
    LogWarning(
        "The stored {} cannot be used ({}). The game goes on as if it were not there, and it is kept as it was {}.",
        key, problem, DescribeCopy(*copy));
  }
}

bool KeyValueStore::HasKey(std::string_view key) const { return _values.contains(key); }

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) {
  const auto* text = Find<std::string>(key, "text");
  return text ? *text : std::string(fallback);
}

int KeyValueStore::GetInt(std::string_view key, int fallback) {
  const auto* number = Find<std::int64_t>(key, "a whole number");
  if (!number) return fallback;
  if (std::in_range<int>(*number)) return static_cast<int>(*number);
  KeepUnusable(key, fmt::format("it holds {}, a whole number out of range", *number));
  return fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) {
  const auto* number = Find<double>(key, "a real number");
  if (!number) return fallback;
  if (!std::isfinite(*number) || std::abs(*number) <= std::numeric_limits<float>::max()) {
    return static_cast<float>(*number);
  }
  KeepUnusable(key, fmt::format("it holds {}, a real number out of range", *number));
  return fallback;
}

std::optional<StoredValue> KeyValueStore::GetValue(std::string_view key) const {
  const auto entry = _values.find(key);
  return entry == _values.end() ? std::nullopt : std::optional(entry->second);
}

std::optional<std::string> KeyValueStore::KeepCopy(std::string_view key) {
  const auto entry = _values.find(key);
  if (entry == _values.end() || HoldsNothing(entry->second)) return std::nullopt;
  for (int number = 1;; ++number) {
    std::string copy = fmt::format("{}.corrupt-{}", key, number);
    const auto taken = _values.find(copy);
    if (taken == _values.end()) {
      SetValue(copy, entry->second);
      return copy;
    }
    if (taken->second == entry->second) return std::nullopt;
  }
}

std::string KeyValueStore::DescribeCopy(std::string_view copy) const {
  const std::string file = FilePath();
  return file.empty() ? fmt::format("under the key {}", copy) : fmt::format("under the key {} in {}", copy, file);
}

void KeyValueStore::SetString(std::string_view key, std::string value) { SetValue(key, std::move(value)); }
void KeyValueStore::SetInt(std::string_view key, int value) { SetValue(key, std::int64_t{value}); }
void KeyValueStore::SetFloat(std::string_view key, float value) { SetValue(key, double{value}); }

void KeyValueStore::SetValue(std::string_view key, StoredValue value) {
  const auto entry = _values.find(key);
  if (entry != _values.end() && entry->second == value) return;
  _values.insert_or_assign(std::string(key), std::move(value));
  _changed.emplace(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
  if (const auto entry = _values.find(key); entry != _values.end()) {
    _changed.insert(entry->first);
    _values.erase(entry);
  }
}

void KeyValueStore::DeleteAll() {
  for (const auto& entry : _values) _changed.insert(entry.first);
  _values.clear();
}

bool KeyValueStore::Save() {
  if (_file && HasUnsavedChanges()) {
    try {
      _file->Write(_values, _changed);
    } catch (const std::runtime_error& error) {
      LogError("Could not save, the previous save stands: {}", error.what());
      _saveFails = true;
      return false;
    }
  }
  _changed.clear();
  _saveFails = false;
  return true;
}

bool KeyValueStore::HasUnsavedChanges() const { return !_changed.empty() || (_file && !_file->HoldsAll()); }

std::string KeyValueStore::FilePath() const { return _file ? _file->Path() : std::string(); }

KeyValueStore& Prefs() {
  static Static<KeyValueStore> store;
  return *store;
}

}  // namespace engine
