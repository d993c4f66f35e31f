#include "tools/animation/animator_util.h"

#include "tools/patterns/argument_validator.h"
#include "tools/patterns/safe_invoke.h"

namespace tools {

using engine::Animator;

const std::map<AnimatorConsts::AnimatorParameterName, int>& AnimatorConsts::AnimatorParameterHashes() {
  using enum AnimatorParameterName;
  using engine::NameHash;
  static const std::map<AnimatorParameterName, int> hashes = {
      {Attack, NameHash("Attack")},
      {Fire, NameHash("Fire")},
      {Die, NameHash("Die")},
      {Spawn, NameHash("Spawn")},
      {Idle, NameHash("Idle")},
      {Show, NameHash("Show")},
      {Hide, NameHash("Hide")},
      {Jump, NameHash("Jump")},
      {HandpointerClick, NameHash("PlayHandpointerClick")},
      {HandpointerSwipeLeft, NameHash("PlayHandpointerSwipeLeft")},
      {HandpointerSwipeRight, NameHash("PlayHandpointerSwipeRight")},
      {HandpointerClickAndHold, NameHash("PlayHandpointerClickAndHold")},
      {SlideInScoreTopLists, NameHash("SlideInScroreScreenTops")},
      {ResetRoundEndScreen, NameHash("ResetScreen")},
      {ShowRewardedChests, NameHash("ShowChests")},
      {ShowChests, NameHash("ShowChests")},
      {LeftGoIndicator, NameHash("LeftGo")},
      {RightGoIndicator, NameHash("RightGo")},
      {StopGoIndicators, NameHash("StopGo")},
  };
  return hashes;
}

namespace AnimatorExtensions {
namespace {

using engine::ParameterType;

/// The animator holds every kind of parameter as a float.
bool TrySet(Ref<Animator> animator, int hash, ParameterType type, float value) {
  if (!HasParameterOfType(animator, hash, type)) return false;
  animator->SetFloat(hash, value);
  return true;
}

}  // namespace

bool HasParameterOfType(Ref<Animator> animator, int hash, ParameterType type) {
  const auto matches = [=](const engine::AnimatorParameter& each) { return each.hash == hash && each.type == type; };
  return animator && animator->IsActiveAndEnabled() && std::ranges::any_of(animator->Parameters(), matches);
}

bool TrySetTrigger(Ref<Animator> animator, Parameter trigger) {
  return TrySet(animator, trigger.hash, ParameterType::Trigger, 1);
}

bool TryResetTrigger(Ref<Animator> animator, Parameter trigger) {
  return TrySet(animator, trigger.hash, ParameterType::Trigger, 0);
}

bool TrySetFloat(Ref<Animator> animator, Parameter parameter, float value) {
  return TrySet(animator, parameter.hash, ParameterType::Float, value);
}

bool TrySetBool(Ref<Animator> animator, Parameter parameter, bool value) {
  return TrySet(animator, parameter.hash, ParameterType::Bool, value ? 1 : 0);
}

}  // namespace AnimatorExtensions

Routine AnimationUtil::Play(Ref<engine::ClipPlayer> animation, std::string animationName, bool isReversed,
                            float animationSpeed, std::function<void()> animationCompleteCallback) {
  ArgumentValidator::AssertNotDefault(animationSpeed, "animationSpeed");
  const float length = animation->ClipLength(animationName);
  animation->Play(animationName, isReversed ? -animationSpeed : animationSpeed, isReversed ? length : 0);
  if (!animationCompleteCallback) co_return;
  co_await engine::Seconds(length / animationSpeed);
  animationCompleteCallback();
}

void AnimatorStateTriggerBehaviour::Describe(Schema<AnimatorStateTriggerBehaviour>& schema) {
  schema.Field("_stateName", &AnimatorStateTriggerBehaviour::_stateName);
}

AnimatorTriggersController::AnimatorTriggersController(Animator& sourceAnimator,
                                                       const std::vector<AnimatorStateTriggerData>& eventTriggerData)
    : _animator(sourceAnimator) {
  for (const AnimatorStateTriggerData& data : eventTriggerData) {
    if (!_triggers.try_emplace(data.StateName, data).second) {
      throw engine::Error("the state '{}' has two triggers", data.StateName);
    }
  }
  sourceAnimator.CurrentState();  // makes an animator that has not been active yet add its behaviours
  for (const auto& behaviour : sourceAnimator.GetObject().GetComponents<AnimatorStateTriggerBehaviour>()) {
    behaviour->StateEnter.Subscribe(this, &AnimatorTriggersController::OnStateEnter);
    behaviour->StateExit.Subscribe(this, &AnimatorTriggersController::OnStateExit);
  }
}

void AnimatorTriggersController::Dispose() {
  _triggers.clear();
  if (!_animator) return;
  for (const auto& behaviour : _animator->GetObject().GetComponents<AnimatorStateTriggerBehaviour>()) {
    behaviour->StateEnter.Unsubscribe(this);
    behaviour->StateExit.Unsubscribe(this);
  }
  _animator = nullptr;
}

void AnimatorTriggersController::OnStateEnter(const std::string& stateName) const {
  AnimationUtils::SafeInvoke(TriggerOf(stateName).OnStateEnter);
}

void AnimatorTriggersController::OnStateExit(const std::string& stateName) const {
  AnimationUtils::SafeInvoke(TriggerOf(stateName).OnStateExit);
}

AnimatorStateTriggerData AnimatorTriggersController::TriggerOf(const std::string& stateName) const {
  const auto found = _triggers.find(stateName);
  return found == _triggers.end() ? AnimatorStateTriggerData() : found->second;
}

}  // namespace tools
