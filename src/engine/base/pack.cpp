/*
 * Stores a `Value` tree as bytes and rebuilds it. `Packer` and `Unpacker` mirror each other: an
 * optional file record, a tag, a line number, then a body that depends on the tag, with lists and
 * maps recursing into their members. Both track the current source file in the same order, so a
 * change to one side needs the same change in the other.
 */
#include "engine/base/bytes.h"
#include "engine/base/value.h"

namespace engine {
namespace {

// These numbers are stored in the baked files, so reordering them changes what existing files
// mean.
enum class Tag : uint8_t { Null, False, True, Integer, Real, Text, List, Map, File };

/// Writes values depth first. The source file is written only where it changes from one value to the next.
class Packer {
 public:
  // The list [1] from a file named "a" takes 24 bytes: 6 for the file record, 7 for the list's
  // tag, line and count, and 11 for the integer with its tag and line.
  void Write(const Value& value) {
    // `_file` starts empty, so a tree without origins writes no file record.
    if (value.File() != _file) {
      _file = value.File();
      _out.Write(Tag::File);
      _out.WriteText(_file);
    }
    const Tag tag = TagOf(value);
    _out.Write(tag);
    _out.Write(static_cast<uint16_t>(value.Line()));
    if (tag == Tag::Integer) _out.Write(value.AsInt64());
    if (tag == Tag::Real) _out.Write(value.AsDouble());
    if (tag == Tag::Text) _out.WriteText(value.AsString());
    if (tag == Tag::List) {
      _out.Write(static_cast<uint32_t>(value.AsList().size()));
      for (const Value& item : value.AsList()) Write(item);
    }
    if (tag == Tag::Map) {
      _out.Write(static_cast<uint32_t>(value.AsMap().size()));
      for (const auto& [name, member] : value.AsMap()) {
        _out.WriteText(name);
        Write(member);
      }
    }
  }
  const std::string& Bytes() const { return _out.Bytes(); }

 private:
  static Tag TagOf(const Value& value) {
    if (value.IsNull()) return Tag::Null;
    if (value.IsBool()) return value.AsBool() ? Tag::True : Tag::False;
    // Integers keep a tag of their own, so all 64 bits survive the round trip.
    if (value.IsNumber()) return value.IsInteger() ? Tag::Integer : Tag::Real;
    if (value.IsString()) return Tag::Text;
    return value.IsList() ? Tag::List : Tag::Map;
  }

  ByteWriter _out;
  std::string_view _file;
};

class Unpacker {
 public:
  explicit Unpacker(std::string_view bytes) : _in(bytes) {}

  Value Read() {
    Tag tag = _in.Read<Tag>();
    if (tag == Tag::File) {
      _file = _in.ReadText();
      tag = _in.Read<Tag>();
    }
    // Held before the body is read, because nested values may come from another file and change
    // `_file`.
    const std::string_view file = _file;
    const int line = _in.Read<uint16_t>();
    Value value = ReadBody(tag);
    // An empty name means that the value was packed without an origin.
    if (!file.empty()) value.SetOrigin(file, line);
    return value;
  }

 private:
  Value ReadBody(Tag tag) {
    switch (tag) {
      case Tag::Null:
        return {};
      case Tag::False:
      case Tag::True:
        return tag == Tag::True;
      case Tag::Integer:
        return _in.Read<int64_t>();
      case Tag::Real:
        return _in.Read<double>();
      case Tag::Text:
        return _in.ReadText();
      case Tag::List: {
        Value::List items;
        for (auto left = _in.Read<uint32_t>(); left > 0; --left) items.push_back(Read());
        return items;
      }
      case Tag::Map: {
        Value::Map members;
        for (auto left = _in.Read<uint32_t>(); left > 0; --left) {
          // Read in its own statement because the name precedes the member in the bytes, and C++
          // leaves the order of evaluating call arguments open.
          const std::string_view name = _in.ReadText();
          members.emplace_back(name, Read());
        }
        return members;
      }
      // Also reached when one file record directly follows another, which `Packer` does not write.
      default:
        throw Error("a baked file is damaged; build the content again");
    }
  }

  ByteReader _in;
  std::string_view _file;
};

}  // namespace

std::string Pack(const Value& value) {
  Packer packer;
  packer.Write(value);
  return packer.Bytes();
}

Value Unpack(std::string_view bytes) { return Unpacker(bytes).Read(); }

}  // namespace engine
