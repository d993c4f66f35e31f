#pragma once

#include "engine/scene/object.h"

// How content names one object from another. Both fail at `origin`'s line when nothing, or more than one, is meant.
namespace engine {

/// Searches under `scope`, then under its parent, and so on outwards; in each, the shallowest match wins.
Object& FindNearest(Object& scope, const std::function<bool(const Object&)>& matches, std::string_view wanted,
                    const Value& origin);

/// "res:" and a template's path; or names joined by '/', the first being ".", ".." or the nearest of that name.
Object& ResolvePath(std::string_view path, Object* scope, const Value& origin);

/// Lets code hand live objects and components to a schema's fields and handlers, which otherwise take paths. The values
/// it gives stand for their targets for as long as it lives.
class LentReferences {
 public:
  LentReferences();
  ~LentReferences();
  LentReferences(const LentReferences&) = delete;

  Value Lend(Ref<Tracked> target);

 private:
  size_t _first;
};

}  // namespace engine
