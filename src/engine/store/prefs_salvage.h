#pragma once

#include <string>

#include "engine/store/key_value_store.h"
#include "engine/store/store_reading.h"

namespace engine {

/// What a damaged file still gave up.
struct SalvagedRows {
  StoredValues values;
  /// Keys that were found, but whose rows did not read.
  StoredKeys lost;
};

/// Reads every row of a damaged file that still reads, by walking around the pages that do not. What cannot be read
/// at all gives nothing. Throws a `StoreError` only for a failure that says nothing of the file, such as a lock, a lack
/// of memory or a disk that cannot read, naming the file `shownAs`, or by its path.
SalvagedRows SalvageRows(const std::string& path, const std::string& shownAs = {});

}  // namespace engine
