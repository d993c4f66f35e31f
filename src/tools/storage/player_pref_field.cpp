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

namespace {

/// What the stored value is, as the log says it.
std::string_view KindOf(const engine::StoredValue& value) {
  constexpr std::string_view kKinds[] = {"a whole number", "a real number", "text", "bytes"};
  static_assert(std::size(kKinds) == std::variant_size_v<engine::StoredValue>);
  return kKinds[value.index()];
}

bool HoldsNothing(const engine::StoredValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return text->empty();
  if (const auto* bytes = std::get_if<engine::StoredBytes>(&value)) return bytes->bytes.empty();
  return false;
}

template <class Expected>
std::string NotA(std::string_view key, std::string_view expected) {
  const std::optional<engine::StoredValue> value = engine::Prefs().GetValue(key);
  if (!value || std::holds_alternative<Expected>(*value)) return {};
  return fmt::format("it holds {}, not {}", KindOf(*value), expected);
}

}  // namespace

std::optional<std::string> KeepUnreadable(const std::string& key) {
  std::optional<engine::StoredValue> value = engine::Prefs().GetValue(key);
  if (!value || HoldsNothing(*value)) return std::nullopt;
  std::string copy;
  for (int number = 1; copy.empty() || engine::Prefs().HasKey(copy); ++number) {
    copy = fmt::format("{}.corrupt-{}", key, number);
  }
  engine::Prefs().SetValue(copy, *std::move(value));
  return copy;
}

std::string DescribeKept(const std::string& copy) {
  const std::string file = engine::Prefs().FilePath();
  return file.empty() ? fmt::format("under the key {}", copy) : fmt::format("under the key {} in {}", copy, file);
}

std::string NotText(std::string_view key) { return NotA<std::string>(key, "text"); }
std::string NotWholeNumber(std::string_view key) { return NotA<std::int64_t>(key, "a whole number"); }

std::optional<engine::Value> ReadKeptJson(std::string_view key, bool (engine::Value::*isShape)() const,
                                          std::string_view what) {
  const std::string problem = NotText(key);
  const std::string text = engine::Prefs().GetString(key);
  if (problem.empty()) {
    if (text.empty()) return std::nullopt;
    std::optional<engine::Value> kept = engine::ParseJson(text);
    if (kept && ((*kept).*isShape)()) return kept;
  }
  SetAsideUnreadable(key, what, problem);
  return std::nullopt;
}

void SetAsideUnreadable(std::string_view key, std::string_view what, std::string_view problem) {
  if (const auto copy = KeepUnreadable(std::string(key))) {
    const std::string why = problem.empty() ? "" : fmt::format(" ({})", problem);
    engine::LogWarning("{} are unreadable{} and were set aside {}.", what, why, DescribeKept(*copy));
  }
}

void KeepPartlyRead(std::string_view key, std::string_view what) {
  if (const auto copy = KeepUnreadable(std::string(key))) {
    engine::LogWarning("{} are unreadable in part: the others stay, and all that was stored is set aside {}.", what,
                       DescribeKept(*copy));
  }
}

}  // namespace tools::PlayerPrefUtil
