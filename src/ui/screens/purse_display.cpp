/*
 * Rewrites the coin and gem texts from MergeProgress on every late frame, so no code that pays or
 * spends has to notify this display.
 */
#include "ui/screens/purse_display.h"

#include "core/economy/economy_utils.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/text.h"

namespace game {

void PurseDisplay::Describe(Schema<PurseDisplay>& schema) {
  schema.Field("coinText", &PurseDisplay::coinText).Field("gemText", &PurseDisplay::gemText);
}

void PurseDisplay::OnLateFrame() {
  coinText->SetText(EconomyUtils::BigNumberToString(MergeProgress::Instance().Gold()));
  gemText->SetText(EconomyUtils::WithGroupSeparators(MergeProgress::Instance().Gems));
}

}  // namespace game
