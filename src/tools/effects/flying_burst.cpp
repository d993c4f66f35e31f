/*
 * Runs bursts of items from A to B. Example starts one on the controller, which makes the items
 * and starts a routine that in turn starts a flight for each item. A flight places its item frame
 * by frame from the curves of MotionData, then gives it back through ReleaseItem. Items made and
 * not yet released are kept in _allItems, which lets StopAtoB find them. Example's OnFirstFrame
 * must come before StartFx, since it finds the controller and computes the path.
 */
#include "tools/effects/flying_burst.h"

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/debug_draw.h"
#include "engine/scene/scenes.h"
#include "tools/geometry/geometry.h"
#include "tools/patterns/safe_invoke.h"

namespace tools::BriskTechArt::AtoB {

void ItemsBody::Describe(Schema<ItemsBody>& schema) {
  schema.Field("Name", &ItemsBody::Name).Field("Body", &ItemsBody::Body);
}

void ItemsBodies::Describe(Schema<ItemsBodies>& schema) { schema.Field("Bodies", &ItemsBodies::Bodies); }

Ref<Object> ItemsBodies::GetBody(std::string_view name) const {
  // Where two entries share a name, the first one wins.
  const auto found = std::ranges::find(Bodies, name, &ItemsBody::Name);
  return found == Bodies.end() ? nullptr : found->Body;
}

void AtoBItem::Describe(Schema<AtoBItem>& schema) {
  schema.Field("RotationOffset", &AtoBItem::RotationOffset).Field("BodyHolder", &AtoBItem::BodyHolder);
}

void AtoBItem::InitBody(const Object& body) {
  // The exchange stores the new template and yields the old one for the comparison. A reused item
  // that gets the same template again keeps its body.
  if (std::exchange(_bodyTemplate, &body) == &body) return;
  if (_body) _body->Destroy();
  ClearHolder();
  _body = engine::Instantiate(body, BodyHolder->Position(), BodyHolder->Rotation(), BodyHolder);
}

void AtoBItem::ClearHolder() {
  // Goes from the last child down, so a removal can't shift those still to come. Of three
  // children, 2 and 1 are destroyed and 0 stays.
  for (int i = BodyHolder->ChildCount() - 1; i > 0; --i) BodyHolder->Child(i).Destroy();
}

void AtoBFxController::Describe(Schema<AtoBFxController>& schema) {
  using Self = AtoBFxController;
  schema.Field("_mainCamera", &Self::_mainCamera).Field("_distanceFromCamera", &Self::_distanceFromCamera);
  schema.Field("_bodies", &Self::_bodies).Field("_itemBasePrefab", &Self::_itemBasePrefab);
  schema.Handler("StopAtoB", &Self::StopAtoB);
}

void AtoBFxController::StartAtoB(int count, const std::string& type, const BezierSegment& segment,
                                 const MotionData& motionData, bool reverse, std::function<void()> onCompleteItem,
                                 std::function<void()> onCompleteAllItems) {
  const std::vector<Ref<AtoBItem>> items = GetItems(count, type, segment.PointA().Point, *_itemBasePrefab);
  // Listed before the routine starts, so StopAtoB also reaches items still waiting for their
  // StartDelay.
  _allItems.insert(_allItems.end(), items.begin(), items.end());
  const auto release = [this](AtoBItem& item) { ReleaseItem(item); };
  // Passing this component on makes the flights its routines as well, so StopAllRoutines ends them
  // together with the burst.
  StartRoutine(AnimationUtils::StartAnimationProcesses(items, segment, motionData, this, release, reverse,
                                                       std::move(onCompleteItem), std::move(onCompleteAllItems)));
}

void AtoBFxController::StopAtoB() {
  // The routines end first, so that no flight goes on moving an item that was given back.
  StopAllRoutines();
  // ReleaseItem erases from _allItems, so the loop walks a list taken out of the member
  // beforehand.
  for (const Ref<AtoBItem>& item : std::exchange(_allItems, {})) {
    if (item) ReleaseItem(*item);
  }
}

std::vector<Ref<AtoBItem>> AtoBFxController::GetItems(int count, const std::string& type, const Vec3& pos,
                                                      AtoBItem& itemBasePrefab) {
  std::vector<Ref<AtoBItem>> items;
  for (int i = 0; i < count; ++i) {
    const Ref<AtoBItem> item = CreateItem(itemBasePrefab, pos, type);
    // The type is the same for the whole burst, so if one item finds no body the rest won't
    // either.
    if (!item) break;
    item->GetObject().SetActive(false);
    items.push_back(item);
  }
  return items;
}

Ref<AtoBItem> AtoBFxController::CreateItem(AtoBItem& itemBodyPrefab, const Vec3& startPosition,
                                           const std::string& type) {
  // Looked up before an item is acquired, so an unknown type leaves no unused item behind.
  const Ref<Object> body = _bodies.GetBody(type);
  if (!body) return {};
  AtoBItem& item = Acquire(itemBodyPrefab);
  // A reused item still has the place and rotation of its last flight. This comes before InitBody,
  // which creates the body at the holder's position.
  item.GetObject().SetPosition(startPosition);
  item.GetObject().SetRotation(engine::kNoRotation);
  item.GetObject().SetLocalScale(1);
  item.InitBody(*body);
  return item;
}

void AtoBFxController::ReleaseItem(AtoBItem& item) {
  // Empty references go too, so items that vanished in flight don't pile up in the list.
  std::erase_if(_allItems, [&](const Ref<AtoBItem>& each) { return !each || each == &item; });
  Discard(item);
}

AtoBItem& PooledAtoBFxController::Acquire(AtoBItem& source) {
  return *ObjectPool<AtoBItem>::GetOrCreatePool(source, 0, 0, false, &GetObject())->Get();
}

void Example::Describe(Schema<Example>& schema) {
  schema.Field("_type", &Example::_type)
      .Field("Count", &Example::Count)
      .Field("_motionPreset", &Example::_motionPreset)
      .Field("_inputPointA", &Example::_inputPointA)
      .Field("_inputPointB", &Example::_inputPointB)
      .Field("_reverse", &Example::_reverse)
      .Field("_anim", &Example::_anim)
      .Field("_trigger", &Example::_trigger)
      .Names([](const Example& self, const engine::Value& trigger) {
        if (self._anim && !self._trigger.empty())
          engine::Animator::ExpectParameter(*self._anim, self._trigger, trigger);
      })
      .Field("overrideCamera", &Example::overrideCamera)
      .Handler("StartFx", &Example::StartFx);
}

void Example::OnFirstFrame() {
  _controller = engine::FindComponent<AtoBFxController>();
  const Ref<engine::Camera> camera = overrideCamera ? overrideCamera : _controller->MainCamera();
  // Computed once, so ends that move later don't change the path. The scene must hold a controller
  // by now.
  _segment = AtoBUtiles::CalculateSegment(_inputPointA, _inputPointB, camera, _controller->DistanceFromCamera());
}

void Example::StartFx() {
  // The burst runs on the controller and may outlast this component, so the callback holds a
  // reference it can test instead of a plain `this`.
  const auto onCompleteAllItems = [self = Ref<Example>(this)] {
    if (self) self->OnCompleteAllItems();
  };
  _controller->StartAtoB(Count, std::string(engine::EnumName(_type)), _segment, _motionPreset->Data, _reverse, {},
                         onCompleteAllItems);
}

void Example::OnCompleteAllItems() {
  if (_anim) _anim->SetTrigger(_trigger);
}

}  // namespace tools::BriskTechArt::AtoB

namespace tools::AnimationUtils {

// The parameters are taken by value because the routine goes on after its caller has returned.
// With no items both loops fall through and the completion is reported at once.
Routine StartAnimationProcesses(std::vector<Ref<AtoBItem>> items, BezierSegment segment, MotionData motionData,
                                Ref<Component> quill, std::function<void(AtoBItem&)> onReleaseItem, bool reverse,
                                std::function<void()> onCompleteItem, std::function<void()> onCompleteAllItems) {
  std::vector<engine::RoutineHandle> flights;
  for (const Ref<AtoBItem>& item : items) {
    flights.push_back(
        quill->StartRoutine(AnimationProcess(item, segment, motionData, onReleaseItem, onCompleteItem, reverse)));
    // With a StartDelay of 0.1 the tenth item starts about 0.9 seconds after the first. The wait
    // follows the last item as well.
    if (motionData.StartDelay > 0) co_await engine::Seconds(motionData.StartDelay);
  }
  while (std::ranges::any_of(flights, &engine::RoutineHandle::IsRunning)) co_await engine::NextFrame();
  SafeInvoke(onCompleteAllItems);
}

Routine AnimationProcess(Ref<AtoBItem> item, BezierSegment biser, MotionData motionData,
                         std::function<void(AtoBItem&)> onReleaseItem, std::function<void()> onComplete, bool reverse) {
  if (!item) co_return;
  item->GetObject().SetActive(true);
  // The random values are drawn once per flight, outside `place`, or the item would jump about
  // from frame to frame.
  const float rightOffset = motionData.RandomizedRightOffset();
  const float duration = motionData.RandomizedDuration();
  const float startAngle = motionData.RandomizedStartAngle();
  const float endAngle = startAngle + motionData.RandomizedDestinationAngle();
  const Quat startRotation = biser.EvaluateRotation(0);

  // Captures by reference hold because these locals live in the routine's own frame, which stays
  // suspended while EvalueteValue runs.
  const std::function<void(float)> place = [&](float progress) {
    if (!item) return;
    // In reverse the curves are read backwards: a progress of 0.25 becomes a time of 0.75.
    const float time = reverse ? 1 - progress : progress;
    // Spin and sideways offset go by time, while position, scale and direction go by this remapped
    // value. At 0.5, scales of 3 and 1 give 2.
    const float along = motionData.CurveProgressRemap.Evaluate(time);
    const float spin = engine::Lerp(startAngle, endAngle, motionData.CurveRotationRemap.Evaluate(time));
    item->RotationOffset->SetLocalEuler({0, 0, spin});
    item->BodyHolder->SetLocalPosition({motionData.CurveXOffset.Evaluate(time) * rightOffset, 0, 0});
    item->BodyHolder->SetLocalScale(engine::Lerp(motionData.ScaleStart, motionData.ScaleEnd, along));
    item->GetObject().SetPosition(biser.EvaluatePosition(along));
    item->GetObject().SetRotation(
        BlendRotations(startRotation, biser.EvaluateRotation(along), motionData.CurveFallowDirection.Evaluate(along)));
    DebugDrawBiser(biser, DEBUG_DRAW_BEZIER_STEPS);
  };
  co_await EvalueteValue(duration, place);

  // Tested again, since the item may have been destroyed during the frames in between.
  if (!item) co_return;
  // Released before the report, so the callback runs when the item has already been given back.
  SafeInvoke(onReleaseItem, *item);
  SafeInvoke(onComplete);
}

Routine EvalueteValue(float duration, std::function<void(float)> onProgress) {
  // A duration of 1 with frames of 0.4 reports 0, 0.4, 0.8 and then 1. A duration of 0 skips the
  // loop, and with it the division, and reports only 1.
  for (float elapsed = 0; elapsed < duration;) {
    onProgress(elapsed / duration);
    elapsed += Time::Delta();
    co_await engine::NextFrame();
  }
  onProgress(1);
}

void DebugDrawBiser(const BezierSegment& biser, int steps) {
  using namespace engine::DebugDraw;
  // Spares the evaluation of the curve when nobody listens, as this is called for each flight on
  // each frame.
  if (!LineDrawn.HasListeners()) return;
  for (const auto& end : {biser.PointA(), biser.PointB()}) LineDrawn.Raise({end.Point, end.Tangent, kGreen});
  const auto at = [&](int step) {
    return biser.EvaluatePosition(static_cast<float>(step) / static_cast<float>(steps));
  };
  for (int step = 1; step < steps; ++step) LineDrawn.Raise({at(step - 1), at(step), kBlue});
}

}  // namespace tools::AnimationUtils
