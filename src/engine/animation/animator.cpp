#include "engine/animation/animator.h"

namespace engine {

void Animator::Prepare() {
  if (std::exchange(_prepared, true)) return;
  _values.resize(GetAnimations().parameters.size());
  for (const AnimationLayer& machine : GetAnimations().layers) {
    Layer& layer = _layers.emplace_back();
    for (const AnimationState& state : machine.states) {
      auto& behaviours = layer.behaviours.emplace_back();
      for (const auto& [name, fields] : state.behaviours.AsMap()) {
        const ClassInfo* type = FindClass(name);
        if (!type) fields.Fail(fmt::format("there is no state behaviour '{}'", name));
        const Ref<Component> behaviour = GetObject().AddComponent(*type);
        for (const auto& [field, value] : fields.AsMap()) behaviour->SetField(field, value);
        behaviours.push_back(behaviour.As<StateBehaviour>());
      }
    }
  }
}

void Animator::Rewind() {
  std::ranges::fill(_values, 0);
  for (Layer& layer : _layers) layer = {.behaviours = std::move(layer.behaviours)};
}

std::pair<Animator::Layer&, size_t> Animator::Locate(std::string_view state, int layer) {
  Prepare();
  for (int i = 0; i < std::ssize(_layers); ++i) {
    if (layer != kAnyLayer && layer != i) continue;
    if (const auto index = GetAnimations().layers[i].FindState(state)) return {_layers[i], *index};
  }
  throw Error("the animations '{}' have no state '{}'", GetAnimations().name, state);
}

void Animator::Play(std::string_view state, int layer) {
  if (const auto [found, index] = Locate(state, layer); found.state != index) Play(state, layer, 0);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  const auto [found, index] = Locate(state, layer);
  if (std::exchange(found.state, index) != index) found.playhead = Playhead(normalizedTime);
  found.playhead.Seek(normalizedTime);
  found.held = true;
}

bool Animator::HasState(std::string_view state) const {
  return std::ranges::any_of(GetAnimations().layers, [&](const auto& layer) { return !!layer.FindState(state); });
}

const std::string& Animator::CurrentState(int layer) {
  Prepare();
  return GetAnimations().layers.at(layer).states[_layers[layer].state].name;
}

float Animator::NormalizedTime(int layer) {
  Prepare();
  return _layers.at(layer).playhead.Position();
}

float* Animator::FindParameter(ParameterId id) {
  Prepare();
  const auto found = std::ranges::find(Parameters(), id.hash, &AnimatorParameter::hash);
  return found == Parameters().end() ? nullptr : &_values[found - Parameters().begin()];
}

void Animator::SetFloat(ParameterId id, float value) {
  if (float* parameter = FindParameter(id)) *parameter = value;
}

float Animator::GetFloat(ParameterId id) {
  const float* parameter = FindParameter(id);
  return parameter ? *parameter : 0;
}

bool Animator::IsOpen(const AnimationTransition& transition, const Layer& layer) const {
  using Test = AnimationTransition::Condition::Test;
  const bool leaves =
      transition.from.empty() ? layer.state != transition.to : std::ranges::count(transition.from, layer.state) > 0;
  if (!leaves || layer.playhead.Position() < transition.after) return false;
  return std::ranges::all_of(transition.conditions, [&](const auto& condition) {
    const float value = _values[condition.parameter];
    if (condition.test == Test::Less) return value < condition.value;
    if (condition.test == Test::Greater) return value > condition.value;
    return (value == condition.value) == (condition.test == Test::Equal);
  });
}

void Animator::TakeTransition(const AnimationLayer& machine, Layer& layer) {
  for (const AnimationTransition& transition : machine.transitions) {
    if (!IsOpen(transition, layer)) continue;
    for (const auto& condition : transition.conditions) {
      if (Parameters()[condition.parameter].type == ParameterType::Trigger) _values[condition.parameter] = 0;
    }
    layer.state = transition.to;
    layer.playhead = Playhead();
    return FadeFromCurrentPose(transition.fade);
  }
}

void Animator::Announce(Layer& layer) {
  const size_t entered = layer.state;
  const std::optional<size_t> left = std::exchange(layer.announced, entered);
  if (left == entered) return;
  if (left) {
    for (const Ref<StateBehaviour>& behaviour : layer.behaviours[*left]) behaviour->OnStateExit(*this);
  }
  for (const Ref<StateBehaviour>& behaviour : layer.behaviours[entered]) behaviour->OnStateEnter(*this);
}

void Animator::Step(float delta) {
  std::vector<const AnimationEvent*> due;
  _samples.clear();
  for (size_t i = 0; i < _layers.size(); ++i) {
    Layer& layer = _layers[i];
    const AnimationLayer& machine = GetAnimations().layers[i];
    const bool held = std::exchange(layer.held, false);
    if (!held) TakeTransition(machine, layer);
    Announce(layer);

    const AnimationState& state = machine.states[layer.state];
    if (!held) layer.playhead.Advance(delta * state.speed / (state.clip ? state.clip->length : 1));
    if (!state.clip) continue;
    layer.playhead.TakeEvents(*state.clip, due);
    _samples.push_back({state.clip, layer.playhead.PoseTime(*state.clip)});
  }
  Pose(_samples, delta);
  Deliver(due);
}

namespace {

/// Fails at `origin`'s line unless the player's animations have the `kind` of that name among `names`, which it lists.
void ExpectNamed(const Animated& player, std::string_view kind, std::string_view name, const Value& origin,
                 const std::function<std::vector<std::string>(const AnimationSet&)>& names) {
  if (!player.HasAnimations())
    origin.Fail(fmt::format("the {} '{}' is looked up in no animations; set 'animations'", kind, name));
  const AnimationSet& animations = player.GetAnimations();
  const std::vector<std::string> has = names(animations);
  if (std::ranges::find(has, name) != has.end()) return;
  std::string listed;
  for (const std::string& each : has) listed += (listed.empty() ? "" : ", ") + each;
  origin.Fail(fmt::format("there is no {} '{}' in the animations '{}' (content/animations/{}.yaml), which has {}", kind,
                          name, animations.name, animations.name, listed.empty() ? "none" : listed));
}

}  // namespace

void Animator::ExpectState(const Animator& animator, std::string_view state, const Value& origin) {
  ExpectNamed(animator, "state", state, origin, [](const AnimationSet& animations) {
    std::vector<std::string> names;
    for (const AnimationLayer& layer : animations.layers) {
      for (const AnimationState& each : layer.states) names.push_back(each.name);
    }
    return names;
  });
}

void Animator::ExpectParameter(const Animator& animator, std::string_view parameter, const Value& origin) {
  ExpectNamed(animator, "parameter", parameter, origin, [](const AnimationSet& animations) {
    std::vector<std::string> names;
    for (const AnimatorParameter& each : animations.parameters) names.push_back(each.name);
    return names;
  });
}

void ClipPlayer::Describe(Schema<ClipPlayer>& schema) {
  schema.Base<Animated>()
      .Field("autoPlay", &ClipPlayer::_autoPlay)
      .Names([](const ClipPlayer& self, const Value& clip) {
        if (!self._autoPlay.empty()) ExpectClip(self, self._autoPlay, clip);
      });
}

void ClipPlayer::ExpectClip(const ClipPlayer& player, std::string_view clip, const Value& origin) {
  ExpectNamed(player, "clip", clip, origin, [](const AnimationSet& animations) {
    std::vector<std::string> names;
    for (const AnimationClip& each : animations.clips) names.push_back(each.name);
    return names;
  });
}

const AnimationClip& ClipPlayer::Clip(std::string_view name) const {
  const AnimationClip* clip = GetAnimations().FindClip(name);
  if (!clip) throw Error("the animations '{}' have no clip '{}'", GetAnimations().name, name);
  return *clip;
}

void ClipPlayer::Play(std::string_view clip, float clipSpeed, float time) {
  _clip = &Clip(clip);
  _clipSpeed = clipSpeed;
  _playhead = Playhead(time / _clip->length);
}

void ClipPlayer::Rewind() { _autoPlay.empty() ? Stop() : Play(_autoPlay); }

void ClipPlayer::Step(float delta) {
  if (!_clip) return;
  const AnimationClip& clip = *_clip;
  _playhead.Advance(delta * _clipSpeed / clip.length);
  std::vector<const AnimationEvent*> due;
  _playhead.TakeEvents(clip, due);
  const Sample sample{&clip, _playhead.PoseTime(clip)};
  if (!clip.loop && (_clipSpeed < 0 ? _playhead.Position() <= 0 : _playhead.Position() >= 1)) Stop();
  Pose({&sample, 1}, delta);
  Deliver(due);
}

}  // namespace engine
