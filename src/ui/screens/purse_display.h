#pragma once

#include "tools/prelude.h"

namespace engine {
class Text;
}

namespace game {

/// Keeps the player's coins and gems in sight on a screen that covers the HUD.
class PurseDisplay : public Component {
 public:
  static void Describe(Schema<PurseDisplay>& schema);

 private:
  void OnLateFrame() override;

  Ref<engine::Text> coinText, gemText;
};

}  // namespace game
