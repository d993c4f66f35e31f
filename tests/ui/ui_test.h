#pragma once

#include "app/components.h"
#include "support/engine_test.h"

namespace game {

/// An empty canvas with the layers of the forms, and every class known to content.
class UiTest : public support::EngineTest {
 protected:
  UiTest() { app::RegisterAllComponents(); }

  engine::Object& Add(const std::string& yaml) { return Spawn(yaml, canvas); }

  engine::Object& canvas =
      Spawn("{name: Canvas, Canvas: {}, EventSystem: {}, children: [{name: Pages}, {name: Forms}]}");
};

}  // namespace game
