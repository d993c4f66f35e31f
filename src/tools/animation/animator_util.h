#pragma once

#include "engine/animation/animator.h"
#include "tools/prelude.h"

namespace tools {

namespace AnimatorConsts {

inline constexpr float DEFAULT_ANIMATOR_SPEED = 1;

/// Parameters that many animators share. Content may store these numbers, so a new one takes a free number below 104.
enum class AnimatorParameterName {
  Attack,
  Fire,
  Die,
  Spawn,
  Idle,
  Show,
  Hide,
  Jump,
  HandpointerClick = 32,
  HandpointerSwipeLeft = 34,
  HandpointerSwipeRight,
  HandpointerClickAndHold,
  SlideInScoreTopLists = 41,
  ResetRoundEndScreen = 43,
  ShowRewardedChests = 47,
  ShowChests = 54,
  LeftGoIndicator = 78,
  RightGoIndicator,
  StopGoIndicators,
};

const std::map<AnimatorParameterName, int>& AnimatorParameterHashes();

}  // namespace AnimatorConsts

/// Setters that act, and say so, only on a running animator that has the parameter and has it of that kind.
namespace AnimatorExtensions {

/// A parameter by its hash, or as one of the shared ones.
struct Parameter {
  Parameter(int nameHash) : hash(nameHash) {}
  Parameter(AnimatorConsts::AnimatorParameterName name) : hash(AnimatorConsts::AnimatorParameterHashes().at(name)) {}

  int hash;
};

bool HasParameterOfType(Ref<engine::Animator> animator, int hash, engine::ParameterType type);
bool TrySetTrigger(Ref<engine::Animator> animator, Parameter trigger);
bool TryResetTrigger(Ref<engine::Animator> animator, Parameter trigger);
bool TrySetFloat(Ref<engine::Animator> animator, Parameter parameter, float value);
bool TrySetBool(Ref<engine::Animator> animator, Parameter parameter, bool value);

}  // namespace AnimatorExtensions

namespace AnimationUtil {

/// Plays the clip from one of its ends. With a callback, the routine lasts as long as the clip and then calls it.
Routine Play(Ref<engine::ClipPlayer> animation, std::string animationName, bool isReversed = false,
             float animationSpeed = 1, std::function<void()> animationCompleteCallback = {});

}  // namespace AnimationUtil

/// Announces, under a name of its own, that the animator state it is attached to is entered or left.
class AnimatorStateTriggerBehaviour : public engine::StateBehaviour {
 public:
  static void Describe(Schema<AnimatorStateTriggerBehaviour>& schema);

  void OnStateEnter(engine::Animator&) override { StateEnter.Raise(_stateName); }
  void OnStateExit(engine::Animator&) override { StateExit.Raise(_stateName); }

  Event<const std::string&> StateEnter;
  Event<const std::string&> StateExit;

 private:
  std::string _stateName;
};

/// What to do when a state is entered and left; either callback may be missing.
struct AnimatorStateTriggerData {
  AnimatorStateTriggerData Clone() const { return *this; }

  std::string StateName;
  std::function<void()> OnStateEnter;
  std::function<void()> OnStateExit;
};

/// Calls back on the states that an animator announces, until it is disposed of or destroyed.
class AnimatorTriggersController : public engine::Tracked {
 public:
  /// Throws when two records name one state.
  AnimatorTriggersController(engine::Animator& sourceAnimator,
                             const std::vector<AnimatorStateTriggerData>& eventTriggerData);
  AnimatorTriggersController(const AnimatorTriggersController&) = delete;

  void Dispose();

 private:
  void OnStateEnter(const std::string& stateName) const;
  void OnStateExit(const std::string& stateName) const;
  /// A copy, since its callbacks may dispose of the controller.
  AnimatorStateTriggerData TriggerOf(const std::string& stateName) const;

  std::map<std::string, AnimatorStateTriggerData> _triggers;
  Ref<engine::Animator> _animator;
};

}  // namespace tools
