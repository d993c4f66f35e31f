/*
 * Turns authored text such as `Panel/Wheel:FormSpin.Go` into bound handler calls and runs them on
 * Invoke. Parse splits off the arguments, looks up class and handler and finds the target
 * component, so a wrong binding fails when content is read and not when it is called. Calls marked
 * `scene:` are the exception: they store no target and look for one at each Invoke. A copy needs
 * Relink to point its targets at its own components.
 */
#include "engine/scene/calls.h"

#include "engine/assets/references.h"
#include "engine/scene/scenes.h"

namespace engine {
namespace {

Ref<Component> InstanceOn(const Object& object, const ClassInfo& type) {
  for (const auto& component : object.Components()) {
    if (type.isInstance(*component)) return component.get();
  }
  return {};
}

// Looks on the object itself and up its ancestors first, and only then lets FindNearest search
// around the scope.
Ref<Component> NearestInstance(Object& scope, const ClassInfo& type, const Value& origin) {
  for (Ref<Object> object = scope; object; object = object->Parent()) {
    if (const Ref<Component> found = InstanceOn(*object, type)) return found;
  }
  const auto carries = [&](const Object& object) { return static_cast<bool>(InstanceOn(object, type)); };
  return InstanceOn(FindNearest(scope, carries, "object with a " + type.name, origin), type);
}

}  // namespace

std::pair<std::string, std::vector<Value>> ParseCall(const Value& text) {
  const std::string& call = text.AsString();
  const size_t open = call.find('(');
  if (open == std::string::npos) return {call, {}};
  if (!call.ends_with(')')) text.Fail("the call lacks its ')'; in a list or map on one line, put it in quotes");

  std::vector<Value> arguments;
  // For `Buy(2, gems)` the first pass takes `2`; the second skips the space and takes `gems`,
  // which is not JSON and stays a text. `Buy()` yields no arguments, because the search stops at
  // the closing bracket.
  for (size_t start = open + 1; (start = call.find_first_not_of(' ', start)) < call.size() - 1;) {
    const size_t end = std::min(call.find(',', start), call.size() - 1);
    const std::string word = call.substr(start, end - start);
    arguments.push_back(ParseJson(word).value_or(word));
    start = end + 1;
  }
  return {call.substr(0, open), std::move(arguments)};
}

Calls::Call Calls::Parse(const Value& text, const ReadContext& context) {
  auto [name, arguments] = ParseCall(text);
  for (Value& argument : arguments) argument.CopyOrigin(text);
  const size_t colon = name.rfind(':');
  const std::string path = colon == std::string::npos ? "" : name.substr(0, colon);
  // Without a colon, npos + 1 wraps to 0 and the whole name is taken.
  const std::string qualified = name.substr(colon + 1);
  const size_t dot = qualified.rfind('.');

  Call call{.type = FindClass(qualified.substr(0, dot)), .searchesScene = path == "scene"};
  if (!call.type || !call.type->isInstance) text.Fail(fmt::format("'{}' names no registered component", qualified));
  call.handler = call.type->FindHandler(qualified.substr(dot + 1));
  if (!call.handler) text.Fail(fmt::format("there is no handler {}; list it in the class's Describe", qualified));
  // An empty list, as from `Buy()`, counts as bound without arguments, so Invoke passes its own.
  if (!arguments.empty()) {
    if (arguments.size() != call.handler->arity) {
      text.Fail(fmt::format("{} takes {} arguments", qualified, call.handler->arity));
    }
    call.handler->call(nullptr, arguments, context);
  }
  call.arguments = std::move(arguments);

  if (call.searchesScene) return call;
  if (!context.scope) text.Fail("only an object's component can bind a handler");
  call.target = path.empty() ? NearestInstance(*context.scope, *call.type, text)
                             : InstanceOn(ResolvePath(path, context.scope, text), *call.type);
  if (!call.target) text.Fail(fmt::format("'{}' has no {}", path, call.type->name));
  // Invoke calls by name through the target's own class, which may differ from the named one, so
  // that class must know the handler too.
  if (!call.target->Class().FindHandler(call.handler->name)) {
    text.Fail(fmt::format("the Describe of {} must name its base with Schema::Base", call.target->Class().name));
  }
  return call;
}

void Calls::Invoke(std::span<const Value> arguments) const {
  // Walks a copy, since a handler may change or destroy this very list.
  for (const Call& call : std::vector(_calls)) {
    Ref<Component> target = call.target;
    if (call.searchesScene) {
      const auto found = FindComponents(call.type->isInstance, Search::IncludeInactive);
      if (found.empty()) LogError("cannot call {}: the scene has no {}", call.handler->name, call.type->name);
      if (!found.empty()) target = found.front();
    }
    if (!target) continue;
    // With two arguments passed and a handler that takes one, it gets the first; if there are too
    // few, it gets just those.
    const std::span<const Value> passed =
        call.arguments.empty() ? arguments.first(std::min(arguments.size(), call.handler->arity)) : call.arguments;
    // A handler that throws is logged, and the calls after it still run.
    Guarded(*target, call.handler->name.c_str(), [&] { target->CallHandler(call.handler->name, passed); });
  }
}

std::vector<std::string> Calls::Names() const {
  std::vector<std::string> names;
  for (const Call& call : _calls) names.push_back(call.type->name + "." + call.handler->name);
  return names;
}

void Codec<Calls>::Read(const Value& from, Calls& to, const ReadContext& context) {
  to._calls.clear();
  for (const Value& text : from.IsString() ? Value::List{from} : from.AsList()) {
    to._calls.push_back(Calls::Parse(text, context));
  }
}

Value Codec<Calls>::Write(const Calls& from) { return ToValue(from.Names()); }

void Codec<Calls>::Relink(Calls& copy, const Remap& remap) {
  // Qualified, because inside Codec the member `Relink` hides the free function.
  for (Calls::Call& call : copy._calls) engine::Relink(call.target, remap);
}

}  // namespace engine
