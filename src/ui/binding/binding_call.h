#pragma once

#include "ui/binding/parser.h"

namespace game::TessaMVVM {

/// The kind of one parameter. The first three all mean an object or a component.
enum class ExpressionCallType { EventDefined, Void, Object, Int, Float, String, Bool, Color };

ExpressionCallType Type2Mode(const BoundValue& value);

/// A method that can be bound: a handler of the target's schema, "set_" and one of its fields, or "SetActive".
struct BoundMethod {
  /// None when the target has no method of that name that takes those kinds.
  static std::optional<BoundMethod> GetValidMethodInfo(Ref<Component> target, const std::string& name,
                                                       const std::vector<ExpressionCallType>& types);
  /// Converts each value to its parameter's kind first.
  void Invoke(const BoundValue::List& values) const;
  bool operator==(const BoundMethod&) const = default;

  Ref<Component> target;
  std::string name;
  std::vector<ExpressionCallType> types;
};

/// Calls a method with the values of its argument whenever one of the names in it has changed.
class DataBindingCall : public BindingCallBase {
 public:
  explicit DataBindingCall(BoundMethod boundMethod) : _method(std::move(boundMethod)) {}

  Ref<Component> target() const { return _method.target; }
  const BoundMethod& method() const { return _method; }
  const std::string& argument() const { return _argument; }
  /// Detaches it. A text that does not fit the method is logged.
  void SetArgument(const std::string& text);
  bool isVaild() const { return _expression != nullptr; }

  bool AttachViewModel(ViewModel& model) override;
  void DetachViewModel() override;
  void ClearViewData(const ViewData& viewData) override;
  void Reset(const ViewData& viewData) override;
  /// A value that is nothing suppresses the call.
  void Update() override;

 private:
  BoundMethod _method;
  std::string _argument;
  ParserArgument _parser;
  const ArrayExpression* _expression = nullptr;
};

}  // namespace game::TessaMVVM
