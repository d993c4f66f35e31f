/*
 * Turns an argument text into calls on a component. `SetArgument` parses the text and checks its
 * element count, attaching binds the names found in it to a view model, and `Update` evaluates the
 * expression and hands the values to `BoundMethod::Invoke`. The method itself is checked
 * beforehand by `GetValidMethodInfo`, which tries sample values of the same kinds through the same
 * conversion.
 */
#include "ui/binding/binding_call.h"

#include "engine/assets/references.h"

namespace game::TessaMVVM {
namespace {

using Kind = ExpressionCallType;

constexpr size_t kMostParameters = 4;
constexpr std::string_view kFieldPrefix = "set_";
constexpr std::string_view kSetActive = "SetActive";

// Nothing becomes 0, an empty text, false, a default colour or a null reference. `references`
// belongs to the caller, which keeps it until the call is over.
engine::Value Convert(const BoundValue& value, Kind kind, engine::LentReferences& references) {
  switch (kind) {
    case Kind::Int:
      return value.ToInteger();
    case Kind::Float:
      return value.ToNumber();
    case Kind::String:
      return value.ToText();
    case Kind::Bool:
      return value.ToTruth();
    case Kind::Color:
      return engine::ToValue(value.As<Color>().value_or(Color()));
    default:
      return references.Lend(value.As<BoundValue::Reference>().value_or(nullptr));
  }
}

/// Has the handler read a value of each kind, without calling it.
bool Takes(const engine::HandlerInfo& handler, const std::vector<Kind>& types) {
  if (handler.arity != types.size()) return false;
  engine::LentReferences references;
  std::vector<engine::Value> samples;
  // Float is tried with 0.5, a fraction that no whole number can hold; the other kinds are tried
  // with a converted nothing.
  for (const Kind kind : types) samples.push_back(Convert(kind == Kind::Float ? 0.5f : BoundValue(), kind, references));
  try {
    handler.call(nullptr, samples, {});
    return true;
  } catch (const engine::Error&) {
    return false;
  }
}

}  // namespace

// A `double`, a list, a dictionary and nothing all give `Void`.
ExpressionCallType Type2Mode(const BoundValue& value) {
  if (value.Is<float>()) return Kind::Float;
  if (value.Is<int>()) return Kind::Int;
  if (value.Is<bool>()) return Kind::Bool;
  if (value.Is<std::string>()) return Kind::String;
  if (value.Is<Color>()) return Kind::Color;
  return value.Is<BoundValue::Reference>() ? Kind::Object : Kind::Void;
}

std::optional<BoundMethod> BoundMethod::GetValidMethodInfo(Ref<Component> target, const std::string& name,
                                                           const std::vector<Kind>& types) {
  const engine::ClassInfo& type = target->Class();
  const engine::HandlerInfo* handler = type.FindHandler(name);
  const bool isField = name.starts_with(kFieldPrefix) && type.FindField(name.substr(kFieldPrefix.size()));
  // A handler of that name decides alone: if it does not fit, no field is tried. A field or
  // `SetActive` needs exactly one parameter, whose kind is not checked here.
  const bool fits = handler ? Takes(*handler, types) : (isField || name == kSetActive) && types.size() == 1;
  return fits ? std::optional(BoundMethod{target, name, types}) : std::nullopt;
}

void BoundMethod::Invoke(const BoundValue::List& values) const {
  engine::LentReferences references;
  std::vector<engine::Value> arguments;
  // `at` throws when there are fewer values than kinds; surplus values are ignored.
  for (size_t i = 0; i < types.size(); ++i) arguments.push_back(Convert(values.at(i), types[i], references));

  // Keeps the precedence of `GetValidMethodInfo`, where a handler wins over a field or
  // `SetActive`.
  if (target->Class().FindHandler(name)) {
    target->CallHandler(name, arguments);
  } else if (name == kSetActive) {
    target->GetObject().SetActive(arguments[0].AsBool());
  } else {
    target->SetField(name.substr(kFieldPrefix.size()), arguments[0]);
  }
}

void DataBindingCall::SetArgument(const std::string& text) {
  if (text == _argument) return;
  // Must come before the parser is replaced, because the links to unbind live in its nodes.
  DetachViewModel();
  _argument = text;
  // Stays null if a check below fails, which makes `isVaild` false and `Update` do nothing.
  _expression = nullptr;
  _parser = {};

  const size_t expected = _method.types.size();
  if (expected == 0 || expected > kMostParameters) {
    return engine::LogError("Expression \"{1}\" is invalid parameters size({0})", expected, text);
  }
  _parser.Parser(text);
  if (!_parser.rootExpression) return engine::LogError("Expression parsing error! \"{0}\"", text);
  if (const size_t given = _parser.rootExpression->Length(); given != expected) {
    return engine::LogError("Expression \"{2}\" is invalid parameters size({0}). Expected size is {1}", given, expected,
                            text);
  }
  // Points into `_parser`, so it must be cleared whenever that is replaced.
  _expression = &*_parser.rootExpression;
}

bool DataBindingCall::AttachViewModel(ViewModel& model) {
  for (const auto& [name, node] : _parser.dataExpressions) node->link.Bind(*this, model, name);
  return true;
}

void DataBindingCall::DetachViewModel() {
  for (const auto& [name, node] : _parser.dataExpressions) node->link.Unbind(*this);
}

void DataBindingCall::ClearViewData(const ViewData& viewData) {
  for (const auto& [name, node] : _parser.dataExpressions) node->link.Forget(*this, viewData);
}

void DataBindingCall::Reset(const ViewData& viewData) {
  for (const auto& [name, node] : _parser.dataExpressions) node->link.Rebind(*this, viewData);
}

void DataBindingCall::Update() {
  // The flag is cleared before evaluating, so several changes between two updates cause one call,
  // and an evaluation that throws is not repeated until the next change.
  if (!std::exchange(_dirty, false) || !_expression) return;
  const BoundValue::ListHandle values = *_expression->GetValue().If<BoundValue::ListHandle>();
  if (std::ranges::none_of(*values, &BoundValue::IsNothing)) _method.Invoke(*values);
}

}  // namespace game::TessaMVVM
