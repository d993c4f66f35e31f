#pragma once

#include <cstddef>
#include <functional>
#include <memory>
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
};

struct FieldInfo {
  std::string name;
  const FieldType* type;
  void* (*locate)(void* self, std::ptrdiff_t member);
  std::ptrdiff_t member;

  void* In(void* self) const { return locate(self, member); }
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
  /// Null unless this is a component class that can be made.
  std::unique_ptr<Component> (*create)() = nullptr;
  /// Null unless this is a component class.
  bool (*isInstance)(const Component& component) = nullptr;

  /// These look through the base classes too.
  const FieldInfo* FindField(std::string_view field) const;
  const HandlerInfo* FindHandler(std::string_view handler) const;

  void Read(void* self, const Value& members, const ReadContext& context) const;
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
