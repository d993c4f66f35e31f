/*
 * Draws the card of an upgrade material and answers its level-up button. `Init`, the first frame
 * and a level-up all end in `AnalysisItem`, which takes a new `Material` from the saved progress
 * and rewrites the elements from it and from the item table. `ShowProgress` fills in the upgrade
 * group, and `UpgradeText` puts the current gain into the description.
 */
#include "core/economy/item_card.h"

#include "core/data/common.h"
#include "core/data/csv_data.h"
#include "core/economy/economy_utils.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "tools/format/string_util.h"

namespace game {
namespace {

constexpr Color kShortOfMaterial{1, 0, 0, 1};

// The check on the label is what lets a card do without it.
void Write(Ref<engine::Text> label, std::string text) {
  if (label) label->SetText(std::move(text));
}

/// Late in the game the figure outgrows the card, and takes the short form of money.
std::string DamageText(float damage) {
  // 999999 is written in full, and 1000000 already takes the short form. The limit also keeps the
  // number within the range of an `int`.
  constexpr float kLongestInFull = 1e6f;
  return damage < kLongestInFull ? std::to_string(engine::ToInt(damage)) : EconomyUtils::BigNumberToString(damage);
}

}  // namespace

void CItem::Describe(Schema<CItem>& schema) {
  schema.Field("_itemid", &CItem::_itemid)
      .Field("_itemcount", &CItem::_itemcount)
      .Field("itemName", &CItem::itemName)
      .Field("itemIcon", &CItem::itemIcon)
      .Field("itemCount", &CItem::itemCount)
      .Field("needCount", &CItem::needCount)
      .Field("itemLevel", &CItem::itemLevel)
      .Field("itemDesc", &CItem::itemDesc)
      .Field("levelupDesc", &CItem::levelupDesc)
      .Field("progress", &CItem::progress)
      .Field("progressBar", &CItem::progressBar)
      .Field("progressRate", &CItem::progressRate)
      .Field("progressTip", &CItem::progressTip)
      .Field("levelupButton", &CItem::levelupButton);
  schema.Handler("OnLevelUp", &CItem::OnLevelUp);
}

void CItem::Init(int id, int count) {
  // Both values must be set before the redraw, which reads them from the fields.
  _itemid = id;
  _itemcount = count;
  AnalysisItem();
}

void CItem::OnLevelUp() {
  if (!State().vaild) return;
  Common::UpgradeBuilder(_itemid);
  // `Material` is a snapshot, so the level, count and cost shown are out of date after an upgrade
  // until the card is redrawn.
  AnalysisItem();
}

void CItem::AnalysisItem() {
  const Material material = State();
  // Comes before the early return, so that an id outside the table still turns the button off:
  // `canLevelup` is false for it. The other elements then keep what they showed.
  if (levelupButton) levelupButton->SetInteractable(material.canLevelup);
  if (!material.vaild) return;

  const CSV& items = CSVData::itemdata();
  Write(itemName, items.getString(_itemid, "name"));
  Write(itemDesc, items.getString(_itemid, "desc"));
  Write(levelupDesc, UpgradeText(material));
  Write(itemCount, std::to_string(_itemcount));
  // A single item shows no number.
  if (itemCount) itemCount->GetObject().SetActive(_itemcount > 1);
  const std::string& icon = items.getString(_itemid, "icon");
  // Without a matching sprite the card keeps the picture it has.
  if (itemIcon && engine::Sprite::Exists(icon)) itemIcon->SetSprite(engine::Sprite(icon));
  if (progress) progress->SetActive(material.hasUpgrade);
  if (material.hasUpgrade) ShowProgress(material);
}

void CItem::ShowProgress(const Material& material) {
  Write(itemLevel, std::to_string(material.level));
  // With 2 owned of 3 needed this reads "2/3". At the top level it reads "MAX" and the bar below
  // is forced full, since the share still follows the count owned.
  Write(progressRate, material.isMax ? "MAX" : fmt::format("{}/{}", material.hasCount, material.leveupCount));
  Write(needCount, std::to_string(material.leveupCount));
  if (needCount) needCount->SetColor(material.canLevelup ? engine::kWhite : kShortOfMaterial);
  if (progressBar) progressBar->SetFillAmount(material.isMax ? 1 : material.progress);
  // Limited to the ids below the first skill, 1 and 2.
  if (progressTip) progressTip->SetActive(_itemid < Material::kFirstSkill && material.canLevelup);
}

// Replaces "XXX" in the table's text with the gain: a cannon at level 4 gives " +4%". A skill
// shows its damage instead, found by its distance from the first skill, so id 5 is entry 2. The
// cannon needs its own case, as 8 - 3 = 5 lies past the five skills. Builder, pad and plain items
// keep the text unchanged.
std::string CItem::UpgradeText(const Material& material) const {
  const std::string& text = CSVData::itemdata().getString(_itemid, "levelup_desc");
  if (!material.hasUpgrade || _itemid < Material::kFirstSkill) return text;
  const std::string gain =
      _itemid == Material::kCannon
          ? fmt::format("{}%", material.level)
          : DamageText(Common::GET_SKILL_DAMEGE(static_cast<Skill::eType>(_itemid - Material::kFirstSkill)));
  return tools::StringUtil::Replace(text, "XXX", " +" + gain);
}

}  // namespace game
