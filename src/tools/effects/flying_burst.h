#pragma once

#include "tools/effects/flight_path.h"
#include "tools/pools/object_pool.h"

namespace engine {
class Animator;
}

// Bursts of small things, such as coins, that fly through the world from A to B.
namespace tools::BriskTechArt::AtoB {

/// The enumerator's name is that of the body.
enum class BodyType { Coins, Gems };

/// The template of what an item looks like.
struct ItemsBody {
  static void Describe(Schema<ItemsBody>& schema);

  std::string Name;
  Ref<Object> Body;
};

struct ItemsBodies {
  static void Describe(Schema<ItemsBodies>& schema);

  /// Empty when there is none of that name.
  Ref<Object> GetBody(std::string_view name) const;

  std::vector<ItemsBody> Bodies;
};

/// One thing in flight.
class AtoBItem : public PoolableQuillBehaviour<AtoBItem> {
 public:
  static void Describe(Schema<AtoBItem>& schema);

  /// Puts a copy of the template into the holder, unless it has one of that very template.
  void InitBody(const Object& body);
  /// Spares the holder's first child.
  void ClearHolder();

  /// Carries the spin.
  Ref<Object> RotationOffset;
  /// Carries the sideways offset and the scale.
  Ref<Object> BodyHolder;

 private:
  void ResetObject() override {}

  Ref<const Object> _bodyTemplate;
  Ref<Object> _body;
};

/// Makes the items of bursts, flies them, and destroys them on arrival.
class AtoBFxController : public Component {
 public:
  static void Describe(Schema<AtoBFxController>& schema);

  /// A type that names no body makes a burst of no items.
  void StartAtoB(int count, const std::string& type, const BezierSegment& segment, const MotionData& motionData,
                 bool reverse = false, std::function<void()> onCompleteItem = {},
                 std::function<void()> onCompleteAllItems = {});
  /// Ends every burst without its callbacks.
  void StopAtoB();

  /// Inactive, until their flights start.
  std::vector<Ref<AtoBItem>> GetItems(int count, const std::string& type, const Vec3& pos, AtoBItem& itemBasePrefab);
  /// Empty when the type names no body.
  Ref<AtoBItem> CreateItem(AtoBItem& itemBodyPrefab, const Vec3& startPosition, const std::string& type);
  void ReleaseItem(AtoBItem& item);

  Ref<engine::Camera> MainCamera() const { return _mainCamera; }
  float DistanceFromCamera() const { return _distanceFromCamera; }

 private:
  virtual AtoBItem& Acquire(AtoBItem& source) { return engine::Instantiate(source); }
  virtual void Discard(AtoBItem& item) { item.GetObject().Destroy(); }

  Ref<engine::Camera> _mainCamera;
  float _distanceFromCamera = kDefaultDistanceFromCamera;
  ItemsBodies _bodies;
  Ref<AtoBItem> _itemBasePrefab;
  std::vector<Ref<AtoBItem>> _allItems;
};

/// Keeps its items in a pool between bursts.
class PooledAtoBFxController : public AtoBFxController {
  AtoBItem& Acquire(AtoBItem& source) override;
  void Discard(AtoBItem& item) override { item.Recycle(); }
};

/// Lets a button start a burst between two fixed ends, on the scene's controller.
class Example : public Component {
 public:
  static void Describe(Schema<Example>& schema);

  void StartFx();

 private:
  void OnFirstFrame() override;
  void OnCompleteAllItems();

  BodyType _type = BodyType::Coins;
  int Count = 0;
  Ref<MotionPresetScriptable> _motionPreset;
  BesierPointInput _inputPointA, _inputPointB;
  bool _reverse = false;
  /// Gets `_trigger` when the last item has arrived.
  Ref<engine::Animator> _anim;
  std::string _trigger;
  Ref<engine::Camera> overrideCamera;

  Ref<AtoBFxController> _controller;
  BezierSegment _segment;
};

}  // namespace tools::BriskTechArt::AtoB

namespace tools::AnimationUtils {

using BriskTechArt::AtoB::AtoBItem;
using BriskTechArt::AtoB::BezierSegment;
using BriskTechArt::AtoB::MotionData;

inline constexpr int DEBUG_DRAW_BEZIER_STEPS = 20;

/// Starts each item's flight on `quill`, and lasts until all have arrived or vanished.
Routine StartAnimationProcesses(std::vector<Ref<AtoBItem>> items, BezierSegment segment, MotionData motionData,
                                Ref<Component> quill, std::function<void(AtoBItem&)> onReleaseItem,
                                bool reverse = false, std::function<void()> onCompleteItem = {},
                                std::function<void()> onCompleteAllItems = {});
/// One flight. An item that vanishes on the way is neither released nor reported.
Routine AnimationProcess(Ref<AtoBItem> item, BezierSegment biser, MotionData motionData,
                         std::function<void(AtoBItem&)> onReleaseItem, std::function<void()> onComplete = {},
                         bool reverse = false);
/// Reports the progress from 0 to exactly 1 over that much game time.
Routine EvalueteValue(float duration, std::function<void(float)> onProgress);
void DebugDrawBiser(const BezierSegment& biser, int steps);

}  // namespace tools::AnimationUtils
