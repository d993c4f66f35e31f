#pragma once

#include "engine/animation/animated.h"

namespace engine {

class Animator;

/// Code attached to an animator state. It is a component, which the animator adds to its own object when created.
class StateBehaviour : public Component {
 public:
  virtual void OnStateEnter(Animator&) {}
  virtual void OnStateExit(Animator&) {}
};

/// A parameter by its name or by the name's `NameHash`.
struct ParameterId {
  ParameterId(int nameHash) : hash(nameHash) {}
  ParameterId(const char* name) : hash(NameHash(name)) {}
  ParameterId(const std::string& name) : hash(NameHash(name)) {}
  ParameterId(std::string_view name) : hash(NameHash(name)) {}

  int hash;
};

/// Plays the state machines of an animation set. The layers' poses add up.
class Animator : public Animated {
 public:
  static constexpr int kAnyLayer = -1;

  /// Enters the state, unless it is the current one. `kAnyLayer` is the first layer that has it; a state that does
  /// not exist is an error.
  void Play(std::string_view state, int layer = kAnyLayer);
  /// The same, at that many clip lengths. It stands there for this frame, and the events on the way there fire.
  void Play(std::string_view state, int layer, float normalizedTime);
  bool HasState(std::string_view state) const;
  const std::string& CurrentState(int layer = 0);
  float NormalizedTime(int layer = 0);

  // Setting a parameter that does not exist does nothing; reading one gives 0.
  void SetFloat(ParameterId id, float value);
  void SetInteger(ParameterId id, int value) { SetFloat(id, static_cast<float>(value)); }
  void SetBool(ParameterId id, bool value) { SetFloat(id, value ? 1 : 0); }
  /// Stays set until a transition uses it.
  void SetTrigger(ParameterId id) { SetBool(id, true); }
  void ResetTrigger(ParameterId id) { SetBool(id, false); }
  float GetFloat(ParameterId id);
  int GetInteger(ParameterId id) { return ToInt(GetFloat(id)); }
  bool GetBool(ParameterId id) { return GetFloat(id) != 0; }
  const std::vector<AnimatorParameter>& Parameters() const { return GetAnimations().parameters; }
  /// Fail at `origin`'s line unless the animator's animations have that state, or that parameter.
  static void ExpectState(const Animator& animator, std::string_view state, const Value& origin);
  static void ExpectParameter(const Animator& animator, std::string_view parameter, const Value& origin);

 private:
  struct Layer {
    size_t state = 0;
    /// The state whose behaviours were last told that it was entered.
    std::optional<size_t> announced;
    Playhead playhead;
    bool held = false;
    std::vector<std::vector<Ref<StateBehaviour>>> behaviours;  // by state
  };

  void OnCreate() override { Prepare(); }
  void Step(float delta) override;
  void Rewind() override;
  /// Callers may get here before `OnCreate`, while the object is still inactive.
  void Prepare();
  float* FindParameter(ParameterId id);
  std::pair<Layer&, size_t> Locate(std::string_view state, int layer);
  bool IsOpen(const AnimationTransition& transition, const Layer& layer) const;
  void TakeTransition(const AnimationLayer& machine, Layer& layer);
  void Announce(Layer& layer);

  bool _prepared = false;
  std::vector<float> _values;
  std::vector<Layer> _layers;
  std::vector<Sample> _samples;
};

/// Plays one clip of an animation set at a time, by name.
class ClipPlayer : public Animated {
 public:
  static void Describe(Schema<ClipPlayer>& schema);

  /// Starts the clip at `time` seconds; a negative `clipSpeed` plays it backwards. Throws for an unknown clip.
  void Play(std::string_view clip, float clipSpeed = 1, float time = 0);
  void Stop() { _clip = nullptr; }
  bool IsPlaying() const { return _clip != nullptr; }
  bool IsPlaying(std::string_view clip) const { return _clip && _clip->name == clip; }
  float ClipLength(std::string_view clip) const { return Clip(clip).length; }
  /// Fails at `origin`'s line unless the player's animations have that clip.
  static void ExpectClip(const ClipPlayer& player, std::string_view clip, const Value& origin);

 private:
  void OnCreate() override { Rewind(); }
  void Step(float delta) override;
  void Rewind() override;
  const AnimationClip& Clip(std::string_view name) const;

  /// Plays by itself whenever the object becomes active.
  std::string _autoPlay;
  const AnimationClip* _clip = nullptr;
  float _clipSpeed = 1;
  Playhead _playhead;
};

}  // namespace engine
