#pragma once

#include "engine/schema/codec.h"

namespace tools {

/// A key as a message should show it: an enumerator by its name.
template <class Key>
std::string KeyText(const Key& key) {
  if constexpr (std::is_enum_v<Key>) {
    if (const std::string_view name = engine::EnumName(key); !name.empty()) return std::string(name);
  }
  return engine::ToValue(key).ToText();
}

}  // namespace tools
