#pragma once

#include "engine/canvas/pointer.h"
#include "tools/prelude.h"

namespace game {

/// The back door: a hidden spot that switches debug mode on when it is held for ten seconds of game time.
class BDGate : public Component, public engine::ClickHandler, public engine::HoverHandler {
 public:
  static constexpr float kHoldSeconds = 10;

 private:
  void OnPointerDown(const engine::PointerEvent&) override { SetDown(true); }
  void OnPointerUp(const engine::PointerEvent&) override { SetDown(false); }
  void OnPointerExit(const engine::PointerEvent&) override { SetDown(false); }
  void OnFrame() override;
  void SetDown(bool down);

  bool isDown = false;
  float downTime = 0;
};

/// A debug button that opens the store on its gems.
class DEBUGSCP : public Component {
 public:
  static void Describe(Schema<DEBUGSCP>& schema);
  void onClick();
};

/// Checks that the scene holds exactly one of each class that is meant to be alone, and logs an error where not.
namespace StaticInitializer {

void TestInstance();
void TestOneInstance(std::string_view className);

}  // namespace StaticInitializer
}  // namespace game
