#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Handler calls that content binds to a button or the like: a field authored as one of these, or a list of them.
///
///     FormShop.OnBtnClose         the nearest FormShop: on this object, an ancestor, or else near them
///     "FormShop.Buy(2, gems)"     with arguments
///     Panel/Wheel:FormSpin.Go     on the object at that path
///     scene:GameMain.OpenShop     on the first GameMain in the scene at the time of the call
class Calls {
 public:
  /// A handler that was bound without arguments gets as many of `arguments` as it takes. Errors are logged.
  void Invoke(std::span<const Value> arguments = {}) const;
  bool IsEmpty() const { return _calls.empty(); }
  /// Each call as "Class.Handler".
  std::vector<std::string> Names() const;

 private:
  friend struct Codec<Calls>;

  struct Call {
    const ClassInfo* type = nullptr;
    const HandlerInfo* handler = nullptr;
    Ref<Component> target;
    bool searchesScene = false;
    std::vector<Value> arguments;
  };

  static Call Parse(const Value& text, const ReadContext& context);

  std::vector<Call> _calls;
};

template <>
struct Codec<Calls> {
  static void Read(const Value& from, Calls& to, const ReadContext& context);
  static Value Write(const Calls& from);
  static void Relink(Calls& copy, const Remap& remap);
};

/// Splits "Name(1, text)" into the name and its arguments; an argument that is not JSON is a text.
std::pair<std::string, std::vector<Value>> ParseCall(const Value& text);

}  // namespace engine
