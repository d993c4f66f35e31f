/*
 * Lists the upgradable materials as cards, with a detail view for one of them, and carries out
 * upgrades asked for from either. A successful request plays its feedback, applies the upgrade,
 * redraws the cards and then reports it to analytics. The form opens with the detail view closed
 * and the cards freshly read.
 */
#include "ui/screens/builder_form.h"

#include "core/boot/application_manager.h"
#include "core/data/common.h"
#include "core/economy/item_card.h"
#include "engine/particles/particle_system.h"
#include "sdk/haptics.h"
#include "services/audio/sound_player.h"

namespace game {
namespace {

void ReportUpgrade(int type) {
  // Indexed by item id, so the order must follow the ids; id 2 reports as "space". Ids outside the
  // list are not reported.
  constexpr std::array kNames = {"missiles", "builder", "space", "poision", "fire", "thunder", "coin", "ice"};
  if (type < 0 || type >= std::ssize(kNames)) return;
  const bool isTool = type == Material::kBuilder || type == Material::kSpace;
  ApplicationManager::GameEvent(isTool ? "game_builders_tool_level_up" : "game_builders_skill_level_up", kNames[type]);
}

}  // namespace

void FormBuilder::Describe(Schema<FormBuilder>& schema) {
  using Self = FormBuilder;
  schema.Base<FormBase>()
      .Field("Builders", &Self::Builders)
      .Field("BuilderObj", &Self::BuilderObj)
      .Field("levelup", &Self::levelup)
      .Handler("OpenBuilderObj", &Self::OpenBuilderObj)
      .Handler("CloseBuilder", &Self::CloseBuilder)
      .Handler("UpgradeBuilder", &Self::UpgradeBuilder);
}

void FormBuilder::OnEnable() {
  CloseBuilder();
  builderRefresh();
  ApplicationManager::GameEvent(dataname + "_show", "none");
  ApplicationManager::GameEvent("game_builders_show", "none");
}

void FormBuilder::OnDisable() {
  ApplicationManager::GameEvent(dataname + "_close", "none");
  // Still enabled when the whole scene is going, which is no moment for an ad.
  if (!IsEnabled()) Common::InterstitialAdChance(Common::kBuilderClosed);
}

void FormBuilder::builderRefresh() {
  // The hidden detail card is refreshed along with the list, so both show the same state after an
  // upgrade.
  for (const Ref<CItem>& card : Builders) card->AnalysisItem();
  BuilderObj->AnalysisItem();
}

void FormBuilder::OpenBuilderObj(int itemid) {
  // Filled before it is activated, so it does not appear with the previous item.
  BuilderObj->Init(itemid, 0);
  BuilderObj->GetObject().SetActive(true);
}

void FormBuilder::CloseBuilder() { BuilderObj->GetObject().SetActive(false); }

void FormBuilder::UpgradeBuilder(int type) {
  constexpr int kTheOneInDetail = -1;
  const bool inDetail = type == kTheOneInDetail;
  // From here on `type` is a real item id, which the check, the upgrade and the report all rely
  // on.
  if (inDetail) type = BuilderObj->itemid();
  // It also tells the player why not.
  if (!Material(type).canLevelup) return Common::UpgradeBuilder(type);

  SoundPlayer::Play(SoundType::Purchase);
  sdk::Haptic();
  Common::UpgradeBuilder(type);
  // Must follow the upgrade, or the cards would show the old level.
  builderRefresh();
  const auto card = std::ranges::find_if(Builders, [type](const Ref<CItem>& one) { return one->itemid() == type; });
  // The effect plays over the card that was used. An item without a card in the list falls back to
  // the detail view, which also keeps the end iterator from being dereferenced.
  levelup->GetObject().SetPosition((inDetail || card == Builders.end() ? BuilderObj : *card)->Position());
  levelup->Play();
  ReportUpgrade(type);
}

}  // namespace game
