/*
 * Describes a store product both as fields and as the JSON text that the plugin exchanges. One
 * constructor builds the text from the fields, the other reads the fields from a given text, and
 * ProductsJson joins the texts of several products into one message.
 */
#include "services/billing/iab_product.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "services/analytics/analytics_names.h"
#include "services/analytics/script_bridge.h"

namespace game {
namespace {

/// The plugin takes printable ASCII only, which the engine's writer does not keep to.
std::string AsciiJson(const IABProduct::Text& text) {
  return text ? nlohmann::json(*text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) : "null";
}

}  // namespace

// The details are built from the members, not from the moved parameters, so _jsonDetails has to be
// declared after them. The price is a quoted text with two decimals, such as "5.99".
IABProduct::IABProduct(IABProductType type, std::string id, float price, std::string currency, Text title,
                       Text description)
    : _type(type),
      _id(std::move(id)),
      _price(fmt::format("{:.2f}", price)),
      _priceCurrencyCode(std::move(currency)),
      _title(std::move(title)),
      _description(std::move(description)),
      _jsonDetails(fmt::format(R"({{"product_id":{},"price":{},"price_currency_code":{},"title":{},"description":{}}})",
                               AsciiJson(_id), AsciiJson(_price), AsciiJson(_priceCurrencyCode), AsciiJson(_title),
                               AsciiJson(_description))) {}

IABProduct::IABProduct(IABProductType type, std::string jsonDetails)
    : _type(type), _jsonDetails(std::move(jsonDetails)) {
  // Parses the member, because the parameter has been moved from.
  const engine::Value details = JSON::parse(_jsonDetails);
  const auto read = [&](const char* key, const char* fallback = "") {
    return details[key].IsNull() ? fallback : details[key].ToText();
  };
  _id = read("product_id");
  _price = read("price", "0.00");
  _priceCurrencyCode = read("price_currency_code", kPriceCurrency);
  _title = read("title");
  _description = read("description");
}

std::string ProductsJson(const std::vector<IABProduct>& products) {
  std::vector<std::string> entries;
  for (const IABProduct& product : products) {
    // The details go in as they are, unquoted, so they must be valid JSON themselves; the type is
    // its enum number in quotes.
    entries.push_back(
        fmt::format(R"({{ "type":"{}","data":{}}})", static_cast<int>(product.Type()), product.JsonDetails()));
  }
  return fmt::format(R"({{ "products":[{}] }} )", fmt::join(entries, ","));
}

}  // namespace game
