/*
 * Does the JSON work that needs no template. `Parse` turns an empty parse result into an
 * exception; `Deserialize` catches it, along with failures to create or fill the component, and
 * answers with a log line and null. Text and error both pass through `LogExcerpt` first.
 */
#include "tools/storage/json_util.h"

#include "engine/scene/component.h"

namespace tools::JsonUtil {

std::string LogExcerpt(std::string_view text) {
  if (text.size() <= kLoggedLength) return std::string(text);
  // Cut before a character of UTF-8, not inside one, which is at most four bytes long.
  constexpr unsigned char kContinuationMask = 0xC0, kContinuation = 0x80;
  constexpr size_t kLongestCharacter = 4;
  size_t cut = kLoggedLength;
  // With a three-byte character at bytes 198 to 200, `cut` goes from 200 to 198 and the character
  // is left out whole. Broken text stops the search at 197.
  const auto inside = [&] { return (static_cast<unsigned char>(text[cut]) & kContinuationMask) == kContinuation; };
  while (kLoggedLength - cut + 1 < kLongestCharacter && inside()) --cut;
  return fmt::format("{}... ({} bytes in all)", text.substr(0, cut), text.size());
}

engine::Value Parse(std::string_view data) {
  auto parsed = engine::ParseJson(data);
  if (!parsed) throw engine::Error("the text is not valid JSON");
  return *std::move(parsed);
}

std::unique_ptr<engine::Component> Deserialize(std::string_view data, const engine::ClassInfo& targetType) {
  try {
    if (!targetType.create) throw engine::Error("{} is not a component class that can be made", targetType.name);
    auto component = targetType.create();
    // `Read` gets an untyped pointer, so the cast supplies the address of the whole object rather
    // than of its `Component` part.
    targetType.Read(dynamic_cast<void*>(component.get()), Parse(data), {});
    return component;
  } catch (const std::exception& error) {
    engine::LogError("{0}\n\n{1}", LogExcerpt(data), LogExcerpt(error.what()));
    return nullptr;
  }
}

bool IsValidJson(std::string_view strInput) {
  const auto parsed = engine::ParseJson(strInput);
  return parsed && (parsed->IsMap() || parsed->IsList());
}

}  // namespace tools::JsonUtil
