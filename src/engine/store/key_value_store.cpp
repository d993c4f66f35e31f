#include "engine/store/key_value_store.h"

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

template <class T>
const T* KeyValueStore::Find(std::string_view key) const {
  const auto entry = _values.find(key);
  return entry == _values.end() ? nullptr : std::get_if<T>(&entry->second);
}

bool KeyValueStore::HasKey(std::string_view key) const { return _values.contains(key); }

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto* text = Find<std::string>(key);
  return text ? *text : std::string(fallback);
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
  const auto* number = Find<std::int64_t>(key);
  return number && std::in_range<int>(*number) ? static_cast<int>(*number) : fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
  const auto* number = Find<double>(key);
  return number ? static_cast<float>(*number) : fallback;
}

std::optional<StoredValue> KeyValueStore::GetValue(std::string_view key) const {
  const auto entry = _values.find(key);
  return entry == _values.end() ? std::nullopt : std::optional(entry->second);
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
      return false;
    }
  }
  _changed.clear();
  return true;
}

bool KeyValueStore::HasUnsavedChanges() const { return !_changed.empty() || (_file && !_file->HoldsAll()); }

std::string KeyValueStore::FilePath() const { return _file ? _file->Path() : std::string(); }

KeyValueStore& Prefs() {
  static Static<KeyValueStore> store;
  return *store;
}

}  // namespace engine
