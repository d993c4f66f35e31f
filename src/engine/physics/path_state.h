#pragma once

#include "engine/base/math.h"

namespace engine {

/// What something that finds its own way reports of its journey.
struct PathState {
  enum class Status { Complete, Partial, Invalid };

  Status status = Status::Complete;
  /// The path is still being worked out.
  bool pending = false;
  bool hasPath = false;
  float remainingDistance = 0;
  float stoppingDistance = 0;
  Vec3 velocity{0};
};

}  // namespace engine
