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

std::optional<std::string> KeepUnreadable(const std::string& key) {
  std::string text = engine::Prefs().GetString(key);
  if (text.empty()) return std::nullopt;
  std::string copy;
  for (int number = 1; copy.empty() || engine::Prefs().HasKey(copy); ++number) {
    copy = fmt::format("{}.corrupt-{}", key, number);
  }
  engine::Prefs().SetString(copy, std::move(text));
  return copy;
}

std::string DescribeKept(const std::string& copy) {
  const std::string file = engine::Prefs().FilePath();
  return file.empty() ? fmt::format("under the key {}", copy) : fmt::format("under the key {} in {}", copy, file);
}

std::optional<engine::Value> ReadKeptJson(std::string_view key, bool (engine::Value::*isShape)() const,
                                          std::string_view what) {
  const std::string text = engine::Prefs().GetString(key);
  if (text.empty()) return std::nullopt;
  std::optional<engine::Value> kept = engine::ParseJson(text);
  if (kept && ((*kept).*isShape)()) return kept;
  if (const auto copy = KeepUnreadable(std::string(key))) {
    engine::LogWarning("{} are unreadable and were set aside {}.", what, DescribeKept(*copy));
  }
  return std::nullopt;
}

}  // namespace tools::PlayerPrefUtil
