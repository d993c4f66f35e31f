#pragma once

#include <memory>

#include "engine/animation/clip.h"

namespace engine {

/// The number by which an animator parameter may be addressed instead of its name.
constexpr int NameHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (const char letter : name) hash = (hash ^ static_cast<uint8_t>(letter)) * 16777619u;
  return static_cast<int>(hash);
}

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  int hash = 0;
  ParameterType type = ParameterType::Float;
};

struct AnimationState {
  std::string name;
  /// None holds the rest pose.
  const AnimationClip* clip = nullptr;
  float speed = 1;
  /// `StateBehaviour` classes by name, each with its fields.
  Value behaviours;
};

struct AnimationTransition {
  struct Condition {
    enum class Test { Equal, NotEqual, Less, Greater };

    size_t parameter = 0;
    Test test = Test::NotEqual;
    float value = 0;
  };

  /// None means any other state.
  std::vector<size_t> from;
  size_t to = 0;
  std::vector<Condition> conditions;
  /// How far the state must have played, in clip lengths.
  float after = 0;
  float fade = 0;
};

/// A state machine. The first state is the one it starts in.
struct AnimationLayer {
  std::vector<AnimationState> states;
  std::vector<AnimationTransition> transitions;

  std::optional<size_t> FindState(std::string_view name) const;
};

/// One file of content/animations: clips, and the states and parameters that choose between them.
struct AnimationSet {
  /// Loaded once and shared; throws when it is missing or faulty.
  static std::shared_ptr<const AnimationSet> Load(const std::string& path);

  const AnimationClip* FindClip(std::string_view clipName) const;

  std::string name;
  /// The objects that its clips move, by name or path; the empty name is the animated object itself.
  std::vector<std::string> parts;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimationLayer> layers;
};

using Animations = std::shared_ptr<const AnimationSet>;

template <>
struct Codec<Animations> {
  static void Read(const Value& from, Animations& to, const ReadContext& context);
  static Value Write(const Animations& from) { return from ? Value(from->name) : Value(); }
};

}  // namespace engine
