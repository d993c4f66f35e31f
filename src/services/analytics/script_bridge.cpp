/*
 * Writes a value as JSON after turning whole doubles, however deeply nested, into integers.
 */
#include "services/analytics/script_bridge.h"

namespace game::JSON {
namespace {

void DropEmptyFractions(engine::Value& value) {
  constexpr double kLargestExactWhole = 0x1p53;
  if (value.IsList()) {
    for (engine::Value& item : value.AsList()) DropEmptyFractions(item);
  } else if (value.IsMap()) {
    for (auto& member : value.AsMap()) DropEmptyFractions(member.second);
  } else if (value.IsNumber() && !value.IsInteger()) {
    const double number = value.AsDouble();
    // 2.0 turns into 2, while 2.5 stays a double; NaN and infinity fail the range test and never
    // reach the cast.
    if (std::abs(number) <= kLargestExactWhole && number == std::trunc(number)) value = static_cast<int64_t>(number);
  }
}

}  // namespace

std::string stringify(engine::Value value) {
  DropEmptyFractions(value);
  return engine::ToJson(value);
}

}  // namespace game::JSON
