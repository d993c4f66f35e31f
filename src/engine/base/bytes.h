#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/log.h"

namespace engine {

template <class T>
concept PlainData = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>;

/// Lays out a baked file. Baked files are made by the build, so they use the machine's own byte order.
class ByteWriter {
 public:
  template <PlainData T>
  void Write(const T& item) {
    _bytes.append(reinterpret_cast<const char*>(&item), sizeof item);
  }
  void WriteText(std::string_view text) {
    Write(static_cast<uint32_t>(text.size()));
    _bytes += text;
  }
  template <PlainData T>
  void WriteArray(const std::vector<T>& items) {
    WriteText({reinterpret_cast<const char*>(items.data()), items.size() * sizeof(T)});
  }
  const std::string& Bytes() const { return _bytes; }

 private:
  std::string _bytes;
};

/// Reads what a `ByteWriter` wrote; throws rather than read past the end.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : _rest(bytes) {}

  template <PlainData T>
  T Read() {
    T item;
    std::memcpy(&item, Take(sizeof item).data(), sizeof item);
    return item;
  }
  std::string_view ReadText() { return Take(Read<uint32_t>()); }
  template <PlainData T>
  std::vector<T> ReadArray() {
    const std::string_view bytes = ReadText();
    std::vector<T> items(bytes.size() / sizeof(T));
    if (!items.empty()) std::memcpy(items.data(), bytes.data(), items.size() * sizeof(T));
    return items;
  }

 private:
  std::string_view Take(size_t count) {
    if (count > _rest.size()) throw Error("a baked file is cut short; build the content again");
    const std::string_view taken = _rest.substr(0, count);
    _rest.remove_prefix(count);
    return taken;
  }

  std::string_view _rest;
};

}  // namespace engine
