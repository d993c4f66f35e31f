#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

enum class IABProductType { CONSUME, NONCONSUME };

/// One product as the billing plugin sees it.
class IABProduct {
 public:
  using Text = std::optional<std::string>;

  IABProduct(IABProductType type, std::string id, float price, std::string currency, Text title, Text description);
  /// Reads a product back from its details.
  IABProduct(IABProductType type, std::string jsonDetails);

  IABProductType Type() const { return _type; }
  const std::string& Id() const { return _id; }
  const std::string& Price() const { return _price; }
  const std::string& PriceCurrencyCode() const { return _priceCurrencyCode; }
  const Text& Title() const { return _title; }
  const Text& Description() const { return _description; }
  const std::string& JsonDetails() const { return _jsonDetails; }

 private:
  IABProductType _type;
  std::string _id;
  std::string _price;
  std::string _priceCurrencyCode;
  Text _title;
  Text _description;
  std::string _jsonDetails;
};

/// The product list in exactly the shape that the plugin expects, odd spaces included.
std::string ProductsJson(const std::vector<IABProduct>& products);

}  // namespace game
