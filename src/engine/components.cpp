#include "engine/engine.h"
#include "engine/render/camera.h"

namespace engine {

void RegisterEngineComponents() { Register<Camera>(); }

}  // namespace engine
