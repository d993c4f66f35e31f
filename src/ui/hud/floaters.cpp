/*
 * Moves floating numbers and the air-drop gift. CoinTextDisplay takes its values in init and
 * starts a single tween when it is enabled, which destroys the object at its end. GiftMove instead
 * steps towards one random point after another, and only deactivates itself, so it can be shown
 * again with a fresh clock.
 */
#include "ui/hud/floaters.h"

#include "core/data/common.h"
#include "engine/base/random.h"
#include "engine/canvas/text.h"
#include "engine/tweens/tween.h"
#include "ui/forms/form_base.h"

namespace game {
namespace {

constexpr float kNumberScale = 1.2f;
constexpr float kGiftSpeed = 200;
constexpr float kGiftArrival = 3;

}  // namespace

void CoinTextDisplay::Describe(Schema<CoinTextDisplay>& schema) {
  schema.Field("curve", &CoinTextDisplay::curve)
      .Field("ScaleCurve", &CoinTextDisplay::ScaleCurve)
      .Field("angle", &CoinTextDisplay::angle);
}

void CoinTextDisplay::init(std::string Text, Color color, float, const Vec3& WorldPos, bool RandomDir, float durTime,
                           float height) {
  engine::Text& label = *GetComponent<engine::Text>();
  label.SetColor(color);
  label.SetText(std::move(Text));
  GetObject().SetPosition(WorldPos);
  // Read back after the world position is set, because the tween moves the number in its parent's
  // space.
  basicPos = GetObject().LocalPosition();
  _durTime = durTime;
  _height = height;
  _RandomDir = RandomDir;
}

void CoinTextDisplay::OnEnable() {
  const float sideways = _RandomDir ? engine::Random().Range(-1.0f, 1.0f) : 0;
  // The direction is normalized, so the number travels _height times the curve whichever way it
  // leans. A sideways value of 1 leans it 45 degrees from upright, before the fixed angle is
  // added.
  const Vec3 rise =
      engine::AngleAxis(float(angle), engine::kForward) * engine::Normalized(Vec3(sideways, 1, 0)) * _height;
  // Keeps the number invisible until the first step of the tween sets its size.
  GetObject().SetLocalScale(0);
  engine::Tween::Start(GetObject(), _durTime, [this, rise](float t) {
    GetObject().SetLocalPosition(basicPos + rise * curve.Evaluate(t));
    GetObject().SetLocalScale(ScaleCurve.Evaluate(t) * kNumberScale);
  }).Then([this] { GetObject().Destroy(); });
}

void GiftMove::Describe(Schema<GiftMove>& schema) {
  schema.Field("areaMin", &GiftMove::areaMin)
      .Field("areaMax", &GiftMove::areaMax)
      .Handler("OnClick", &GiftMove::OnClick);
}

void GiftMove::OnClick() {
  FormBase::ShowForm("FormAirGift");
  GetObject().SetActive(false);
}

void GiftMove::OnEnable() {
  // Each activation gets the full showing time, and starts from wherever the gift was left.
  tTime = 0;
  PickTarget();
}

void GiftMove::OnFrame() {
  tTime += Time::Delta();
  if (tTime > Common::CM_GiftShowTime) return GetObject().SetActive(false);
  GetObject().SetLocalPosition(engine::MoveTowards(GetObject().LocalPosition(), tPos, kGiftSpeed * Time::Delta()));
  // MoveTowards does not pass its target, so even a long frame ends within this distance. The next
  // point is picked at once, and the gift does not pause.
  if (glm::distance(GetObject().LocalPosition(), tPos) < kGiftArrival) PickTarget();
}

void GiftMove::PickTarget() {
  // The bounds are cut to whole numbers. Only x and y are drawn, so the z of the target stays 0.
  for (const int axis : {0, 1}) tPos[axis] = float(engine::Random().Range(int(areaMin[axis]), int(areaMax[axis])));
}

}  // namespace game
