#include "app/components.h"

#include "core/components.h"
#include "engine/engine.h"
#include "services/components.h"
#include "tools/components.h"
#include "ui/forms/components.h"

namespace app {

void RegisterAllComponents() {
  engine::RegisterEngineComponents();
  tools::RegisterToolsComponents();
  game::RegisterCoreComponents();
  game::RegisterFormsComponents();
  game::RegisterServicesComponents();
}

}  // namespace app
