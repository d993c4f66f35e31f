/*
 * Keeps downloaded texts in the key-value store and reads or writes whole files by path. The three
 * text functions meet through `KeyOf`, while the buffer functions use the path as given and report
 * failure in their return value.
 */
#include "core/data/file_io.h"

#include <cerrno>
#include <system_error>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/store/key_value_store.h"
#include "tools/storage/player_pref_field.h"

namespace game::FileIO {
namespace {

// Changing this prefix would leave texts that are already saved out of reach.
std::string KeyOf(const std::string& filename) { return "__file__" + filename; }

}  // namespace

void SaveWWW(const std::string& filename, std::string text) {
  engine::Prefs().SetString(KeyOf(filename), std::move(text));
}

std::string LoadText(const std::string& filename) { return engine::Prefs().GetString(KeyOf(filename)); }

engine::Value LoadJson(const std::string& filename) {
  return tools::PlayerPrefUtil::ReadKeptJson(KeyOf(filename), &engine::Value::IsMap,
                                             fmt::format("The stored contents of {}", filename))
      .value_or(engine::Value::Map());
}

bool SaveBuffer(const std::string& filename, std::string_view bytes) {
  try {
    engine::WriteFile(filename, bytes);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::optional<std::string> LoadBuffer(const std::string& filename) {
  auto bytes = ReadOrReport(filename);
  // An empty file was read successfully, so it becomes none without an error in the log.
  return bytes && bytes->empty() ? std::nullopt : bytes;
}

std::optional<std::string> ReadOrReport(const std::string& path) {
  auto bytes = engine::ReadFile(path);
  // `errno` is taken straight after the failed read, since later library calls may overwrite it.
  if (!bytes) engine::LogError("[BaseLoader] load file ({}) error : {}", path, std::generic_category().message(errno));
  return bytes;
}

}  // namespace game::FileIO
