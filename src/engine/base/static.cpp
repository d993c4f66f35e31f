#include "engine/base/static.h"

#include <vector>

namespace engine {
namespace {

std::vector<StaticBase*>& All() {
  static std::vector<StaticBase*> all;
  return all;
}

}  // namespace

StaticBase::StaticBase() { All().push_back(this); }

StaticBase::~StaticBase() { std::erase(All(), this); }

void StaticBase::ResetAll() {
  // Last made first: higher layers let go before what they stand on.
  for (size_t i = All().size(); i-- > 0;) All()[i]->Reset();
}

}  // namespace engine
