#pragma once

#include <functional>

#include "ui/binding/view_model.h"

namespace game::TessaMVVM {

/// A node of a parsed expression. Its parser owns it and everything it points to.
struct BaseExpression {
  virtual ~BaseExpression() = default;
  /// Throws an `engine::Error` when a value does not fit its use.
  virtual BoundValue GetValue() const = 0;
};

struct ConstExpression : BaseExpression {
  explicit ConstExpression(BoundValue constant) : value(std::move(constant)) {}
  BoundValue GetValue() const override { return value; }

  BoundValue value;
};

/// A name, which its binding call ties to a datum.
struct DataExpression : BaseExpression {
  BoundValue GetValue() const override { return link.Value(); }

  DataLink link;
};

struct BinaryOperation : BaseExpression {
  BinaryOperation(const BaseExpression& left, const BaseExpression& right) : lhs(left), rhs(right) {}

  const BaseExpression& lhs;
  const BaseExpression& rhs;
};

/// The entry of a dictionary or list (`lhs`) under a key (`rhs`); nothing when there is none.
struct DataMemberExpression : BinaryOperation {
  using BinaryOperation::BinaryOperation;
  BoundValue GetValue() const override;
};

/// The same for a dictionary and a fixed key.
struct DataKeyExpression : BaseExpression {
  DataKeyExpression(const BaseExpression& dictionary, std::string entry) : parent(dictionary), key(std::move(entry)) {}
  BoundValue GetValue() const override;

  const BaseExpression& parent;
  std::string key;
};

struct InvertExpression : BaseExpression {
  explicit InvertExpression(const BaseExpression& operand) : hs(operand) {}
  BoundValue GetValue() const override { return !hs.GetValue().ToTruth(); }

  const BaseExpression& hs;
};

/// Joins when either side is a text.
struct OperationAdd : BinaryOperation {
  using BinaryOperation::BinaryOperation;
  BoundValue GetValue() const override;
};

template <class Operator>
struct NumericOperation : BinaryOperation {
  using BinaryOperation::BinaryOperation;
  BoundValue GetValue() const override { return Operator()(lhs.GetValue().ToNumber(), rhs.GetValue().ToNumber()); }
};

struct Remainder {
  float operator()(float dividend, float divisor) const { return std::fmod(dividend, divisor); }
};

using OperationSub = NumericOperation<std::minus<>>;
using OperationMul = NumericOperation<std::multiplies<>>;
using OperationDiv = NumericOperation<std::divides<>>;
using OperationMod = NumericOperation<Remainder>;
using OperationGreater = NumericOperation<std::greater<>>;
using OperationGEqual = NumericOperation<std::greater_equal<>>;
using OperationLess = NumericOperation<std::less<>>;
using OperationLEqual = NumericOperation<std::less_equal<>>;

/// The kind of the left value decides how the two are compared.
struct OperationEqual : BinaryOperation {
  using BinaryOperation::BinaryOperation;
  BoundValue GetValue() const override;
};

struct OperationNotEqual : OperationEqual {
  using OperationEqual::OperationEqual;
  BoundValue GetValue() const override { return !OperationEqual::GetValue().ToTruth(); }
};

struct OperationLogicAnd : BinaryOperation {
  using BinaryOperation::BinaryOperation;
  BoundValue GetValue() const override { return lhs.GetValue().ToTruth() && rhs.GetValue().ToTruth(); }
};

struct OperationLogicOr : BinaryOperation {
  using BinaryOperation::BinaryOperation;
  BoundValue GetValue() const override { return lhs.GetValue().ToTruth() || rhs.GetValue().ToTruth(); }
};

/// Only nothing, false and a computed 0 pick the second branch; a literal 0 or an empty text picks the first.
struct TernaryOperatorExpression : BinaryOperation {
  TernaryOperatorExpression(const BaseExpression& test, const BaseExpression& first, const BaseExpression& second)
      : BinaryOperation(first, second), condition(test) {}
  BoundValue GetValue() const override;

  const BaseExpression& condition;
};

/// The comma-separated elements of an argument, as a list that each evaluation overwrites.
struct ArrayExpression : BaseExpression {
  size_t Length() const { return list.size(); }
  BoundValue GetValue() const override;

  /// Null for an element that could not be read.
  std::vector<const BaseExpression*> list;
  BoundValue::ListHandle values = std::make_shared<BoundValue::List>();
};

}  // namespace game::TessaMVVM
