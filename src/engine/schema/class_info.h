#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/schema/codec.h"

namespace engine {

class Component;

/// A field type's codec, with the type erased.
struct FieldType {
  void (*read)(const Value& from, void* to, const ReadContext& context);
  Value (*write)(const void* from);
  void (*copy)(const void* from, void* to);
  void (*relink)(void* copy, const Remap& remap);
  /// Reads into a value of its own, to fail as `read` would.
  void (*check)(const Value& from, const ReadContext& context);
};

/// Past this a float has no room left for the fractions that placing, timing and scaling need.
inline constexpr double kLargestContentNumber = 1e9;

/// The numbers that a field takes: every number in its value, also in its lists and maps, lies within. Content that a
/// reader would clamp or that would play as something else is refused by the reader, and so by the build.
struct Range {
  double least = -kLargestContentNumber;
  double most = kLargestContentNumber;

  /// Fails at the number's line on the first outside, naming `field`.
  void Expect(const Value& value, std::string_view field) const;
  /// The number, once it is known to be within.
  float Read(const Value& value, std::string_view field) const;
};

/// No number below `least`, none beyond what content can use.
constexpr Range AtLeast(double least) { return {least, kLargestContentNumber}; }

struct FieldInfo {
  std::string name;
  const FieldType* type;
  void* (*locate)(void* self, std::ptrdiff_t member);
  std::ptrdiff_t member;
  /// Content's numbers lie within the default range unless the field declares another; stored data's only when it
  /// declares one.
  std::optional<Range> range;
  /// Run once the whole object has been read, since what the name is looked up in may come after it.
  std::function<void(const void* self, const Value& value)> names;

  void* In(void* self) const { return locate(self, member); }
  /// Fails as reading `value` into the field would, or as it lying outside the field's range, naming it `as`.
  void Expect(const Value& value, std::string_view as) const;
};

struct HandlerInfo {
  std::string name;
  size_t arity;
  /// Reads the arguments and, unless `self` is null, makes the call.
  std::function<Value(void* self, std::span<const Value> arguments, const ReadContext& context)> call;
};

/// Where a class's `OnFrame` runs among the others.
enum class FrameOrder { Early, Normal, Late };

/// What is known of a class at run time; `Schema` fills it in. `self` always points at exactly this class.
struct ClassInfo {
  std::string name;
  const ClassInfo* base = nullptr;
  void* (*toBase)(void* self) = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<HandlerInfo> handlers;
  FrameOrder order = FrameOrder::Normal;
  /// What the class looks up by name in its object once read, beside what its fields name: each fails at the line of
  /// the class's members.
  std::vector<std::function<void(const void* self, const Value& members)>> looksUp;
  /// Null unless this is a component class that can be made.
  std::unique_ptr<Component> (*create)() = nullptr;
  /// Null unless this is a component class.
  bool (*isInstance)(const Component& component) = nullptr;

  /// These look through the base classes too.
  const FieldInfo* FindField(std::string_view field) const;
  const HandlerInfo* FindHandler(std::string_view handler) const;

  void Read(void* self, const Value& members, const ReadContext& context) const;
  /// Resolves what the fields that the members set name, and what the class looks up; `self` holds what they were
  /// read into.
  void CheckNames(const void* self, const Value& members) const;
  /// Base class fields first, each class's in the order described.
  Value Write(const void* self) const;
  void Copy(const void* from, void* to) const;
  void Relink(void* copy, const Remap& remap) const;

  /// These throw an `Error` when there is no member of that name.
  Value Get(const void* self, std::string_view field) const;
  void Set(void* self, std::string_view field, const Value& value, const ReadContext& context = {}) const;
  Value Call(void* self, std::string_view handler, std::span<const Value> arguments,
             const ReadContext& context = {}) const;
};

/// Makes the class known by its name, so that content can use it. Registering twice is harmless.
void RegisterClass(const ClassInfo& info);
const ClassInfo* FindClass(std::string_view name);
/// Sorted by name.
std::vector<const ClassInfo*> RegisteredClasses();

}  // namespace engine
