/*
 * Reads the running game into plain structs and turns those into the answer of the `state`
 * command. Each reader looks at the live scene when called, so its result describes that moment
 * and goes stale with the next frame. Positions stay in screen units until `DescribeState`
 * converts them to whole window pixels through `PixelSpace`.
 */
#include "drive/state.h"

#include "battle/board/slot_containers.h"
#include "battle/board/turret_pad.h"
#include "battle/enemies/damageable.h"
#include "battle/enemies/merge_enemy.h"
#include "battle/skills/skill_console.h"
#include "battle/turrets/merge_turret.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/canvas_queries.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/window/window.h"
#include "ui/forms/form_base.h"

namespace drive {

using engine::Value;
using engine::Vec2;

// Takes the pixel's share of the picture, flips it upwards and scales it to screen units. With a
// picture 800 wide that starts at x 100, pixel 500 has share 0.5. Nothing is clamped: pixel 60 has
// share -0.05, a point left of the screen.
Vec2 PixelSpace::ToScreen(Vec2 pixel) const {
  const engine::PixelRect picture = engine::Letterbox(size);
  const Vec2 share = (pixel - Vec2(picture.x, picture.y)) / Vec2(picture.width, picture.height);
  return Vec2(share.x, 1 - share.y) * engine::kScreenSize;
}

// The inverse of `ToScreen`, with the same flip of y. The result is not rounded, so callers that
// need whole pixels round it themselves.
Vec2 PixelSpace::ToPixels(Vec2 point) const {
  const engine::PixelRect picture = engine::Letterbox(size);
  const Vec2 share = point / engine::kScreenSize;
  return Vec2(picture.x, picture.y) + Vec2(share.x, 1 - share.y) * Vec2(picture.width, picture.height);
}

Value Progress() { return engine::ToValue(game::MergeProgress::Instance()); }

std::vector<std::string> Forms() { return game::FormBase::OpenForms(); }

std::vector<SlotState> Slots() {
  std::vector<SlotState> slots;
  for (const auto& slot : game::MergeTurretContainerManager::instance()->Buttons()) {
    // The position in the manager's list is also the index into the saved slots, so the two must
    // keep the same order.
    const int index = static_cast<int>(slots.size());
    const game::InventorySlotData data = game::MergeProgress::Instance().GetInventorySlotData(index);
    // Just over the pad, where a press finds both the pad and a chest on it.
    const engine::Vec3 foot = slot->Position() + engine::kUp * (slot->Pad()->Height() + 0.3f);
    const auto turret = slot->Pad()->ActiveTurret;
    // An empty pad has no turret and so no skill, which leaves `skillReady` false.
    const auto skill = turret ? turret->GetComponent<game::SkillConsle>() : nullptr;
    slots.push_back(
        {index, data.Level, data.IsInChest, engine::Camera::Main()->WorldToScreen(foot), skill && skill->skillready});
  }
  return slots;
}

std::vector<EnemyState> Enemies() {
  std::vector<EnemyState> enemies;
  for (const auto& enemy : engine::FindComponents<game::MergeEnemy>()) {
    const game::Damageable& health = enemy->GetDamageable();
    // A dead enemy whose object is still in the scene is left out.
    if (!health.IsAlive()) continue;
    enemies.push_back({enemy->IsBoss(), health.CurrentLife, health.StartingLife(), enemy->Location(),
                       engine::Camera::Main()->WorldToScreen(enemy->AimTransform()->Position())});
  }
  return enemies;
}

std::vector<ButtonState> Buttons() {
  std::vector<ButtonState> buttons;
  for (const auto& [button, point] : engine::ReachableButtons()) {
    buttons.push_back({button->GetObject().Path(), button->HandlerNames(), point});
  }
  return buttons;
}

std::optional<ButtonState> FindButton(const std::string& name) {
  for (const ButtonState& button : Buttons()) {
    // The added slashes make the name match whole path parts: for `Canvas/Shop/Buy`, both `Buy`
    // and `Shop/Buy` match, but `uy` does not. A handler must match in full. Both tests are made
    // on one button before the next, so an earlier match by path wins over a later one by handler.
    if (std::ranges::count(button.handlers, name) > 0 || ("/" + button.path).ends_with("/" + name)) return button;
  }
  return std::nullopt;
}

std::vector<TextState> Texts() {
  std::vector<TextState> texts;
  for (const auto& [text, fits, area] : engine::VisibleTexts()) {
    texts.push_back({text->GetObject().Path(), text->GetText(), fits, area});
  }
  return texts;
}

Value DescribeState(const PixelSpace& pixels, int errorCount) {
  // Adds the point as rounded pixels `x` and `y` after the other members, so that slots, enemies
  // and buttons share one form.
  const auto placed = [&](Value::Map members, Vec2 point) {
    const Vec2 pixel = glm::round(pixels.ToPixels(point));
    members.insert(members.end(), {{"x", engine::ToInt(pixel.x)}, {"y", engine::ToInt(pixel.y)}});
    return members;
  };
  Value::List slots, enemies, buttons, texts;
  for (const SlotState& slot : Slots()) {
    slots.push_back(placed({{"index", slot.index}, {"level", slot.level}, {"inChest", slot.inChest}}, slot.point));
  }
  for (const EnemyState& enemy : Enemies()) {
    enemies.push_back(
        placed({{"boss", enemy.boss}, {"life", enemy.life}, {"maxLife", enemy.maxLife}, {"location", enemy.location}},
               enemy.point));
  }
  for (const ButtonState& button : Buttons()) {
    buttons.push_back(placed({{"path", button.path}, {"handlers", engine::ToValue(button.handlers)}}, button.point));
  }
  for (const TextState& text : Texts()) {
    // From the top left corner: x, y, width, height.
    const Vec2 topLeft = pixels.ToPixels(Vec2(text.area.min.x, text.area.Max().y));
    const Vec2 corner = glm::round(topLeft);
    // Measured from the unrounded corner, so that rounding does not add up: edges at 10.4 and 20.6
    // give a width of 10, where the rounded edges 10 and 21 would give 11.
    const Vec2 size = glm::round(pixels.ToPixels(Vec2(text.area.Max().x, text.area.min.y)) - topLeft);
    texts.push_back(Value::Map{{"path", text.path},
                               {"text", text.text},
                               {"fits", text.fits},
                               {"rect", Value::List{engine::ToInt(corner.x), engine::ToInt(corner.y),
                                                    engine::ToInt(size.x), engine::ToInt(size.y)}}});
  }
  return Value::Map{{"frame", engine::Time::Frame()},
                    {"timeScale", engine::Time::Scale()},
                    {"errors", errorCount},
                    {"objects", engine::Scenes::ObjectCount()},
                    {"progress", Progress()},
                    {"forms", engine::ToValue(Forms())},
                    {"slots", slots},
                    {"enemies", enemies},
                    {"buttons", buttons},
                    {"texts", texts}};
}

}  // namespace drive
