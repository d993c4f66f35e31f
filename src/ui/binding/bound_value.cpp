/*
 * Converts and compares the values that bindings pass around. `ToNumber` is the common path:
 * `ToInteger` and `ToTruth` treat texts themselves and leave most other kinds to it. Failures go
 * through `FailAs`, which describes the value with `KindName` and `ToText`.
 */
#include "ui/binding/bound_value.h"

#include "tools/format/parse.h"

namespace game::TessaMVVM {

std::string_view BoundValue::KindName() const {
  // Must follow the order of the variant's alternatives: an `int` has index 2 and gives "integer".
  constexpr std::string_view kNames[] = {"nothing", "truth value", "integer", "float", "double",
                                         "text",    "colour",      "object",  "list",  "dictionary"};
  return kNames[_data.index()];
}

void BoundValue::FailAs(std::string_view wanted) const {
  throw engine::Error("the {} '{}' is no {}", KindName(), ToText(), wanted);
}

float BoundValue::ToNumber() const {
  if (IsNothing()) return 0;
  if (const auto* truth = If<bool>()) return *truth ? 1 : 0;
  if (const auto* integer = If<int>()) return static_cast<float>(*integer);
  if (const auto* number = If<float>()) return *number;
  if (const auto* literal = If<double>()) return engine::Value(*literal).AsFloat();
  // Only a text is parsed; colours, objects, lists and dictionaries fail.
  const auto parsed = Is<std::string>() ? tools::ParseNumber<float>(ToText()) : std::nullopt;
  if (!parsed) FailAs("number");
  return *parsed;
}

int BoundValue::ToInteger() const {
  if (const auto* integer = If<int>()) return *integer;
  if (const auto* text = If<std::string>()) {
    if (const auto parsed = tools::ParseNumber<int>(*text)) return *parsed;
    FailAs("whole number");
  }
  // A `double` is rounded directly, since a `float` would turn 16777217 into 16777216. By default
  // 2.5 gives 2 and 3.5 gives 4.
  const double rounded = std::nearbyint(Is<double>() ? *If<double>() : ToNumber());
  // Also catches NaN, which differs from everything.
  if (rounded != engine::ToInt(rounded)) FailAs("32-bit integer");
  return engine::ToInt(rounded);
}

bool BoundValue::ToTruth() const {
  if (!Is<std::string>()) return ToNumber() != 0;
  const auto parsed = tools::ParseBool(ToText());
  if (!parsed) FailAs("truth value");
  return *parsed;
}

// Must not call `FailAs`, which calls this for its message; kinds without a text form give their
// name.
std::string BoundValue::ToText() const {
  if (IsNothing()) return "";
  if (const auto* text = If<std::string>()) return *text;
  if (const auto* truth = If<bool>()) return *truth ? "True" : "False";
  if (const auto* integer = If<int>()) return std::to_string(*integer);
  if (const auto* number = If<float>()) return fmt::format("{:.7G}", *number);
  if (const auto* literal = If<double>()) return fmt::format("{:.15G}", *literal);
  if (const auto* color = If<Color>()) return color->ToHex();
  if (const auto* target = If<Reference>()) {
    if (const Ref<Component> component = target->As<Component>()) return component->GetObject().Name();
    if (const Ref<Object> object = target->As<Object>()) return object->Name();
  }
  return std::string(KindName());
}

BoundValue BoundValue::ConvertedLike(const BoundValue& example) const {
  if (example.Is<bool>()) return ToTruth();
  if (example.Is<int>()) return ToInteger();
  if (example.Is<float>()) return ToNumber();
  if (example.Is<std::string>()) return ToText();
  if (const auto literal = tools::ParseNumber<double>(ToText()); literal && example.Is<double>()) return *literal;
  if (const auto color = Color::FromHex(ToText()); color && example.Is<Color>()) return *color;
  FailAs(example.KindName());
}

bool BoundValue::IsSameReference(const BoundValue& other) const {
  // Handles compare by address, so two lists with equal elements are not the same.
  return (IsNothing() || Is<Reference>() || Is<ListHandle>() || Is<DictionaryHandle>()) && _data == other._data;
}

// The order of the sides matters: the integer 5 equals the text "5.0", read as a number, but the
// text "5.0" does not equal the integer 5, written as "5".
std::optional<bool> BoundValue::EqualsByValue(const BoundValue& other) const {
  if (Is<bool>()) return ToTruth() == other.ToTruth();
  if (Is<int>() && other.Is<int>())
    return ToInteger() == other.ToInteger();  // large ones differ by less than a float shows
  if (IsNumber()) return ToNumber() == other.ToNumber();
  if (Is<std::string>()) return ToText() == other.ToText();
  return std::nullopt;
}

}  // namespace game::TessaMVVM
