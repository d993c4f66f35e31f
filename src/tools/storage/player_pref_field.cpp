#include "tools/storage/player_pref_field.h"

namespace tools::PlayerPrefUtil {

bool GetBoolean(std::string_view key, bool defaultValue) {
  return engine::Prefs().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void SetBoolean(std::string_view key, bool value) {
  engine::Prefs().SetInt(key, value ? 1 : 0);
  engine::Prefs().Save();
}

void SaveText(std::string_view key, const std::optional<std::string>& text) {
  if (!text) return;
  engine::Prefs().SetString(key, *text);
  engine::Prefs().Save();
}

void KeepUnreadable(const std::string& key) {
  if (std::string text = engine::Prefs().GetString(key); !text.empty()) {
    engine::Prefs().SetString(key + ".corrupt", std::move(text));
  }
}

std::optional<engine::Value> ReadKeptJson(std::string_view key, bool (engine::Value::*isShape)() const,
                                          std::string_view what) {
  const std::string text = engine::Prefs().GetString(key);
  if (text.empty()) return std::nullopt;
  std::optional<engine::Value> kept = engine::ParseJson(text);
  if (kept && ((*kept).*isShape)()) return kept;
  engine::LogWarning("{} are unreadable and lost: {}", what, text);
  KeepUnreadable(std::string(key));
  return std::nullopt;
}

}  // namespace tools::PlayerPrefUtil
