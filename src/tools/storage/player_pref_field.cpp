/*
 * Reads and writes single keys of the key-value store, and the writers save it at once.
 * `ReadKeptJson` checks both syntax and shape; on a failure it sets the text aside, then tries the
 * store's last good copy before giving up.
 */
#include "tools/storage/player_pref_field.h"

namespace tools::PlayerPrefUtil {

bool GetBoolean(std::string_view key, bool defaultValue) {
  // Only a stored 1 counts as true; a 2 reads as false, whatever the default.
  return engine::Prefs().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void SetBoolean(std::string_view key, bool value) {
  engine::Prefs().SetInt(key, value ? 1 : 0);
  engine::Prefs().Save();
}

void SaveText(std::string_view key, const std::optional<std::string>& text) {
  // `JsonUtil::Serialize` gives none on failure, so a failed write cannot wipe the stored value.
  // An empty string is still written.
  if (!text) return;
  engine::Prefs().SetString(key, *text);
  engine::Prefs().Save();
}

std::optional<engine::Value> ReadKeptJson(std::string_view key, bool (engine::Value::*isShape)() const,
                                          std::string_view what) {
  // A value of another kind than text reads as empty.
  const std::string text = engine::Prefs().GetString(key);
  if (text.empty()) return std::nullopt;
  std::optional<engine::Value> kept = engine::ParseJson(text);
  if (kept && ((*kept).*isShape)()) return kept;
  SetAsideUnreadable(key, what);
  // The restored text goes through the same checks, and is set aside in turn if it fails them. The
  // recursion ends once `TakeLastGood` returns false.
  if (engine::Prefs().TakeLastGood(key)) return ReadKeptJson(key, isShape, what);
  return std::nullopt;
}

void SetAsideUnreadable(std::string_view key, std::string_view what) {
  if (const auto copy = engine::Prefs().KeepCopy(key)) {
    engine::LogWarning("{} are unreadable and were set aside {}.", what, engine::Prefs().DescribeCopy(*copy));
  }
}

void KeepPartlyRead(std::string_view key, std::string_view what) {
  if (const auto copy = engine::Prefs().KeepCopy(key)) {
    engine::LogWarning("{} are unreadable in part: the others stay, and all that was stored is set aside {}.", what,
                       engine::Prefs().DescribeCopy(*copy));
  }
}

}  // namespace tools::PlayerPrefUtil
