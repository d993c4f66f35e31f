/*
 * Gathers the class descriptions of the tools' components and hands them to the engine's register.
 * ToolsComponents builds a new list on each call, group by group through Add, and
 * RegisterToolsComponents walks it in that order. A new component has to join one of the groups to
 * be registered here.
 */
#include "tools/components.h"

#include "tools/animation/animator_util.h"
#include "tools/animation/motion.h"
#include "tools/behaviour/quill_helper.h"
#include "tools/effects/flying_burst.h"
#include "tools/effects/particle_tools.h"
#include "tools/effects/sound_manager.h"
#include "tools/physics/physics_casts.h"
#include "tools/platform/device_tools.h"
#include "tools/platform/pointer_helpers.h"
#include "tools/pools/object_pool.h"
#include "tools/scenes/object_extensions.h"
#include "tools/scenes/scene_util.h"
#include "tools/timing/cooldown.h"
#include "tools/timing/update_managers.h"
#include "tools/ui/canvas_follow_world_object.h"
#include "tools/ui/text_adapter.h"
#include "tools/ui/ui_util.h"

namespace tools {
namespace {

template <class... Classes>
void Add(std::vector<const engine::ClassInfo*>& list) {
  // The pack expands to one address per class, in the order written. The list holds bare pointers,
  // so the descriptions must outlive it.
  list.insert(list.end(), {&engine::ClassOf<Classes>()...});
}

}  // namespace

std::vector<const engine::ClassInfo*> ToolsComponents() {
  using namespace BriskTechArt::AtoB;
  std::vector<const engine::ClassInfo*> all;
  Add<QKQuillHelperConcrete, SimplePoolableObject, LoadSceneAdditiveIfNotLoaded, HideFlagUtil, PhysicsCastData>(all);
  Add<Cooldown, PreUpdateManager, PostUpdateManager, UpdateManager>(all);
  Add<ScreenTimeoutManager, TouchManager, CannibalEventSystem>(all);
  Add<ClickableScrollRectItem, TextAdapter, CanvasFollowWorldObject>(all);
  Add<AnimatorStateTriggerBehaviour, PendulumAnimationController, PulseAnimationController, BounceAnimationController,
      Tilter, TilterController, TilterAnimator, Rotator, RotatorController, CameraShake>(all);
  // The pooled controller stands beside its base because ClassOf is asked for each class by
  // itself.
  Add<MotionPresetScriptable, AtoBItem, AtoBFxController, PooledAtoBFxController, Example>(all);
  Add<TextParticle, TextParticleSystem, ParticleSystemAutoplay, RenderQueueModifier, OneShotAudioSource, SoundManager>(
      all);
  return all;
}

void RegisterToolsComponents() {
  for (const engine::ClassInfo* type : ToolsComponents()) engine::RegisterClass(*type);
}

}  // namespace tools
