#pragma once

#include <string_view>

#include "drive/state.h"

namespace autoplay {

/// One look at the screen: all that the autoplayer ever knows of the game.
class Screen {
 public:
  Screen();

  /// The reachable buttons with a handler whose name contains this, or whose path ends in it.
  std::vector<drive::ButtonState> AllButtons(std::string_view name) const;
  std::optional<drive::ButtonState> Button(std::string_view name) const;
  /// What the text at a path that ends in this says; empty when it is not shown.
  std::string Text(std::string_view pathEnd) const;
  /// The same, read as an amount such as "12.3K"; 0 when it is not shown.
  double Amount(std::string_view pathEnd) const;
  bool IsOpen(std::string_view form) const;

  const std::vector<std::string> forms;
  const std::vector<drive::ButtonState> buttons;
  const std::vector<drive::SlotState> slots;
  const std::vector<drive::EnemyState> enemies;

 private:
  std::vector<drive::TextState> _texts;
};

}  // namespace autoplay
