/*
 * Reads, writes, copies and calls the members of objects known only by a void pointer, and keeps
 * the registry of classes by name. Each ClassInfo lists just its own class's members and points at
 * its base, so the operations climb that chain and convert `self` with toBase at each step. Read
 * passes each member to Set, which checks its kind and range; CheckNames belongs after it, once
 * the whole object has been read. Lookups start at the most derived class, so its members hide
 * those of the same name in a base.
 */
#include "engine/schema/class_info.h"

#include "engine/base/log.h"

namespace engine {
namespace {

// The keys are views of the names inside the ClassInfo objects, so a registered one must stay
// alive with its name unchanged.
std::map<std::string_view, const ClassInfo*>& Registry() {
  static std::map<std::string_view, const ClassInfo*> registry;
  return registry;
}

/// A member, and `self` turned into the class that declares it.
template <class Member>
struct Found {
  const Member* member = nullptr;
  void* self = nullptr;
};

template <class Member>
Found<Member> FindMember(const ClassInfo* info, void* self, std::vector<Member> ClassInfo::*list,
                         std::string_view name) {
  for (; info; info = info->base) {
    for (const Member& member : info->*list) {
      if (member.name == name) return {&member, self};
    }
    // The base part may lie at another address within the object, so the pointer has to move along
    // with the class.
    if (info->base) self = info->toBase(self);
  }
  return {};
}

}  // namespace

const FieldInfo* ClassInfo::FindField(std::string_view field) const {
  return FindMember(this, nullptr, &ClassInfo::fields, field).member;
}

const HandlerInfo* ClassInfo::FindHandler(std::string_view handler) const {
  return FindMember(this, nullptr, &ClassInfo::handlers, handler).member;
}

void Range::Expect(const Value& value, std::string_view field) const {
  // Written as a negation so that NaN, which fails both comparisons, is refused too.
  if (value.IsNumber() && !(value.AsDouble() >= least && value.AsDouble() <= most)) {
    if (least == -kLargestContentNumber && most == kLargestContentNumber) {
      value.Fail(fmt::format("'{}' has {}, beyond what the game can use (at most {:.0f} either way)", field,
                             value.ToText(), most));
    }
    // AtLeast(0) given -1 ends up here, and the message says from 0 to 1000000000.
    value.Fail(fmt::format("'{}' has {}, and takes a number from {} to {:.0f}", field, value.ToText(), least, most));
  }
  if (value.IsList()) {
    for (const Value& item : value.AsList()) Expect(item, field);
  } else if (value.IsMap()) {
    for (const auto& [key, member] : value.AsMap()) Expect(member, field);
  }
}

float Range::Read(const Value& value, std::string_view field) const {
  const float number = value.AsFloat();
  // Expect passes over values that are neither numbers nor hold any, so refusing those is left to
  // AsFloat above.
  Expect(value, field);
  return number;
}

namespace {

/// Runs `read`, naming `field` in a mistake of the value's kind; one deeper in the value is named by its own field.
template <class Read>
void NamingField(std::string_view field, Read read) {
  try {
    read();
  } catch (const KindError& error) {
    // Goes on as a plain Error, which an enclosing NamingField doesn't catch, so the message keeps
    // the name of the innermost field.
    throw Error("{}'{}' has {}, and takes {}", error.where, field, error.found, error.expected);
  }
}

}  // namespace

void FieldInfo::Expect(const Value& value, std::string_view as) const {
  NamingField(as, [&] { type->check(value, {}); });
  range.value_or(Range{}).Expect(value, as);
}

void ClassInfo::Read(void* self, const Value& members, const ReadContext& context) const {
  for (const auto& [field, value] : members.AsMap()) {
    // An unknown name reaches Set only in strict reading, where it fails; otherwise it is skipped.
    // Fields that the members don't mention are left as they are.
    if (context.strict || FindField(field)) Set(self, field, value, context);
  }
}

void ClassInfo::CheckNames(const void* self, const Value& members) const {
  for (const auto& [name, value] : members.AsMap()) {
    const auto found = FindMember(this, const_cast<void*>(self), &ClassInfo::fields, name);
    if (found.member && found.member->names) found.member->names(found.self, value);
  }
  void* at = const_cast<void*>(self);
  // `at` is converted with the current class's toBase before `info` moves on; in the other order
  // the base's own conversion would be applied to it.
  for (const ClassInfo* info = this; info; at = info->base ? info->toBase(at) : at, info = info->base) {
    for (const auto& check : info->looksUp) check(at, members);
  }
}

Value ClassInfo::Write(const void* self) const {
  void* source = const_cast<void*>(self);
  Value members = base ? base->Write(toBase(source)) : Value::Map();
  for (const FieldInfo& field : fields) members.AsMap().emplace_back(field.name, field.type->write(field.In(source)));
  return members;
}

void ClassInfo::Copy(const void* from, void* to) const {
  void* source = const_cast<void*>(from);
  if (base) base->Copy(toBase(source), toBase(to));
  for (const FieldInfo& field : fields) field.type->copy(field.In(source), field.In(to));
}

void ClassInfo::Relink(void* copy, const Remap& remap) const {
  if (base) base->Relink(toBase(copy), remap);
  for (const FieldInfo& field : fields) field.type->relink(field.In(copy), remap);
}

Value ClassInfo::Get(const void* self, std::string_view field) const {
  const auto found = FindMember(this, const_cast<void*>(self), &ClassInfo::fields, field);
  if (!found.member) throw Error("{} has no field '{}'", name, field);
  return found.member->type->write(found.member->In(found.self));
}

void ClassInfo::Set(void* self, std::string_view field, const Value& value, const ReadContext& context) const {
  const auto found = FindMember(this, self, &ClassInfo::fields, field);
  // The steps below use the member unchecked, so they count on Fail not returning.
  if (!found.member) value.Fail(fmt::format("{} has no field '{}'; its Describe lists those it has", name, field));
  // Content names the field at fault; stored data is named by its reader, which knows no lines.
  const auto read = [&] { found.member->type->read(value, found.member->In(found.self), context); };
  context.strict ? NamingField(field, read) : read();
  // A declared range holds in either mode. Without one, 2e9 is refused in strict reading and taken
  // otherwise.
  if (found.member->range) {
    found.member->range->Expect(value, field);
  } else if (context.strict) {
    Range{}.Expect(value, field);
  }
}

Value ClassInfo::Call(void* self, std::string_view handler, std::span<const Value> arguments,
                      const ReadContext& context) const {
  const auto found = FindMember(this, self, &ClassInfo::handlers, handler);
  if (!found.member) throw Error("{} has no handler '{}'; its Describe lists those it has", name, handler);
  if (arguments.size() != found.member->arity) {
    throw Error("{}.{} takes {} arguments, not {}", name, handler, found.member->arity, arguments.size());
  }
  return found.member->call(found.self, arguments, context);
}

void RegisterClass(const ClassInfo& info) {
  // try_emplace leaves an existing entry alone, so comparing addresses tells a repeat of the same
  // ClassInfo from a second class of that name. The first one stays registered when this throws.
  if (Registry().try_emplace(info.name, &info).first->second != &info) {
    throw Error("two classes are named {}; give one another name with Schema::Named", info.name);
  }
}

const ClassInfo* FindClass(std::string_view name) {
  const auto found = Registry().find(name);
  return found == Registry().end() ? nullptr : found->second;
}

std::vector<const ClassInfo*> RegisteredClasses() {
  std::vector<const ClassInfo*> classes;
  for (const auto& entry : Registry()) classes.push_back(entry.second);
  return classes;
}

}  // namespace engine
