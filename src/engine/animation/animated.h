#pragma once

#include "engine/animation/animation_set.h"
#include "engine/scene/component.h"

namespace engine {

/// What `Animator` and `ClipPlayer` share: posing the parts under their object, and delivering events.
///
/// Parts are looked up, and their rest pose taken, when a clip is first shown; a part that is missing is skipped, so
/// one set of clips can serve bodies that differ.
class Animated : public Component {
 public:
  static void Describe(Schema<Animated>& schema);
  /// Steps every enabled one; part of the frame.
  static void StepAll();

  /// Throws when none is set.
  const AnimationSet& GetAnimations() const;
  bool HasAnimations() const { return _animations != nullptr; }

  Clock clock = Clock::Game;
  float speed = 1;

 protected:
  struct Sample {
    const AnimationClip* clip;
    float time;
    bool operator==(const Sample&) const = default;
  };

  /// Shows the sum of the samples.
  void Pose(std::span<const Sample> samples, float delta);
  /// The next poses start from the one shown now, and reach their own after that long.
  void FadeFromCurrentPose(float seconds);
  void Deliver(std::span<const AnimationEvent* const> events);

 private:
  using Offsets = std::array<Vec3, PlacementTrack::kChannels>;

  struct Part {
    Ref<Object> object;
    Vec3 restPosition, restScale;
    Quat restRotation;
    Offsets shown, fadeFrom, wanted;
  };

  virtual void Step(float delta) = 0;
  virtual void Rewind() {}
  void OnEnable() override;
  void OnDisable() override;
  void BindParts();
  void Apply(const FieldTrack& track, float time);

  Animations _animations;
  std::vector<Part> _parts;
  std::vector<Sample> _shown;
  float _fadeLeft = 0;
  float _fadeSeconds = 0;
};

}  // namespace engine
