/*
 * Writes log text to a file, reads it back, and lays it out as rows in a panel. `LogManager` owns
 * the file work and passes what it read to `LogTextShow::push`, which splits it and stacks one
 * text object per piece. `LogOpen` goes through `LogConsole` instead, and freezes game time while
 * its panel is open.
 */
#include "services/debug/log_console.h"

#include <fstream>

#include "engine/assets/templates.h"
#include "engine/base/files.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "sdk/settings.h"

namespace game {
namespace {

using engine::RectTransform;

std::string LogFilePath() { return sdk::Settings().dataFolder + "/" + LogManager::LOG_FILE_NAME; }

// In UTF-8, the bytes after the first one of a character have the form 10xxxxxx. For "é", stored
// as C3 A9, the first byte passes and the second does not.
bool StartsCharacter(char utf8Byte) { return (utf8Byte & 0xC0) != 0x80; }

}  // namespace

void LogTextShow::Describe(Schema<LogTextShow>& schema) {
  schema.Field("textPrefab", &LogTextShow::textPrefab).Field("list", &LogTextShow::list);
}

std::vector<std::string> LogTextShow::split(std::string_view text, size_t rowCharacters) {
  std::vector<std::string> rows;
  size_t characters = 0;
  for (const char byte : text) {
    // Counts characters, not bytes, so a row never breaks inside one: "abcde" with 2 per row
    // becomes "ab", "cd", "e". The check for no rows covers text that begins in the middle of a
    // character. `rowCharacters` must not be 0, as it is a divisor.
    if ((StartsCharacter(byte) && characters++ % rowCharacters == 0) || rows.empty()) rows.emplace_back();
    rows.back() += byte;
  }
  return rows;
}

std::string LogTextShow::getStringByCharCount(int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + i % 10);
  return digits;
}

void LogTextShow::push(const std::string& allText) {
  for (const Ref<Object>& row : std::exchange(append, {})) {
    if (row) row->Destroy();
  }
  float height = 0;
  for (const std::string& text : split(allText, kRowCharacters)) {
    engine::Text& row = engine::Instantiate(*textPrefab, Ref<Object>(list->GetObject()));
    row.GetObject().SetActive(true);
    row.SetText(text);
    RectTransform& rect = RectTransform::Of(row.GetObject());
    // The height is measured after the text is set, since it depends on it. Rows 30 and 50 high
    // land at 0 and -30, and the list becomes 80 high and sits at -40.
    rect.SetHeight(row.Layout().bounds.size.y);
    rect.SetAnchoredY(-height);
    height += rect.Height();
    append.push_back(row.GetObject());
  }
  list->SetHeight(height);
  list->SetAnchoredY(-height / 2);
}

bool LogTextShow::isOutOfRange() const {
  return textPrefab->Layout().bounds.size.y > RectTransform::RectOf(textPrefab->GetObject()).size.y;
}

LogManager& LogManager::Instance() {
  static Ref<LogManager> _instance;
  if (!_instance) {
    _instance = Object::Create("Quorin LogManager").AddComponent<LogManager>();
    _instance->GetObject().KeepAcrossScenes();
  }
  return *_instance;
}

std::string LogManager::getPath() { return "file://" + LogFilePath(); }

void LogManager::WriteLog2File(std::string_view log) {
  std::ofstream file(LogFilePath(), std::ios::app | std::ios::binary);
  if (!(file << log << std::flush)) engine::LogError("cannot write to {}", LogFilePath());
}

void LogManager::readAllLog2UIText(Ref<LogTextShow> text, std::function<void()> callback) {
  // A call made during a read is dropped together with its callback.
  if (!_reading.IsRunning()) _reading = StartRoutine(Read(text, std::move(callback)));
}

Routine LogManager::Read(Ref<LogTextShow> text, std::function<void()> callback) {
  constexpr float kReadSeconds = 0.5f;
  // The file is read before the wait, so lines written in that half second are not shown. A file
  // that cannot be read counts as empty, and the callback still runs.
  const std::string log = engine::ReadFile(LogFilePath()).value_or("");
  co_await engine::RealSeconds(kReadSeconds);
  // The view may have been destroyed during the wait.
  if (text && !log.empty()) text->push(log);
  if (callback) callback();
}

void LogOpen::Describe(Schema<LogOpen>& schema) {
  schema.Field("panel", &LogOpen::panel).Field("text", &LogOpen::text);
  schema.Handler("openPanel", &LogOpen::openPanel).Handler("closePanel", &LogOpen::closePanel);
}

void LogOpen::openPanel() {
  LogConsole::readAllLog2UIText(text, [self = Ref<LogOpen>(this)] {
    if (!self) return;
    // Keeps the first scale if the panel is opened twice; otherwise the 0 set below would be saved
    // and closing would leave the game frozen.
    if (!self->oldScale) self->oldScale = Time::Scale();
    Time::SetScale(0);
    self->panel->SetActive(true);
  });
}

void LogOpen::closePanel() {
  panel->SetActive(false);
  // Taking the scale out makes a second close leave time alone.
  if (const auto scale = std::exchange(oldScale, std::nullopt)) Time::SetScale(*scale);
}

}  // namespace game
