#include "engine/animation/animated.h"

#include "engine/base/static.h"
#include "engine/scene/roster.h"

namespace engine {
namespace {

const std::array<Vec3, PlacementTrack::kChannels> kAtRest = {Vec3(0), Vec3(0), Vec3(1)};

Static<Roster<Animated>> roster;

Ref<Object> FindPart(Object& root, std::string_view path) {
  if (path.empty()) return root;
  const size_t slash = path.find('/');
  const Ref<Object> first = root.FindDescendant(path.substr(0, slash));
  return first && slash != std::string_view::npos ? FindPart(*first, path.substr(slash + 1)) : first;
}

}  // namespace

void Animated::Describe(Schema<Animated>& schema) {
  schema.Field("animations", &Animated::_animations).Field("clock", &Animated::clock).Field("speed", &Animated::speed);
}

void Animated::StepAll() {
  roster->ForEach([](Animated& animated) {
    if (!animated._animations) return;
    Guarded(animated, "its animation", [&] { animated.Step(Time::Delta(animated.clock) * animated.speed); });
  });
}

const AnimationSet& Animated::GetAnimations() const {
  if (!_animations) throw Error("{} has no animations; set its field 'animations'", GetObject().Path());
  return *_animations;
}

void Animated::OnEnable() { roster->Join(this); }

void Animated::OnDisable() {
  roster->Leave(this);
  // Disabling alone freezes the pose; an object that is switched off starts over when it comes back.
  if (!GetObject().IsActive()) {
    _shown.clear();
    Rewind();
  }
}

void Animated::BindParts() {
  for (const std::string& path : _animations->parts) {
    Part& part =
        _parts.emplace_back(Part{.object = FindPart(GetObject(), path), .shown = kAtRest, .fadeFrom = kAtRest});
    if (!part.object) continue;
    part.restPosition = part.object->LocalPosition();
    part.restRotation = part.object->LocalRotation();
    part.restScale = part.object->LocalScale();
  }
}

void Animated::FadeFromCurrentPose(float seconds) {
  _fadeLeft = _fadeSeconds = seconds;
  for (Part& part : _parts) part.fadeFrom = part.shown;
}

void Animated::Pose(std::span<const Sample> samples, float delta) {
  using enum PlacementTrack::Channel;
  if (_fadeLeft <= 0 && std::ranges::equal(samples, _shown)) return;
  _shown.assign(samples.begin(), samples.end());
  if (_parts.empty()) BindParts();

  for (Part& part : _parts) part.wanted = kAtRest;
  for (const Sample& sample : samples) {
    for (const PlacementTrack& track : sample.clip->placements) {
      float& offset = _parts[track.part].wanted[track.channel][track.axis];
      const float value = track.curve.Evaluate(sample.time);
      offset = track.channel == kScale ? offset * value : offset + value;
    }
  }

  _fadeLeft -= delta;
  for (Part& part : _parts) {
    Object* object = part.object.Get();
    if (!object) continue;
    for (int channel = 0; channel < kChannels && _fadeLeft > 0; ++channel) {
      part.wanted[channel] = Lerp(part.wanted[channel], part.fadeFrom[channel], _fadeLeft / _fadeSeconds);
    }
    // Only what changed is written, which leaves the rest to whoever else moves the part.
    const auto changed = [&](int channel) { return part.wanted[channel] != part.shown[channel]; };
    if (changed(kPosition)) object->SetLocalPosition(part.restPosition + part.wanted[kPosition]);
    if (changed(kRotation)) object->SetLocalRotation(part.restRotation * FromEuler(part.wanted[kRotation]));
    if (changed(kScale)) object->SetLocalScale(part.restScale * part.wanted[kScale]);
    part.shown = part.wanted;
  }

  for (const Sample& sample : samples) {
    for (const FieldTrack& track : sample.clip->fields) Apply(track, sample.time);
  }
}

void Animated::Apply(const FieldTrack& track, float time) {
  Object* object = _parts[track.part].object.Get();
  if (!object) return;
  if (!track.component) return object->SetActive(track.Evaluate(time).AsBool());
  for (const auto& component : object->Components()) {
    if (track.component->isInstance(*component)) return component->SetField(track.field, track.Evaluate(time));
  }
}

void Animated::Deliver(std::span<const AnimationEvent* const> events) {
  for (const AnimationEvent* event : events) {
    for (const Ref<Component>& receiver : GetObject().GetComponents<Component>()) {
      if (!receiver->Class().FindHandler(event->handler)) continue;
      Guarded(*receiver, event->handler.c_str(), [&] { receiver->CallHandler(event->handler, event->arguments); });
    }
  }
}

}  // namespace engine
