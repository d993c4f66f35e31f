#include "engine/base/ref.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/base/static.h"
#include "engine/base/type_name.h"

namespace engine {
namespace {

// Slot 0 is never handed out and never at generation 0, so a default lifetime is dead.
constexpr uint32_t kNoSlots[] = {1};

struct SlotTable {
  std::vector<uint32_t> generations{kNoSlots[0]};
  std::vector<uint32_t> unused;
};

SlotTable& Slots() {
  static auto& table = *new SlotTable;  // never freed: statics of every layer consult it while the program exits
  return table;
}

Static<Tracked> thisRun;

}  // namespace

constinit const uint32_t* Lifetime::_generations = kNoSlots;

Lifetime Lifetime::OfThisRun() { return thisRun->GetLifetime(); }

Tracked::Tracked() {
  SlotTable& slots = Slots();
  if (slots.unused.empty()) {
    slots.unused.push_back(static_cast<uint32_t>(slots.generations.size()));
    slots.generations.push_back(1);
    Lifetime::_generations = slots.generations.data();
  }
  _lifetime._slot = slots.unused.back();
  _lifetime._generation = slots.generations[_lifetime._slot];
  slots.unused.pop_back();
}

Tracked::~Tracked() {
  ++Slots().generations[_lifetime._slot];
  Slots().unused.push_back(_lifetime._slot);
}

void ThrowEmptyRef(const std::type_info& pointerType) {
  throw Error("used an empty reference to {}: it was never set, or its target is destroyed", TypeName(pointerType));
}

}  // namespace engine
