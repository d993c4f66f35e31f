/*
 * Numbers layers by first use in one list that only grows, so a number holds for the whole run.
 */
#include "engine/scene/layer.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace engine {

int LayerNamed(std::string_view name) {
  static std::vector<std::string> names{"Default"};
  const auto index = static_cast<size_t>(std::ranges::find(names, name) - names.begin());
  // A known name is still found when all 32 are taken.
  if (index == std::numeric_limits<LayerMask>::digits) throw Error("no room for layer '{}'; reuse another", name);
  if (index == names.size()) names.emplace_back(name);
  return static_cast<int>(index);
}

}  // namespace engine
