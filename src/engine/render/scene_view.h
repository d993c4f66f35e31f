#pragma once

#include "engine/render/draw_list.h"

namespace engine {

class Camera;

/// What the camera sees of the scene as it stands. The list points into the scene, so draw it before the next frame.
DrawList CollectView(const Camera& camera);

}  // namespace engine
