/*
 * Evaluates expression nodes by asking their operands for values, afresh on each call. A missing
 * entry or an unsuitable container gives nothing instead of an error, so a lookup chain yields
 * nothing at its end.
 */
#include "ui/binding/expressions.h"

namespace game::TessaMVVM {
namespace {

BoundValue EntryOf(const BoundValue& container, const std::string& key) {
  const auto* dictionary = container.If<BoundValue::DictionaryHandle>();
  if (!dictionary) return {};
  const auto found = (*dictionary)->find(key);
  return found == (*dictionary)->end() ? BoundValue() : found->second;
}

}  // namespace

BoundValue DataMemberExpression::GetValue() const {
  const BoundValue container = lhs.GetValue();
  // Returns before the key is evaluated, so an error in the key does not surface here.
  if (container.IsNothing()) return {};
  const BoundValue key = rhs.GetValue();
  if (const auto* list = container.If<BoundValue::ListHandle>()) {
    const int index = key.ToInteger();
    // With three elements, index 2 gives the last, while 3 and -1 give nothing.
    return index >= 0 && index < std::ssize(**list) ? (**list)[index] : BoundValue();
  }
  return key.Is<std::string>() ? EntryOf(container, key.ToText()) : BoundValue();
}

BoundValue DataKeyExpression::GetValue() const { return EntryOf(parent.GetValue(), key); }

BoundValue OperationAdd::GetValue() const {
  const BoundValue left = lhs.GetValue(), right = rhs.GetValue();
  // "2" + 3 gives "23", while 2 + 3 gives 5.
  if (left.Is<std::string>() || right.Is<std::string>()) return left.ToText() + right.ToText();
  return left.ToNumber() + right.ToNumber();
}

BoundValue OperationEqual::GetValue() const {
  const BoundValue left = lhs.GetValue(), right = rhs.GetValue();
  // Only this order throws; nothing on the left and a text on the right compare as unequal.
  if (left.Is<std::string>() && right.IsNothing()) throw engine::Error("a text cannot be compared with nothing");
  if (left.Is<Color>()) return right.Is<Color>() && *left.If<Color>() == *right.If<Color>();
  return left.EqualsByValue(right).value_or(left.IsSameReference(right));
}

BoundValue TernaryOperatorExpression::GetValue() const {
  const BoundValue test = condition.GetValue();
  // Texts are kept from `ToTruth`, which would parse them; only the chosen branch is evaluated.
  const bool canBeFalse = test.IsNothing() || test.Is<bool>() || test.Is<int>() || test.Is<float>();
  return (!canBeFalse || test.ToTruth() ? lhs : rhs).GetValue();
}

BoundValue ArrayExpression::GetValue() const {
  values->resize(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) throw engine::Error("element {} of the argument is no expression", i + 1);
    (*values)[i] = list[i]->GetValue();
  }
  // Hands out the same list each time, so a kept handle shows later values.
  return values;
}

}  // namespace game::TessaMVVM
