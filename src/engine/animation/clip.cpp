/*
 * Reads an animation clip from its JSON-like source and samples it while it plays.
 * `AnimationClip::Read` takes the length first, because every key and event time is checked
 * against it, then sorts the remaining entries into placement curves, field tracks and events.
 * Parts are stored as indices into a `parts` list which the caller owns and may share between
 * clips. In play, `Playhead` counts in clip lengths: `PoseTime` turns its position into the
 * seconds that `FieldTrack::Evaluate` expects, and `TakeEvents` gathers the events passed since
 * its last call.
 */
#include "engine/animation/clip.h"

#include "engine/scene/calls.h"
#include "engine/schema/class_info.h"

namespace engine {
namespace {

// The order must match `PlacementTrack::Channel`, since a name's index here is cast to that enum.
constexpr std::string_view kChannelNames[] = {"position", "rotation", "scale"};
constexpr std::string_view kAxisNames = "xyz";

/// Past this a clip's times have no room left for the fractions of a frame.
constexpr float kLongestClip = 3600;

/// A key or event outside the clip would never be reached, and the clip would play wrong without a word.
float ReadTime(const std::string& key, const Value& origin, const AnimationClip& clip) {
  // JSON numbers cannot begin with a dot, so a key such as ".5" is read as "0.5".
  const auto time = ParseJson(key.starts_with('.') ? "0" + key : key);
  if (!time || !time->IsNumber()) origin.Fail(fmt::format("'{}' is not a time in seconds", key));
  if (!(time->AsFloat() >= 0 && time->AsFloat() <= clip.length)) {
    origin.Fail(
        fmt::format("the time {} is outside the clip '{}', which lasts {} seconds", key, clip.name, clip.length));
  }
  return time->AsFloat();
}

// A new name goes at the end, so indices handed out earlier stay valid.
size_t PartIndex(std::vector<std::string>& parts, const std::string& name) {
  const auto index = static_cast<size_t>(std::ranges::find(parts, name) - parts.begin());
  if (index == parts.size()) parts.push_back(name);
  return index;
}

// With an empty `axisName` all three axes get a curve, otherwise just the named one.
void ReadPlacement(AnimationClip& clip, PlacementTrack track, const std::string& axisName, const Value& keys) {
  // The size test is needed because `find` alone would accept "xy" or "yz" as a substring; an
  // empty name passes both tests.
  if (axisName.size() > 1 || kAxisNames.find(axisName) == std::string_view::npos) keys.Fail("an axis is x, y or z");
  for (track.axis = 0; track.axis < 3; ++track.axis) {
    if (!axisName.empty() && axisName[0] != kAxisNames[track.axis]) continue;
    std::vector<Curve::Key> points;
    for (const auto& [time, value] : keys.AsMap()) {
      Range{}.Expect(value, axisName.empty() ? kChannelNames[track.channel] : axisName);
      const float number = value.AsVec3()[track.axis];
      points.push_back({ReadTime(time, value, clip), number});
    }
    // A swing that comes back to where it began should ease through the seam, as it does at its other extreme.
    if (clip.loop && points.size() == 3 && points.front().value == points.back().value) {
      points.front().slope = points.back().slope = 0;
    }
    track.curve = Curve(std::move(points));
    clip.placements.push_back(track);
  }
}

/// `target` is "Part.position", "Part.rotation.x", "Part.active" or "Part.Component.field".
void ReadTrack(AnimationClip& clip, const std::string& target, const Value& keys, std::vector<std::string>& parts) {
  const size_t dot = target.find('.');
  if (dot == std::string::npos || keys.AsMap().empty()) keys.Fail("a track reads 'Part.property: {time: value, ...}'");
  const size_t part = PartIndex(parts, target.substr(0, dot));
  const size_t nextDot = target.find('.', dot + 1);
  // For "Arm.rotation.x" the dots are at 3 and 12, which gives "rotation" and "x". With no second
  // dot the count wraps to a huge number and `substr` stops at the end of the text.
  const std::string property = target.substr(dot + 1, nextDot - dot - 1);
  const std::string detail = nextDot == std::string::npos ? "" : target.substr(nextDot + 1);

  if (const auto* name = std::ranges::find(kChannelNames, property); name != std::end(kChannelNames)) {
    const auto channel = static_cast<PlacementTrack::Channel>(name - kChannelNames);
    return ReadPlacement(clip, {.part = part, .channel = channel}, detail, keys);
  }
  FieldTrack track{.part = part, .component = FindClass(property), .field = detail};
  const FieldInfo* field = track.component ? track.component->FindField(detail) : nullptr;
  if (property != "active" && !field)
    keys.Fail(fmt::format("'{}' names no placement and no component's field", target));
  for (const auto& [time, value] : keys.AsMap()) {
    // Each key is set as the field's value, so it is of the field's type and within its range.
    if (field) field->Expect(value, target);
    if (!field && !value.IsBool())
      value.Fail(fmt::format("'{}' has {}, and takes true or false", target, value.ToText()));
    // `Blend` mixes only numbers and lists, so a colour left as a string would jump from key to
    // key.
    const bool isColor = value.IsString() && value.AsString().starts_with('#');
    track.keys.emplace_back(ReadTime(time, value, clip), isColor ? ToValue(value.AsColor()) : value);
  }
  // `Evaluate` searches by time, while the map is keyed by text, where "10" comes before "2".
  std::ranges::stable_sort(track.keys, {}, [](const auto& key) { return key.first; });
  clip.fields.push_back(std::move(track));
}

// Lists blend element by element: [0, 10] and [4, 20] at 0.5 give [2, 15]. Anything else, or lists
// of unequal length, holds `from` until the next key.
Value Blend(const Value& from, const Value& to, float t) {
  if (from.IsNumber()) return LerpUnclamped(from.AsFloat(), to.AsFloat(), t);
  if (!from.IsList() || from.AsList().size() != to.AsList().size()) return from;
  Value::List blended;
  for (size_t i = 0; i < from.AsList().size(); ++i) blended.push_back(Blend(from.AsList()[i], to.AsList()[i], t));
  return blended;
}

}  // namespace

// Needs at least one key, which `ReadTrack` ensures. Times before the first key or after the last
// hold that key's value. Exactly on a key, `upper_bound` steps past it, so a switch flips at its
// key and not after it; the two times given to `InverseLerp` therefore always differ.
Value FieldTrack::Evaluate(float time) const {
  const auto next = std::ranges::upper_bound(keys, time, {}, [](const auto& key) { return key.first; });
  if (next == keys.begin()) return next->second;
  const auto& previous = *std::prev(next);
  if (next == keys.end()) return previous.second;
  return Blend(previous.second, next->second, InverseLerp(previous.first, next->first, time));
}

AnimationClip AnimationClip::Read(const std::string& name, const Value& source, std::vector<std::string>& parts) {
  // A loop that is not plainly true or false would play as false.
  AnimationClip clip{.name = name,
                     .length = source.At("length").AsFloat(),
                     .loop = source["loop"].IsNull() ? false : source["loop"].AsBool()};
  // A length above 0 also matters to `TakeEvents`, which divides by it.
  if (!(clip.length > 0 && clip.length <= kLongestClip)) {
    source.At("length").Fail(fmt::format("a clip's length must be above 0 and at most {} seconds", kLongestClip));
  }
  for (const auto& [key, member] : source.AsMap()) {
    // Any other key is taken as a track, so a misspelt setting without a dot fails there instead
    // of being ignored.
    if (key != "length" && key != "loop" && key != "events") ReadTrack(clip, key, member, parts);
  }
  for (const auto& [time, calls] : source["events"].AsMap()) {
    for (const Value& call : calls.IsList() ? calls.AsList() : Value::List{calls}) {
      const float at = ReadTime(time, call, clip);
      auto [handler, arguments] = ParseCall(call);
      const auto declares = [&name = handler](const ClassInfo* type) { return type->FindHandler(name) != nullptr; };
      // It is enough that some registered class has the handler; the clip does not know which
      // object will play it.
      if (std::ranges::none_of(RegisteredClasses(), declares)) call.Fail("no component has a handler " + handler);
      clip.events.push_back({at, std::move(handler), std::move(arguments)});
    }
  }
  // Events fire in this order, and the stable sort keeps calls listed under one time as they were
  // written.
  std::ranges::stable_sort(clip.events, {}, &AnimationEvent::time);
  return clip;
}

// In a clip of 4 seconds, position 2.25 gives second 1 when it loops and second 4 when it does
// not.
float Playhead::PoseTime(const AnimationClip& clip) const {
  return (clip.loop ? Repeat(_position, 1) : Clamp01(_position)) * clip.length;
}

void Playhead::TakeEvents(const AnimationClip& clip, std::vector<const AnimationEvent*>& due) {
  // Both marks move on even when the clip has no events, so the next call starts from here.
  const float from = std::exchange(_fired, _position);
  const bool fresh = std::exchange(_fresh, false);
  if (clip.events.empty()) return;
  // After a long jump a loop fires only its last laps.
  const int lastLap = clip.loop ? ToInt(std::floor(_position)) : 0;
  // The lap before the last is included because a step may cross the seam: from 1.9 to 2.1, an
  // event at 0.95 of the clip is due at 1.95, in lap 1.
  for (int lap = std::max(lastLap - 1, 0); lap <= lastLap; ++lap) {
    for (const AnimationEvent& event : clip.events) {
      const float at = static_cast<float>(lap) + event.time / clip.length;
      // The start is left out unless the playhead is fresh, so an event exactly on the boundary of
      // two calls fires once. Moving backwards, nothing lies in the window. The pointers refer
      // into `clip.events`, which must stay unchanged while they are used.
      if (at <= _position && (at > from || (fresh && at == from))) due.push_back(&event);
    }
  }
}

}  // namespace engine
