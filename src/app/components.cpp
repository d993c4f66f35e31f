/*
 * Runs the registration of each part of the program in one fixed order, beginning with the
 * engine's own components. Callers do this once an engine exists and before they load a scene or
 * template, because content refers to classes by name.
 */
#include "app/components.h"

#include "battle/components.h"
#include "core/components.h"
#include "engine/engine.h"
#include "sdk/desktop/cards.h"
#include "services/components.h"
#include "tools/components.h"
#include "ui/binding/view.h"
#include "ui/forms/components.h"
#include "ui/hud/components.h"
#include "ui/screens/components.h"
#include "ui/screens/offer_components.h"
#include "ui/tutorial/components.h"

namespace app {

void RegisterAllComponents() {
  // A new group of components needs its call in this list.
  engine::RegisterEngineComponents();
  sdk::RegisterSimulatedCards();
  tools::RegisterToolsComponents();
  game::RegisterCoreComponents();
  game::RegisterBattleComponents();
  game::TessaMVVM::RegisterBindingComponents();
  game::RegisterFormsComponents();
  game::RegisterOfferComponents();
  game::RegisterHudComponents();
  game::RegisterScreenComponents();
  game::RegisterTutorialComponents();
  game::RegisterServicesComponents();
}

}  // namespace app
