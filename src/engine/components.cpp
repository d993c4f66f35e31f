#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/render/camera.h"

namespace engine {

void RegisterEngineComponents() {
  Register<AudioSource>();
  Register<Camera>();
}

}  // namespace engine
