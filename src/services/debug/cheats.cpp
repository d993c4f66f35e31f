/*
 * Holds debugging shortcuts: a held spot that turns on debug mode, a button to the store, and a
 * check for classes that should have one instance. The spot's pointer events only set its state,
 * and `OnFrame` does the timing.
 */
#include "services/debug/cheats.h"

#include "core/data/common.h"
#include "core/progress/merge_progress.h"
#include "engine/scene/scenes.h"
#include "ui/screens/store_popup.h"

namespace game {

void BDGate::SetDown(bool down) {
  isDown = down;
  downTime = 0;
}

void BDGate::OnFrame() {
  constexpr float kDebugGold = 100'000'000;
  if (Common::CM_DEBUG || !isDown) return;
  downTime += Time::Delta();
  // Pressing, releasing or leaving the spot restarts the count, so separate short presses do not
  // add up.
  if (downTime <= kHoldSeconds) return;
  Common::CM_DEBUG = true;
  // In debug mode this adds nothing, but it makes the counter show the endless gold.
  MergeProgress::Instance().ChangeGold(kDebugGold);
  SetEnabled(false);
}

void DEBUGSCP::Describe(Schema<DEBUGSCP>& schema) { schema.Handler("onClick", &DEBUGSCP::onClick); }

void DEBUGSCP::onClick() { StorePopup::instance()->openViaGem(0); }

void StaticInitializer::TestInstance() {
  for (const std::string_view className : kLoners) TestOneInstance(className);
}

void StaticInitializer::TestOneInstance(std::string_view className) {
  const engine::ClassInfo* type = engine::FindClass(className);
  // Inactive objects count too, and an unknown class name is reported as zero instances.
  const size_t count = type ? engine::FindComponents(type->isInstance, engine::Search::IncludeInactive).size() : 0;
  if (count > 1) engine::LogError("multy Instance:{}", className);
  if (count == 0) engine::LogError("zero Instance: {}", className);
}

}  // namespace game
