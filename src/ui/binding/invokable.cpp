/*
 * Wraps a component's handler, called by name, as a getter that converts the handler's plain
 * result into a bound value, lists and maps included.
 */
#include "ui/binding/invokable.h"

namespace game::TessaMVVM {
namespace {

BoundValue FromPlainData(const engine::Value& value) {
  if (value.IsBool()) return value.AsBool();
  if (value.IsInteger()) return value.AsInt();
  if (value.IsNumber()) return value.AsFloat();
  if (value.IsString()) return value.AsString();
  if (value.IsList()) {
    BoundValue::List items;
    for (const engine::Value& item : value.AsList()) items.push_back(FromPlainData(item));
    return items;
  }
  if (value.IsNull()) return {};
  // Whatever passed none of the checks above is read as a map, so this has to stay last.
  BoundValue::Dictionary entries;
  for (const auto& [key, entry] : value.AsMap()) entries[key] = FromPlainData(entry);
  return entries;
}

}  // namespace

std::shared_ptr<BaseInvokableGetter> BaseInvokableGetter::GetRuntimeCall(Ref<Component> target, std::string method) {
  // The handler runs at each Invoke, not here.
  return std::make_shared<InvokableGetter<BoundValue>>(
      [target, method = std::move(method)] { return FromPlainData(target->CallHandler(method)); });
}

}  // namespace game::TessaMVVM
