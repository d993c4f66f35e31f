#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/store/key_value_store.h"
#include "engine/store/store_reading.h"

namespace engine {

/// What a damaged file still gave up. Each key is carried, lost or neither; damage may have taken a key away with no
/// trace, so a key that was not carried tells nothing of whether it was removed.
struct SalvagedRows {
  /// The keys carried, each with the value of the first row found that holds it and passes its check. A key whose row
  /// holds no value, as a tool may leave one, is not carried.
  StoredValues values;
  /// The values of other rows that hold a carried key, in the order found: what the store keeps under numbered keys,
  /// as `KeepNumberedCopy` does.
  std::map<std::string, std::vector<StoredValue>, std::less<>> others;
  /// Values of rows that the key index gives a key and that are not what was written under it, by that key: kept as
  /// the others are. Bytes that read as a row under a name that no sound entry of the index gives are not carried.
  std::map<std::string, std::vector<StoredValue>, std::less<>> failing;
  /// Keys that were found, in the table or its key index, and not carried: a row that did not read, failed its check,
  /// held another key, or was not there.
  StoredKeys lost;
  /// Whether the table read whole, from its first row to its last, so that a key not found is absent. False when a
  /// stretch of the table, or the schema that leads to it, could not be read, or the file ends inside a page, whose
  /// rest may read as a page with nothing on it.
  bool complete = false;
};

/// Reads every row of a damaged file that still reads, by walking around the pages that do not, and past a schema
/// that is damaged but still names the table: its first column is taken for the key and its second for the value,
/// whatever their names, and a third, if there is one, for the check of the row's bytes. What cannot be read at all
/// gives nothing. Throws a `StoreError` only for a failure that says
/// nothing of the file, such as a lock, a lack of memory or a disk that cannot read, naming the file `shownAs`, or by
/// its path.
SalvagedRows SalvageRows(const std::string& path, const std::string& shownAs = {});

}  // namespace engine
