#include "engine/store/key_value_store.h"

#include <fmt/core.h>

#include <algorithm>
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
  _touched.clear();
  _taken.clear();
  _setAside = _keepsLastGood = false;
  _lastGoodKept.reset();
  // Everything is decided over what the two files read before anything is written: the owners first, before any of
  // them reads its grants, then what else the file does not tell.
  for (const auto& [owner, unusable] : _owners) SettleOwner(owner, unusable);
  TakeUntold();
  // Then one write: what came from the copy, what was set aside, and a damaged file's replacement go in at once, so
  // that a game stopped at any moment finds either the file as it was, and decides the same again, or all of it.
  if (HasUnsavedChanges()) Save();
}

void KeyValueStore::Tie(std::string_view owner, std::initializer_list<std::string_view> grants, Unusable unusable) {
  for (const std::string_view grant : grants) _ties.insert_or_assign(std::string(grant), std::string(owner));
  _owners.insert_or_assign(std::string(owner), std::move(unusable));
}

namespace {

/// How often the last good copy is brought up to date while the game plays without trouble.
constexpr std::chrono::minutes kLastGoodEvery{5};

bool HoldsNothing(const StoredValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return text->empty();
  if (const auto* bytes = std::get_if<StoredBytes>(&value)) return bytes->bytes.empty();
  return false;
}

}  // namespace

std::string_view KindOf(const StoredValue& value) {
  constexpr std::string_view kKinds[] = {"a whole number", "a real number", "text", "bytes"};
  static_assert(std::size(kKinds) == std::variant_size_v<StoredValue>);
  return kKinds[value.index()];
}

std::optional<std::string> KeepNumberedCopy(StoredValues& values, std::string_view key, const StoredValue& value) {
  if (HoldsNothing(value)) return std::nullopt;
  for (int number = 1;; ++number) {
    std::string copy = fmt::format("{}.corrupt-{}", key, number);
    const auto taken = values.find(copy);
    if (taken == values.end()) {
      values.emplace(copy, value);
      return copy;
    }
    if (taken->second == value) return std::nullopt;
  }
}

template <class T>
const T* KeyValueStore::Find(std::string_view key, std::string_view kind) {
  const auto entry = _values.find(key);
  if (entry == _values.end()) return nullptr;
  if (const T* value = std::get_if<T>(&entry->second)) return value;
  if (KeepUnusable(key, fmt::format("it holds {}, not {}", KindOf(entry->second), kind))) return Find<T>(key, kind);
  return nullptr;
}

bool KeyValueStore::KeepUnusable(std::string_view key, std::string_view problem) {
  const auto copy = KeepCopy(key);
  const std::string kept = copy ? DescribeCopy(*copy) : std::string();
  const bool taken = TakeLastGood(key);
  if (copy) {
    LogWarning("The stored {} cannot be used ({}). The game goes on {}, and it is kept as it was {}.", key, problem,
               taken ? "with what the last good copy holds" : "as if it were not there", kept);
  }
  return taken;
}

void KeyValueStore::SettleOwner(const std::string& owner, const Unusable& unusable) {
  const auto problemWith = [&](const StoredValue& value) { return unusable ? unusable(value) : std::nullopt; };
  const std::optional<StoredValue> held = GetValue(owner);
  const std::optional<std::string> problem = held ? problemWith(*held) : std::nullopt;
  if (held && !problem) {
    // The file's own: a grant whose row it does not give comes from the copy only where the copy holds it as the file
    // last saved it. Elsewhere what the copy holds may be paid already, or never paid for.
    StoredKeys untold;
    for (const auto& [grant, itsOwner] : _ties) {
      if (itsOwner == owner && !_file->Tells(grant)) untold.insert(grant);
    }
    if (untold.empty()) return;
    if (!CopyHoldsTheGrants()) {
      LogWarning(
          "The save no longer gives {}, which go with its {}, and its last good copy does not hold them as the save "
          "last wrote them: the game goes on without them.",
          NameKeys(untold), owner);
      return;
    }
    const StoredValues& good = *_file->LastGood();
    StoredKeys given;
    for (const std::string& grant : untold) {
      const auto kept = good.find(grant);
      Take(grant, kept == good.end() ? std::nullopt : std::optional(kept->second));
      if (kept != good.end()) given.insert(grant);
    }
    LogWarning("The save no longer gives {}, which go with its {}: they were taken from its last good copy {}{}.",
               NameKeys(untold), owner, _file->LastGoodPath(),
               given.size() == untold.size()
                   ? ""
                   : fmt::format(", which holds {} of them", given.empty() ? "none" : NameKeys(given)));
    return;
  }
  if (!held && _file->Tells(owner)) {
    // A sound file without the owner, as after a tool removed it: the game starts anew, which paid for nothing.
    return SetAsideGrants(owner, fmt::format("the save holds no {} to go with it", owner));
  }
  // Damage took the owner away, or it cannot be used: the copy's stands in for it, with the grants as the copy holds
  // them, when it can be used.
  const std::optional<std::string> copy = held ? KeepCopy(owner) : std::nullopt;
  const std::string kept = copy ? fmt::format(", and what the save held is kept {}", DescribeCopy(*copy)) : "";
  const std::optional<StoredValues>& good = _file->LastGood();
  const auto inCopy = good ? good->find(owner) : StoredValues::const_iterator();
  if (good && inCopy != good->end() && !problemWith(inCopy->second)) {
    const StoredKeys grants = TakeWithGrants(owner, *good);
    const std::string withGrants =
        grants.empty() ? "" : fmt::format(", with the grants tied to it as the copy holds them: {}", NameKeys(grants));
    if (!held) {
      LogWarning("The save no longer gives {}. The game goes on with what the last good copy {} holds under it{}.",
                 owner, _file->LastGoodPath(), withGrants);
      return;
    }
    LogWarning(
        "The stored {} cannot be used ({}). The game goes on with what the last good copy {} holds under it{}{}.",
        owner, *problem, _file->LastGoodPath(), withGrants, kept);
    return;
  }
  Put(owner, std::nullopt);
  if (held) {
    LogError("The stored {} cannot be used ({}). The game started afresh{}.", owner, *problem, kept);
  } else if (!_file->ReadSound()) {
    // A first start, or one after the save was removed, has nothing to say of it.
    LogError(
        "The save no longer gives {}, and its last good copy holds none that can be used. The game started afresh.",
        owner);
  }
  SetAsideGrants(owner, fmt::format("the game plays no {} that it goes with", owner));
}

void KeyValueStore::SetAsideGrants(const std::string& owner, std::string_view why) {
  for (const auto& [grant, itsOwner] : _ties) {
    if (itsOwner != owner || !_values.contains(grant)) continue;
    if (const auto copy = KeepCopy(grant)) {
      LogWarning("What the save held under {} is kept {}, and never paid: {}.", grant, DescribeCopy(*copy), why);
    }
    Put(grant, std::nullopt);
  }
}

bool KeyValueStore::CopyHoldsTheGrants() {
  const std::optional<std::int64_t> mark = _file->GrantsMark();
  return mark && _file->LastGood() && _file->LastGoodMark() == mark;
}

std::int64_t KeyValueStore::NextGrantsMark() {
  // Past the copy's mark too, so that a save restored from an older one, or a copy that a troubled start left as it
  // was, never comes to hold the mark of a copy that it did not write.
  const std::int64_t last = std::max(_file->GrantsMark().value_or(0), _file->LastGoodMark().value_or(0));
  return last < std::numeric_limits<std::int32_t>::max() ? last + 1 : 1;
}

void KeyValueStore::TakeUntold() {
  if (_file->TellsAll()) return;
  const std::optional<StoredValues>& good = _file->LastGood();
  if (!good) return;
  // The owners and their grants are settled already, each with a line of its own.
  StoredKeys taken;
  for (const auto& entry : *good) {
    const std::string& key = entry.first;
    if (_file->Tells(key) || _ties.contains(key) || _owners.contains(key)) continue;
    Take(key, entry.second);
    taken.insert(key);
  }
  if (taken.empty()) return;
  LogWarning("The save did not give {} of the values that its last good copy {} holds, which were taken from it: {}.",
             taken.size(), _file->LastGoodPath(), NameKeys(taken));
}

StoredKeys KeyValueStore::TakeWithGrants(const std::string& key, const StoredValues& good) {
  Take(key, good.at(key));
  StoredKeys grants;
  for (const auto& [grant, owner] : _ties) {
    if (owner != key || _touched.contains(grant)) continue;
    const auto kept = good.find(grant);
    const std::optional<StoredValue> given = kept == good.end() ? std::nullopt : std::optional(kept->second);
    if (GetValue(grant) == given) continue;
    // What the save held of it was paid or owed by the progress given up: it is kept as it was, and never paid.
    if (const auto copy = KeepCopy(grant)) {
      LogWarning(
          "What the save held under {} goes with the progress that the last good copy replaced: it is kept {}, "
          "and never paid.",
          grant, DescribeCopy(*copy));
    }
    Take(grant, given);
    grants.insert(grant);
  }
  return grants;
}

void KeyValueStore::Take(const std::string& key, const std::optional<StoredValue>& value) {
  Put(key, value);
  _taken.insert(key);
}

bool KeyValueStore::TakeLastGood(std::string_view key) {
  const auto held = _values.find(key);
  if (!_file || held == _values.end()) return false;
  const std::optional<StoredValues>& good = _file->LastGood();
  if (!good) return false;
  const auto kept = good->find(key);
  if (kept == good->end() || kept->second == held->second) return false;
  // A grant comes with its owner, or alone from a copy that holds it as the save last wrote it.
  if (const auto tie = _ties.find(key); tie != _ties.end() && !_taken.contains(tie->second) && !CopyHoldsTheGrants()) {
    return false;
  }
  const StoredKeys grants = TakeWithGrants(kept->first, *good);
  LogWarning("The game goes on with what the last good copy {} holds under {}{}.", _file->LastGoodPath(), key,
             grants.empty()
                 ? ""
                 : fmt::format(", and with the grants tied to it as the copy holds them: {}", NameKeys(grants)));
  return true;
}

void KeyValueStore::KeepLastGood() {
  // A start that needed the copy leaves it as it is, for what else it may still have to give.
  _keepsLastGood = _file && _file->ReadSound() && _taken.empty();
  _lastGoodKept.reset();
  // The copy holds what the file does: with changes still to save, the next save that succeeds keeps it.
  if (!HasUnsavedChanges()) RefreshLastGood();
}

void KeyValueStore::RefreshLastGood() {
  if (!_keepsLastGood || _setAside) return;
  try {
    _file->KeepLastGood(_values, _file->GrantsMark());
  } catch (const std::runtime_error& error) {
    LogWarning("The last good copy of the save could not be brought up to date: {}", error.what());
  }
  // Tried again only as often as it would be kept.
  _lastGoodKept = std::chrono::steady_clock::now();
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
  if (KeepUnusable(key, fmt::format("it holds {}, a whole number out of range", *number))) return GetInt(key, fallback);
  return fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) {
  const auto* number = Find<double>(key, "a real number");
  if (!number) return fallback;
  if (!std::isfinite(*number) || std::abs(*number) <= std::numeric_limits<float>::max()) {
    return static_cast<float>(*number);
  }
  if (KeepUnusable(key, fmt::format("it holds {}, a real number out of range", *number)))
    return GetFloat(key, fallback);
  return fallback;
}

std::optional<StoredValue> KeyValueStore::GetValue(std::string_view key) const {
  const auto entry = _values.find(key);
  return entry == _values.end() ? std::nullopt : std::optional(entry->second);
}

std::optional<std::string> KeyValueStore::KeepCopy(std::string_view key) {
  const auto entry = _values.find(key);
  if (entry == _values.end()) return std::nullopt;
  // What cannot be used may already stand in the copy about to be kept.
  _setAside = true;
  std::optional<std::string> copy = KeepNumberedCopy(_values, key, entry->second);
  if (copy) _changed.insert(*copy);
  return copy;
}

std::string KeyValueStore::DescribeCopy(std::string_view copy) const {
  const std::string file = FilePath();
  return file.empty() ? fmt::format("under the key {}", copy) : fmt::format("under the key {} in {}", copy, file);
}

void KeyValueStore::SetString(std::string_view key, std::string value) { SetValue(key, std::move(value)); }
void KeyValueStore::SetInt(std::string_view key, int value) { SetValue(key, std::int64_t{value}); }
void KeyValueStore::SetFloat(std::string_view key, float value) { SetValue(key, double{value}); }

void KeyValueStore::SetValue(std::string_view key, StoredValue value) {
  // What the game has set since is its own, whatever the last good copy holds.
  _touched.emplace(key);
  Put(key, std::move(value));
}

void KeyValueStore::DeleteKey(std::string_view key) {
  _touched.emplace(key);
  Put(key, std::nullopt);
}

void KeyValueStore::DeleteAll() {
  for (const auto& entry : _values) {
    _touched.insert(entry.first);
    _changed.insert(entry.first);
  }
  _values.clear();
}

void KeyValueStore::Put(std::string_view key, std::optional<StoredValue> value) {
  const auto entry = _values.find(key);
  if (!value) {
    if (entry == _values.end()) return;
    _changed.insert(entry->first);
    _values.erase(entry);
  } else if (entry == _values.end() || entry->second != *value) {
    _values.insert_or_assign(std::string(key), *std::move(value));
    _changed.emplace(key);
  }
}

bool KeyValueStore::Save() {
  // A save that writes a grant marks the file anew, and brings the copy up to date with it, so that the copy tells what
  // the grant was should its row be damaged later; a copy left behind holds another mark.
  const bool grantsChange = std::ranges::any_of(_changed, [&](const std::string& key) { return _ties.contains(key); });
  // A file that anything else changed since gets every value, even when nothing changed here.
  if (_file && (HasUnsavedChanges() || _file->ChangedByAnother())) {
    try {
      _file->Write(_values, _changed, grantsChange ? NextGrantsMark() : _file->GrantsMark());
    } catch (const std::runtime_error& error) {
      LogError("Could not save, the previous save stands: {}", error.what());
      _saveFails = true;
      return false;
    }
    if (grantsChange || !_lastGoodKept || std::chrono::steady_clock::now() - *_lastGoodKept >= kLastGoodEvery) {
      RefreshLastGood();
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
