#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/value.h"
#include "engine/tweens/curve.h"

namespace engine {

struct ClassInfo;

/// A handler call at a moment of a clip, made on every component of the animated object that has the handler.
struct AnimationEvent {
  float time = 0;
  std::string handler;
  std::vector<Value> arguments;
};

/// One axis of a part's placement over time, relative to its rest pose.
struct PlacementTrack {
  enum Channel { kPosition, kRotation, kScale, kChannels };

  /// Index into the set's `parts`.
  size_t part = 0;
  Channel channel = kPosition;
  int axis = 0;
  Curve curve;
};

/// A component's field, or with no `component` the part's active switch, over time.
struct FieldTrack {
  size_t part = 0;
  const ClassInfo* component = nullptr;
  std::string field;
  /// Numbers, lists of numbers and colours blend; anything else changes at its key.
  std::vector<std::pair<float, Value>> keys;

  Value Evaluate(float time) const;
};

struct AnimationClip {
  /// `parts` collects the names of the objects that the tracks move.
  static AnimationClip Read(const std::string& name, const Value& source, std::vector<std::string>& parts);

  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<PlacementTrack> placements;
  std::vector<FieldTrack> fields;
  std::vector<AnimationEvent> events;
};

/// How far a clip has played, in clip lengths, and how far its events have fired.
class Playhead {
 public:
  Playhead() : Playhead(0) {}
  explicit Playhead(float position) : _position(position), _fired(position), _fresh(true) {}

  float Position() const { return _position; }
  void Advance(float amount) { _position += amount; }
  /// Moving forwards passes the events on the way; moving backwards starts afresh from there.
  void Seek(float position) { position < _fired ? void(*this = Playhead(position)) : void(_position = position); }
  /// Where in the clip to take the pose, in seconds.
  float PoseTime(const AnimationClip& clip) const;
  /// Appends the events passed since the last call; a fresh playhead includes those at its very position.
  void TakeEvents(const AnimationClip& clip, std::vector<const AnimationEvent*>& due);

 private:
  float _position;
  float _fired;
  bool _fresh;
};

}  // namespace engine
