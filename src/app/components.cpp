#include "app/components.h"

#include "engine/engine.h"
#include "services/components.h"

namespace app {

void RegisterAllComponents() {
  engine::RegisterEngineComponents();
  game::RegisterServicesComponents();
}

}  // namespace app
