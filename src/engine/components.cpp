/*
 * Registers the engine's component types in one call, which the Engine constructor makes before it
 * takes the list of scenes, so the types are known by the time a scene loads.
 */
#include "engine/canvas/components.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void RegisterEngineComponents() {
  Register<Animator, ClipPlayer>();
  Register<BoxCollider, SphereCollider, CapsuleCollider, Trigger, Rigidbody>();
  Register<AudioSource>();
  RegisterCanvasComponents();
  Register<Camera, Light, Atmosphere, MeshRenderer, SpriteRenderer, LineRenderer, TrailRenderer, ParticleSystem>();
}

}  // namespace engine
