#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/value.h"
#include "engine/render/bitmap.h"

// What a player could see of the running game, read without changing it. Points are in screen units.
namespace drive {

/// Converts between screen units, from the bottom left of the picture, and the window's pixels, from its top left.
/// The picture sits in the window as the real one does, so a point off it lies on the backdrop.
struct PixelSpace {
  engine::Vec2 ToScreen(engine::Vec2 pixel) const;
  engine::Vec2 ToPixels(engine::Vec2 point) const;

  /// Of the window.
  engine::PixelSize size;
};

struct SlotState {
  int index;
  int level;
  bool inChest;
  /// Pressing here picks up the slot's turret.
  engine::Vec2 point;
  /// The ring of its skill badge is full.
  bool skillReady = false;
};

struct EnemyState {
  bool boss;
  float life;
  float maxLife;
  float location;
  engine::Vec2 point;
};

struct ButtonState {
  std::string path;
  /// Such as "BuyTurretButton.OnClicked".
  std::vector<std::string> handlers;
  /// A tap here reaches it.
  engine::Vec2 point;
};

struct TextState {
  std::string path;
  std::string text;
  /// False when it overflows its box or the screen.
  bool fits;
  /// Where its lines are drawn, in screen units.
  engine::Rect area;
};

/// The live progress, as the JSON object that a save would write.
engine::Value Progress();
/// The names of the open screens, bottom first.
std::vector<std::string> Forms();
std::vector<SlotState> Slots();
std::vector<EnemyState> Enemies();
/// Every button that a tap would reach now.
std::vector<ButtonState> Buttons();
/// The first of those with that handler, or whose path ends in those names.
std::optional<ButtonState> FindButton(const std::string& name);
/// Every visible text.
std::vector<TextState> Texts();

/// All of the above and the engine's counters, as the `state` command answers.
engine::Value DescribeState(const PixelSpace& pixels, int errorCount);

}  // namespace drive
