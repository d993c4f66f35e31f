/*
 * Keeps strategies in a map and looks them up by key, sharing ownership of each one. The key is
 * read once, on adding, so a strategy that later reports another key is still found under the
 * first.
 */
#pragma once

#include <map>
#include <memory>

#include "engine/base/log.h"
#include "tools/format/key_text.h"

namespace tools {

/// Strategies by the key that each gives as `HandledType()`.
template <class TStrategyKey, class TStrategy>
class BaseStrategyPicker {
 public:
  virtual ~BaseStrategyPicker() = default;

  void AddStrategy(std::shared_ptr<TStrategy> strategyToAdd) {
    if (!strategyToAdd) throw engine::Error("Attempted to add null strategy.");
    // On a duplicate key the strategy added first stays in place and the new one is refused.
    if (!_strategies.try_emplace(strategyToAdd->HandledType(), strategyToAdd).second) {
      throw engine::Error("Can't add more than one strategy that handles the same key.");
    }
  }

  virtual TStrategy& GetStrategyByKey(const TStrategyKey& key) const {
    if (const auto found = _strategies.find(key); found != _strategies.end()) return *found->second;
    throw engine::Error("Attempted to get strategy '{0}', but it isn't registered in strategy picker.", KeyText(key));
  }

 private:
  std::map<TStrategyKey, std::shared_ptr<TStrategy>> _strategies;
};

}  // namespace tools
