#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/log.h"
#include "engine/schema/schema.h"

/// Turns anything that has a codec or a `Describe` into compact JSON and back.
namespace tools::JsonUtil {

/// How much of a text read from outside a log line quotes.
inline constexpr size_t kLoggedLength = 200;

/// The text for a log line: whole when it is short, else its start and how long the whole is, so that a damaged value
/// of any size leaves a line that can be read.
std::string LogExcerpt(std::string_view text);

/// Logs the failure and gives none when the value cannot be written.
template <class T>
std::optional<std::string> Serialize(const T& toSerialize) {
  try {
    return engine::ToJson(engine::ToValue(toSerialize));
  } catch (const std::exception& error) {
    engine::LogError("{0}\n\n{1}", engine::TypeName<T>(), error.what());
    return std::nullopt;
  }
}

/// Throws an `Error` on text that is not JSON.
engine::Value Parse(std::string_view data);

/// Sets the members that the text names; throws when it is not JSON or a member is of the wrong kind.
template <class T>
void PopulateObject(std::string_view data, T& target) {
  engine::FromValue(Parse(data), target);
}

/// The first member of `document` that cannot be read into a `T` on its own, or empty when there is none to blame.
template <class T>
std::string UnreadableMember(const engine::Value& document) {
  if constexpr (std::is_default_constructible_v<T>) {
    if (!document.IsMap()) return {};
    for (const auto& [key, member] : document.AsMap()) {
      engine::Value alone = engine::Value::Map();
      alone.Set(key, member);
      try {
        T probe;
        engine::FromValue(alone, probe);
      } catch (const std::exception&) {
        return key;
      }
    }
  }
  return {};
}

/// None for "null". Throws an `Error` on text that cannot be read, naming the member at fault when there is one.
template <class T>
std::optional<T> Read(std::string_view data) {
  const engine::Value document = Parse(data);
  try {
    return engine::FromValue<std::optional<T>>(document);
  } catch (const std::exception& error) {
    const std::string member = UnreadableMember<T>(document);
    if (member.empty()) throw;
    throw engine::Error("\"{}\": {}", member, error.what());
  }
}

/// None for "null", and for text that cannot be read, which is logged.
template <class T>
std::optional<T> Deserialize(std::string_view data) {
  try {
    return Read<T>(data);
  } catch (const std::exception& error) {
    engine::LogError("{0}\n\n{1}", LogExcerpt(data), LogExcerpt(error.what()));
    return std::nullopt;
  }
}

/// The same for a component class known only at run time; the result is on no object.
std::unique_ptr<engine::Component> Deserialize(std::string_view data, const engine::ClassInfo& targetType);

/// True for one JSON object or array.
bool IsValidJson(std::string_view strInput);

}  // namespace tools::JsonUtil
