#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "engine/base/value.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

/// Builds a `Value` from the parser's events, refusing to nest deeper than the limit.
class ValueBuilder : public Json::json_sax_t {
 public:
  Value Take() { return std::move(_root); }

  bool null() override { return Add({}); }
  bool boolean(bool flag) override { return Add(flag); }
  bool number_integer(int64_t number) override { return Add(number); }
  bool number_unsigned(uint64_t number) override {
    return std::in_range<int64_t>(number) ? Add(number) : Add(static_cast<double>(number));
  }
  bool number_float(double number, const std::string&) override { return Add(number); }
  bool string(std::string& text) override { return Add(std::move(text)); }
  bool binary(Json::binary_t&) override { return false; }
  bool key(std::string& name) override {
    _key = std::move(name);
    return true;
  }
  bool start_object(size_t) override { return Open(Value::Map()); }
  bool start_array(size_t) override { return Open(Value::List()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  Value& Place(Value value) {
    if (_open.empty()) return _root = std::move(value);
    Value& parent = *_open.back();
    return parent.IsMap() ? parent.Set(_key, std::move(value)) : parent.AsList().emplace_back(std::move(value));
  }
  bool Add(Value value) {
    Place(std::move(value));
    return true;
  }
  bool Open(Value container) {
    _open.push_back(&Place(std::move(container)));
    return _open.size() <= kMaxJsonDepth;
  }
  bool Close() {
    _open.pop_back();
    return true;
  }

  Value _root;
  std::vector<Value*> _open;
  std::string _key;
};

Json Convert(const Value& value) {
  if (value.IsNull()) return nullptr;
  if (value.IsBool()) return value.AsBool();
  if (value.IsInteger()) return value.AsInt64();
  if (value.IsString()) return value.AsString();
  if (value.IsNumber()) {
    const double number = value.AsDouble();
    if (std::isfinite(number)) return number;
    return std::isnan(number) ? "NaN" : number > 0 ? "Infinity" : "-Infinity";
  }
  if (value.IsList()) {
    Json list = Json::array();
    for (const Value& item : value.AsList()) list.push_back(Convert(item));
    return list;
  }
  Json map = Json::object();
  for (const auto& [name, member] : value.AsMap()) map[name] = Convert(member);
  return map;
}

}  // namespace

std::optional<Value> ParseJson(std::string_view text) {
  ValueBuilder builder;
  if (!Json::sax_parse(text, &builder)) return std::nullopt;
  return builder.Take();
}

std::string ToJson(const Value& value) { return Convert(value).dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace engine
