#pragma once

#include <string>
#include <string_view>

#include "engine/base/value.h"

namespace game {

/// The game's front over the JSON reader and writer.
namespace JSON {

/// Null when the text is not JSON.
inline engine::Value parse(std::string_view text) { return engine::ParseJson(text).value_or(engine::Value()); }
/// Compact, and a whole number never gets a fraction.
std::string stringify(engine::Value value);

}  // namespace JSON

/// Calls into a hosting web page. This build has none, so each gives back the caller's default.
namespace JSBridge {

template <class T>
T CallJS(std::string_view /*jsCode*/, T defalutValue) {
  return defalutValue;
}
inline void CallJS(std::string_view /*jsCodee*/) {}

}  // namespace JSBridge

/// Marks code that is meant for a hosting web page.
struct KavoJS {};

}  // namespace game
