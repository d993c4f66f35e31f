#pragma once

#include <string>

#include "engine/store/key_value_store.h"

namespace engine {

/// What a damaged file still gave up.
struct SalvagedRows {
  StoredValues values;
  /// Keys that were found, but whose rows did not read.
  StoredKeys lost;
};

/// Reads every row of a damaged file that still reads, by walking around the pages that do not. Never throws: what
/// cannot be read at all gives nothing.
SalvagedRows SalvageRows(const std::string& path);

}  // namespace engine
