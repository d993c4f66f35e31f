#include "core/utility/cache_data.h"

namespace game {

CacheDataIndexes::Item CacheDataIndexes::getCacheDataItem(const std::string& name, const std::string& index) const {
  const auto found = _dataItems.find(index);
  return name == Name() && found != _dataItems.end() ? found->second : nullptr;
}

bool CacheDataIndexes::addCacheDataItem(const Item& item) {
  if (!Accepts(item)) return false;
  _dataItems[item->Index()] = item;
  return true;
}

std::optional<std::vector<CacheDataIndexes::Item>> CacheDataIndexes::getCacheDataItemList() const {
  if (_dataItems.empty()) return std::nullopt;
  std::vector<Item> items;
  for (const auto& [index, item] : _dataItems) items.push_back(item);
  return items;
}

std::optional<std::vector<std::string>> CacheDataIndexes::getJsonCacheDataItemList() const {
  if (_dataItems.empty()) return std::nullopt;
  std::vector<std::string> texts;
  for (const auto& [index, item] : _dataItems) texts.push_back(item->ToJson());
  return texts;
}

}  // namespace game
