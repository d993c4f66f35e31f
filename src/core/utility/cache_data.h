#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// Something that the cache called `Name` can hold under `Index`.
class ICacheDataItem {
 public:
  virtual ~ICacheDataItem() = default;
  virtual std::string Name() const = 0;
  virtual std::string Index() const = 0;
  virtual void SetIndex(std::string index) = 0;
  virtual std::string ToJson() const = 0;
};

/// A cache with a name.
class CacheDataBase {
 public:
  explicit CacheDataBase(std::string name) : _name(std::move(name)) {}
  virtual ~CacheDataBase() = default;
  const std::string& Name() const { return _name; }

 private:
  std::string _name;
};

/// An in-memory cache by index that refuses items meant for another cache.
class CacheDataIndexes : public CacheDataBase {
 public:
  using Item = std::shared_ptr<ICacheDataItem>;
  using CacheDataBase::CacheDataBase;

  Item getCacheDataItem(const std::string& name, const std::string& index) const;
  bool addCacheDataItem(const Item& item);
  bool removeCacheDataItem(const Item& item) { return Accepts(item) && removeCacheDataItemImpl(item->Index()); }
  /// Both lists are absent when the cache is empty.
  std::optional<std::vector<Item>> getCacheDataItemList() const;
  std::optional<std::vector<std::string>> getJsonCacheDataItemList() const;

 protected:
  virtual bool removeCacheDataItemImpl(const std::string& index) { return _dataItems.erase(index) > 0; }

 private:
  bool Accepts(const Item& item) const { return item && item->Name() == Name(); }

  std::map<std::string, Item> _dataItems;
};

}  // namespace game
