/*
 * Stops game time on enabling, and sets it back to 1 once no enabled holder is counted.
 */
#include "ui/forms/auto_pause.h"

#include "core/framework/quorin_time.h"

namespace game {

void AutoPause::ResumeUnlessHeld() {
  if (*pauseCount <= 0) QuorinTime::SetTimeScale(1);
}

void AutoPause::OnEnable() {
  ++*pauseCount;
  QuorinTime::SetTimeScale(0);
}

void AutoPause::OnDisable() {
  --*pauseCount;
  ResumeUnlessHeld();
}

}  // namespace game
