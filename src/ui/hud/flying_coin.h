#pragma once

#include "tools/pools/object_pool.h"
#include "tools/prelude.h"

namespace game {

/// A coin that arcs over the battlefield into the chest on the ground, and then goes back to its pool.
class FlyingCoin : public tools::PoolableQuillBehaviour<FlyingCoin> {
 public:
  static void Describe(Schema<FlyingCoin>& schema);

  void Fly(const Vec3& from, const Vec3& to);

 private:
  void ResetObject() override {}
  Routine Land();

  /// Seconds for each unit of distance.
  float _flySpeed = 0.4f;
  float _flyHeight = 15;
  float _flyTime = 0;
};

}  // namespace game
