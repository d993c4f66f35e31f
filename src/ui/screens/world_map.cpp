/*
 * Works out from the player's progress which maps are open, which one has a gift waiting and which
 * one is being played, then draws this and moves the player between maps. The current, furthest
 * and gift maps are computed anew on each call, so after a change of progress the cells must be
 * redrawn through UpdateCells or UpdateUI. Taking a gift marks its map as got, opens the loot and
 * finally walks the flag over. Changes of map made here go through TryEnter, which refuses a map
 * beyond the furthest.
 */
#include "ui/screens/world_map.h"

#include "core/boot/game_main.h"
#include "core/boot/level_switch.h"
#include "core/data/common.h"
#include "core/data/csv.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/tweens/tween.h"
#include "ui/forms/message_prompter.h"
#include "ui/screens/loot_box.h"
#include "ui/tutorial/tutorial_manager.h"

namespace game {
namespace {

constexpr const char* kTemplate = "FormMap";

/// Maps 1 to 4 are the first area, and the second starts at 5.
int AreaOf(int map) {
  constexpr int kMapsPerArea = 5;
  // The result is a zero-based index, used for mapsCells: 4 / 5 is 0 and 5 / 5 is 1. The first
  // area has one map fewer because numbering starts at 1.
  return map / kMapsPerArea;
}

int CurrentMap() { return std::clamp(MergeProgress::Instance().currentMapNub(), 1, MergeProgress::kMapCount); }

int OpenMapCount() { return static_cast<int>(Common::CM_unlockedMapIndex->size()); }

/// The player may have gone back from it to an earlier one.
int FurthestMap() {
  // Searches down from the newest open map for one already got, stopping at the current map. With
  // five open, map 4 got, map 5 not and the player on 2, the answer is 4.
  int map = OpenMapCount();
  while (map > CurrentMap() && !MergeProgress::Instance().IsMapGot(map)) --map;
  // Matters when the current map is above the number of open ones: with two open and the player on
  // 3, the loop doesn't run and the answer is 3.
  return std::max(map, CurrentMap());
}

int OpeningLevel(int map) {
  const std::vector<int>& levels = *Common::CM_unlockMapLevel;
  // Map numbers start at 1 and the list at 0. A map without an entry gives 0.
  return map >= 1 && map <= std::ssize(levels) ? levels[map - 1] : 0;
}

bool TryEnter(int map) {
  if (map < 1 || map > FurthestMap()) return false;
  // Being there already counts as success, so the caller goes on to close its form without a level
  // switch.
  if (map == CurrentMap()) return true;
  // The map being left must be marked before the current number changes. It may have counted as
  // reached only by being current, and going back from it would otherwise lower FurthestMap.
  MergeProgress::Instance().SetMapInfo(CurrentMap(), 1);
  MergeProgress::Instance().SetCurrentMapNub(map);
  LevelSwitch::instance->switchLevel(map, true);
  return true;
}

}  // namespace

void FormMapCellsManage::Describe(Schema<FormMapCellsManage>& schema) {
  using Self = FormMapCellsManage;
  schema.Field("ID", &Self::ID).Field("depetal", &Self::depetal).Field("_opensAt", &Self::_opensAt);
  schema.Field("_gift", &Self::_gift).Field("_name", &Self::_name);
}

void FormMapCellsManage::UpdateData() {
  const CSV& guide = Common::contentGuide();
  // The map's row is found by its position among the guide's rows of the map type, so these must
  // stand in map order, with at least ID of them.
  _name->SetText(guide.getString(guide.getrowsbykey("type", std::to_string(Common::kGuideMap)).at(ID - 1), "name"));
  const bool giftWaits = ID == FormLevelMap::GiftMap();
  // A map with a gift is one past the furthest, so without the second condition it would show the
  // lock as well as the gift.
  depetal->SetActive(ID > FurthestMap() && !giftWaits);
  _gift->SetActive(giftWaits);
  _opensAt->SetText(fmt::format("LEVEL {}", OpeningLevel(ID)));
}

Vec3 MapFlagControl::PlaceOn(const FormMapCellsManage& cell) const {
  // The cell's local position is used unconverted, so the flag and the cells must share one
  // coordinate space.
  return cell.GetObject().LocalPosition() + engine::kUp * _raise;
}

void MapFlagControl::UpdateUI() {
  if (const auto cell = GetComponentInParent<FormEach>()->CellOf(CurrentMap())) {
    GetObject().SetLocalPosition(PlaceOn(*cell));
  }
  engine::LogInfo("地图 {}", CurrentMap());
}

void FormEach::Describe(Schema<FormEach>& schema) {
  schema.Field("idex", &FormEach::idex).Field("cells", &FormEach::cells).Field("flag", &FormEach::flag);
  schema.Field("_opensAt", &FormEach::_opensAt);
  schema.Handler("SelectMapAndBuy", &FormEach::SelectMapAndBuy).Handler("MoveToNext", &FormEach::MoveToNext);
}

Ref<FormMapCellsManage> FormEach::CellOf(int map) const {
  const auto found = std::ranges::find_if(cells, [map](const auto& cell) { return cell->ID == map; });
  return found == cells.end() ? nullptr : *found;
}

void FormEach::UpdateCells() {
  for (const Ref<FormMapCellsManage>& cell : cells) cell->UpdateData();
  // The lock's text is optional, and taking the minimum of an empty list is not allowed, hence the
  // early return.
  if (!_opensAt || cells.empty()) return;
  // Chosen by number, so the order of the list doesn't matter.
  const auto first = std::ranges::min(cells, {}, [](const auto& cell) { return cell->ID; });
  _opensAt->SetText(fmt::format("LEVEL {}", OpeningLevel(first->ID)));
}

void FormEach::SelectMapAndBuy(int id) {
  // This must come before TryEnter, which would refuse the gift map for being beyond the furthest.
  if (id == FormLevelMap::GiftMap()) return GetComponentInParent<FormLevelMap>()->onGiftBoxClick();
  if (!TryEnter(id)) return Toast(fmt::format("Reach level {} to open this map", OpeningLevel(id)), false);
  GetComponentInParent<FormBase>()->OnCloseUI();
}

void FormEach::MoveToNext() {
  constexpr float kWalkSeconds = 1.5f;
  const Ref<FormMapCellsManage> from = CellOf(CurrentMap() - 1), to = CellOf(CurrentMap());
  // A step from map 4 to 5 crosses into another area, so neither area holds both cells and no flag
  // walks.
  if (!from || !to) return;
  // The flag jumps back to the earlier map first, since UpdateUI may have put it on the current
  // one already.
  flag->GetObject().SetLocalPosition(flag->PlaceOn(*from));
  engine::TweenLocalPosition(flag->GetObject(), flag->PlaceOn(*to), kWalkSeconds).On(engine::Clock::Real).Then([this] {
    UpdateCells();
  });
}

void FormLevelMap::Describe(Schema<FormLevelMap>& schema) {
  using Self = FormLevelMap;
  schema.Base<FormBase>()
      .Field("mapsCells", &Self::mapsCells)
      .Field("scroll", &Self::scroll)
      .Field("_firstAreaX", &Self::_firstAreaX)
      .Field("_areaPitch", &Self::_areaPitch)
      .Field("_lockedTint", &Self::_lockedTint)
      .Field("mapName", &Self::mapName)
      .Field("box", &Self::box)
      .Field("Describ", &Self::Describ)
      .Field("DescribTxt", &Self::DescribTxt)
      .Handler("UpdateData", &Self::UpdateUI)
      .Handler("onGiftBoxClick", &Self::onGiftBoxClick);
}

bool FormLevelMap::isUnlockNew() { return FurthestMap() < OpenMapCount(); }

// Gifts come one at a time: with five maps open and 3 the furthest, map 4 is next, and 5 follows
// once 4 is marked. The 0 matches no map, as their numbers start at 1.
int FormLevelMap::GiftMap() { return isUnlockNew() ? FurthestMap() + 1 : 0; }

bool FormLevelMap::Enter(int map) { return TryEnter(map); }

void FormLevelMap::UpdateUI() {
  const int current = AreaOf(CurrentMap());
  // The strip moves left by one pitch for each area: from a first position of 0 and a pitch of
  // 800, area 1 stands at -800. OnFrame reverses this formula.
  scroll->SetAnchoredPosition({_firstAreaX - _areaPitch * static_cast<float>(current), 0});
  ShowWhatIsNext();
  for (int i = 0; i < std::ssize(mapsCells); ++i) {
    // With map 4 as the furthest, area 1 is locked, because its first map is 5.
    const bool locked = i > AreaOf(FurthestMap());
    // Each image in mapsCells must carry a FormEach, as the result is dereferenced unchecked.
    FormEach& area = *mapsCells[i]->GetComponent<FormEach>();
    mapsCells[i]->SetColor(locked ? _lockedTint : engine::kWhite);
    area.GetObject().Child(0).SetActive(locked);
    for (const Ref<FormMapCellsManage>& cell : area.cells) cell->GetObject().SetActive(!locked);
    area.UpdateCells();
    area.flag->GetObject().SetActive(i == current);
    if (i == current) area.flag->UpdateUI();
  }
}

void FormLevelMap::OnFrame() {
  // Rounds to the nearest area: with a first position of 0 and a pitch of 800, a strip at -500
  // gives 0.625 and so area 1. The lower bound covers a strip pulled past the first area, and the
  // pitch must not be 0.
  const long area = std::max(0L, std::lround((_firstAreaX - scroll->AnchoredPosition().x) / _areaPitch));
  mapName->SetText(area < std::ssize(mapNames) ? mapNames[area] : "");
}

void FormLevelMap::ShowWhatIsNext() {
  const std::vector<int>& openingStages = *Common::CM_unlockMapLevel;
  // The bound also protects the lookup below. The list starts at 0, so the furthest map's number
  // is the index of the map after it: 3 finds map 4's level.
  const bool hinted = !isUnlockNew() && FurthestMap() < std::ssize(openingStages);
  box->SetActive(isUnlockNew());
  Describ->SetActive(hinted);
  if (hinted)
    DescribTxt->SetText(fmt::format("NEXT SCENE :{}/{}", Common::CM_LevelNow(), openingStages[FurthestMap()]));
}

void FormLevelMap::onGiftBoxClick() {
  constexpr int kGiftBoxes = 5;
  if (!isUnlockNew()) return;
  box->SetActive(false);
  // Marked at once, so that leaving the game over the open loot does not bring the gift back.
  const int map = GiftMap();
  // The number had to be read before this call, because afterwards GiftMap() moves on to the next
  // gift or to 0.
  MergeProgress::Instance().SetMapInfo(map, 1);
  for (const auto& area : mapsCells) area->GetComponent<FormEach>()->UpdateCells();
  // The form may be gone by the time the loot is done, so the callback checks its reference.
  // UpdateUI comes first, because it places the current area's flag outright and would cut short a
  // walk already begun.
  FormRewards::Offer({.itemcount = kGiftBoxes, .toMap = map, .rcb = [self = Ref<FormLevelMap>(this)] {
                        if (!self) return;
                        self->UpdateUI();
                        for (const auto& area : self->mapsCells) area->GetComponent<FormEach>()->MoveToNext();
                      }});
}

void FormMapButton::Describe(Schema<FormMapButton>& schema) {
  schema.Handler("OpenFormMap", &FormMapButton::OpenFormMap);
}

void FormMapButton::OpenFormMap() {
  if (const Ref<Object> badge = GameMain::instance()->mapTip) badge->SetActive(false);
  if (TutorialManager::instance) TutorialManager::instance->MapGuideEnd();
  FormBase::ShowForm(kTemplate);
}

void FormMapBuyWindow::OnCompleted(int type) {
  if (type == kPaidCoins) MergeProgress::Instance().SetMapInfo(FormEach::Instance->idex, 1);
}

void FormMapSelect::OnCompleted(int type) {
  if (type == kWatchedVideo) TryEnter(FormEach::Instance->idex);
  // The world map closes after any answer, whether or not the map was entered.
  CloseForm(kTemplate);
}

}  // namespace game
