/*
 * Shows loot boxes one screen at a time, draws what is in them, and keeps unopened loot across
 * saves. `Offer` opens a screen through `Begin` or queues the loot behind the one on show;
 * `OnInit` rolls the items and the screen then moves between `Intro`, `Ready` and `Opening` as
 * boxes are opened. Closing pays what the loot still owes and passes the queue to the next screen.
 * On every save `Keep` stores held, shown and waiting loot, which `OfferKept` reads back at the
 * start. Loot must therefore leave one place before it is paid or enters another.
 */
#include "ui/screens/loot_box.h"

#include "battle/enemies/enemy_manager.h"
#include "core/boot/application_manager.h"
#include "core/data/common.h"
#include "core/data/csv_data.h"
#include "core/economy/item_card.h"
#include "core/progress/merge_progress.h"
#include "engine/animation/animator.h"
#include "engine/assets/templates.h"
#include "engine/base/value.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/particles/particle_system.h"
#include "engine/store/key_value_store.h"
#include "engine/tweens/tween.h"
#include "sdk/haptics.h"
#include "services/audio/sound_player.h"
#include "tools/numbers/weighted_chance.h"
#include "tools/storage/player_pref_field.h"
#include "ui/screens/world_map.h"

namespace game {
namespace {

constexpr const char* kFormName = "FormRewards";
constexpr int kLandingEffect = 0;
constexpr int kOpeningEffect = 1;

// The names under which `Keep` stores a box's members and `ReadKept` looks for them, together with
// those after the animator states. Changing one would leave that member unread in boxes already
// stored.
constexpr std::string_view kCountField = "itemcount";
/// The states that the box's animator plays as it shows, opens and stands open.
constexpr std::string_view kBoxShowState = "BoxOpenShow_eNormal";
constexpr std::string_view kBoxOpenState = "BoxOpenOpen_eNormal";
constexpr std::string_view kBoxStandState = "BoxOpenStand_eNormal";
constexpr std::string_view kItemsField = "rwd_item";
constexpr std::string_view kExtraBoxField = "addADItem";
constexpr std::string_view kBossCoinsField = "bossCoins";
constexpr std::string_view kMapField = "toMap";

// Set once the save handlers are in place, see `KeepFromNowOn`.
Static<bool> keeping;
/// Loot not yet on screen, which every save keeps: read back at the start and offered once the loading is over, or
/// held from a boss's kill until its screen opens.
Static<std::vector<FormRewards::Loot>> returning;

bool IsWholeNumber(const engine::Value& count) { return count.IsInteger(); }
bool IsText(const engine::Value& items) { return items.IsString(); }
bool IsFlag(const engine::Value& flag) { return flag.IsBool(); }
// Accepts 0, for no map to enter, and 2 up to the number of maps. A 1 counts as unreadable.
bool IsMapToEnter(const engine::Value& map) {
  return map.IsInteger() && (map.AsInt64() == 0 || (map.AsInt64() >= 2 && map.AsInt64() <= MergeProgress::kMapCount));
}

/// A member of a kept box, or none when it is missing, as in what an older game wrote, or unreadable, which also
/// clears `whole`.
const engine::Value* MemberOf(const engine::Value& box, std::string_view name, bool (*isSound)(const engine::Value&),
                              bool& whole) {
  const engine::Value* member = box.Find(name);
  // A missing member passes as null without touching `whole`; the caller then falls back to a
  // default, except for the count, which it requires.
  if (!member || isSound(*member)) return member;
  whole = false;
  return nullptr;
}

/// What cannot be read is dropped, and then all that was stored is set aside before a save replaces it.
std::vector<FormRewards::Loot> ReadKept() {
  constexpr std::string_view kWhat = "The loot boxes left unopened";
  const std::optional<engine::Value> kept =
      tools::PlayerPrefUtil::ReadKeptJson(FormRewards::kOfferedBoxesKey, &engine::Value::IsList, kWhat);
  if (!kept) return {};
  std::vector<FormRewards::Loot> boxes;
  bool whole = true;
  const auto isTrue = [](const engine::Value* flag) { return flag && flag->AsBool(); };
  for (const engine::Value& box : kept->AsList()) {
    const engine::Value* count = MemberOf(box, kCountField, IsWholeNumber, whole);
    const engine::Value* items = MemberOf(box, kItemsField, IsText, whole);
    const engine::Value* map = MemberOf(box, kMapField, IsMapToEnter, whole);
    FormRewards::Loot loot{.rwd_item = items ? items->AsString() : "",
                           .addADItem = isTrue(MemberOf(box, kExtraBoxField, IsFlag, whole)),
                           .paysBossCoins = isTrue(MemberOf(box, kBossCoinsField, IsFlag, whole)),
                           .toMap = map ? map->AsInt() : 0};
    // Loot with something to pay on closing is kept even without boxes. A count of 0 is then
    // accepted, while otherwise it is skipped quietly, and -2 is skipped and marks the data as
    // damaged.
    const std::int64_t fewest = loot.OwesOnClosing() ? 0 : 1;
    if (!count || count->AsInt64() < fewest) {
      // No box at all, with nothing to pay on closing, is nothing to lose.
      if (!count || count->AsInt64() < 0) whole = false;
      continue;
    }
    // Limited while still 64 bits wide: a stored 5000000000 becomes `maxitem` instead of
    // overflowing an `int`.
    loot.itemcount = static_cast<int>(std::min<std::int64_t>(count->AsInt64(), FormRewards::maxitem));
    boxes.push_back(std::move(loot));
  }
  if (!whole) tools::PlayerPrefUtil::KeepPartlyRead(FormRewards::kOfferedBoxesKey, kWhat);
  return boxes;
}

/// A material whose upgrade is at its top would be a wasted box.
bool IsWorthDrawing(int id) {
  MergeProgress& progress = MergeProgress::Instance();
  // Ids other than the builder and space materials have no top level here and can be drawn at any
  // time.
  if (id == Material::kBuilder) return progress.builderLevel() < Common::CM_MaxBuilderLevel;
  return id != Material::kSpace || progress.spaceLevel() < Common::CM_MaxSpaceLevel;
}

}  // namespace

void FormRewards::Describe(Schema<FormRewards>& schema) {
  using Self = FormRewards;
  schema.Base<ReportingForm>()
      .Field("bg", &Self::bg)
      .Field("ItemCard", &Self::ItemCard)
      .Field("RewardBox", &Self::RewardBox)
      .Field("BoxAniCtrl", &Self::BoxAniCtrl)
      .Field("OneMoreButton", &Self::OneMoreButton)
      .Field("RewardContent", &Self::RewardContent)
      .Field("FinalContent", &Self::FinalContent)
      .Field("ItemListObject", &Self::ItemListObject)
      .Field("ItemCardObject", &Self::ItemCardObject)
      .Field("AddTimesObject", &Self::AddTimesObject)
      .Field("_boxesLeftText", &Self::_boxesLeftText)
      .Field("dropinBox", &Self::dropinBox)
      .Field("openEffect", &Self::openEffect)
      .Field("itemNum", &Self::itemNum)
      .Handler("OnBoxClick", &Self::OnBoxClick)
      .Handler("OnClose", &Self::OnClose)
      .LooksUp([](const FormRewards& self, const engine::Value& members) {
        // Picks the animator the way `OnEnable` does, so that the state names are checked against
        // the one that will play them.
        const Ref<engine::Animator> box = self.BoxAniCtrl  ? self.BoxAniCtrl
                                          : self.RewardBox ? self.RewardBox->GetComponent<engine::Animator>()
                                                           : nullptr;
        if (!box) return;
        for (const std::string_view state : {kBoxShowState, kBoxOpenState, kBoxStandState})
          engine::Animator::ExpectState(*box, state, members);
      });
}

void FormRewards::Offer(Loot loot) {
  // The save handlers come first, so that no loot is on screen or in line without being kept.
  KeepFromNowOn();
  const Ref<Object> shown = FindForm(kFormName);
  // A disabled screen is already on its way out and would not show more loot, so it counts as none
  // and `Begin` replaces it.
  if (shown && shown->GetComponent<FormRewards>()->IsEnabled()) {
    shown->GetComponent<FormRewards>()->_waiting.push_back(std::move(loot));
  } else {
    Begin(std::move(loot));
  }
}

Ref<FormRewards> FormRewards::Begin(Loot loot) {
  if (const Ref<Object> closing = FindForm(kFormName)) closing->Destroy();
  const Ref<FormRewards> form = ShowForm(kFormName)->GetComponent<FormRewards>();
  // The loot goes in before `OnInit`, which builds the item list from it. `OnInit` also sets
  // `_started`, so `OnFirstFrame` does not set the screen up a second time.
  form->_loot = std::move(loot);
  form->OnInit();
  return form;
}

Routine FormRewards::OfferKept() {
  // On game time, which stands still until the loading is over.
  constexpr float kAfterLoading = 0.5f;
  *returning = ReadKept();
  // Only after the reading: a save that ran `Keep` with the list still empty would delete the
  // stored boxes.
  KeepFromNowOn();
  co_await engine::Seconds(kAfterLoading);
  OfferHeld();
}

void FormRewards::Hold(Loot loot) {
  KeepFromNowOn();
  returning->push_back(std::move(loot));
}

void FormRewards::OfferHeld() {
  // The list is emptied before anything is shown. Otherwise a save would find the same loot both
  // here and on the screen, and store it twice.
  for (Loot& loot : std::exchange(*returning, {})) {
    // Without boxes there is nothing to show, so what the loot owes is paid straight away. Of
    // three loots with boxes, the first opens the screen and the other two wait behind it.
    if (loot.itemcount > 0) {
      Offer(std::move(loot));
    } else {
      PayOnClosing(loot);
    }
  }
}

void FormRewards::PayOnClosing(const Loot& loot) {
  // Coins before the map, because entering a map can save on the way, and that save should already
  // hold them.
  if (loot.paysBossCoins) MergeEnemyManager::PayBossCoins();
  if (loot.toMap != 0) FormLevelMap::Enter(loot.toMap);
}

void FormRewards::KeepFromNowOn() {
  // The handlers are subscribed once, however many offers come; a second subscription would write
  // the boxes twice per save.
  if (std::exchange(*keeping, true)) return;
  MergeProgress::Saving.Subscribe(nullptr, &FormRewards::Keep);
  // Wiped progress takes the loot with it, both in memory and in the store, so that old boxes do
  // not turn up in a new game.
  MergeProgress::Wiped.Subscribe(nullptr, [] {
    returning->clear();
    engine::Prefs().DeleteKey(kOfferedBoxesKey);
  });
}

void FormRewards::Keep() {
  std::vector<Loot> unopened = *returning;
  const Ref<Object> shown = FindForm(kFormName);
  // A screen on its way out has given up its boxes, and handed on those that waited.
  if (const Ref<FormRewards> form = shown ? shown->GetComponent<FormRewards>() : nullptr; form && form->IsEnabled()) {
    std::ranges::move(form->Unopened(), std::back_inserter(unopened));
  }
  // Deleting matters as much as writing: an old entry left behind would hand out opened boxes
  // again at the next start.
  if (unopened.empty()) return engine::Prefs().DeleteKey(kOfferedBoxesKey);
  engine::Value::List boxes;
  for (const Loot& loot : unopened) {
    boxes.push_back(engine::Value::Map{{std::string(kCountField), loot.itemcount},
                                       {std::string(kItemsField), loot.rwd_item},
                                       {std::string(kExtraBoxField), loot.addADItem},
                                       {std::string(kBossCoinsField), loot.paysBossCoins},
                                       {std::string(kMapField), loot.toMap}});
  }
  engine::Prefs().SetString(kOfferedBoxesKey, engine::ToJson(engine::Value(std::move(boxes))));
}

// What a save must hold for this screen: its own loot, reduced to the boxes still closed, then the
// loot waiting behind it. `rcb` is a callback and is not carried over.
std::vector<FormRewards::Loot> FormRewards::Unopened() const {
  std::vector<Loot> unopened;
  // Before `OnInit` nothing is drawn or opened, so the loot is kept exactly as it was handed in.
  if (!_started) {
    unopened.push_back(_loot);
  } else {
    // The items of the closed boxes are drawn already: they come back as they are.
    std::vector<std::string> pieces;
    // Of three boxes with one opened, items 2 and 3 are written, say as "1#3|7#5" with a count of
    // 2. The item rolled for the extra box lies past `itemcount` and is left out.
    for (int i = open_count; i < _loot.itemcount && i < std::ssize(itemlist); ++i) {
      pieces.push_back(fmt::format("{}#{}", itemlist[i].id, itemlist[i].count));
    }
    // With all boxes open, an entry remains only if something is owed on closing. Its count is 0,
    // and `OfferHeld` then pays it without a screen. The extra box is not offered again in that
    // case.
    if (!pieces.empty() || _loot.OwesOnClosing()) {
      unopened.push_back({.itemcount = static_cast<int>(pieces.size()),
                          .rwd_item = fmt::format("{}", fmt::join(pieces, "|")),
                          .addADItem = _loot.addADItem && !pieces.empty(),
                          .paysBossCoins = _loot.paysBossCoins,
                          .toMap = _loot.toMap});
    }
  }
  unopened.insert(unopened.end(), _waiting.begin(), _waiting.end());
  return unopened;
}

void FormRewards::OnEnable() {
  autoclose = false;
  if (!BoxAniCtrl) BoxAniCtrl = RewardBox->GetComponent<engine::Animator>();
  StartRoutine(OnOpenBoxEffect(kLandingEffect));
  Report("_show");
  ApplicationManager::GameEvent("game_archives_show", "none");
}

// Opened by its name alone, it would have no boxes and no way out.
void FormRewards::OnFirstFrame() {
  if (!_started) OnInit();
}

void FormRewards::OnInit() {
  constexpr float kLightsUpAfter = 0.88f;
  constexpr float kLightUpSeconds = 0.33f;
  _started = true;
  // Holds back taps and videos until the lights are up, since `openBox` acts only in `Ready`. That
  // takes 0.88 and 0.33, about 1.2 real seconds.
  stat = Stat::Intro;
  open_count = 0;
  // Has to come before `ShowWhatIsLeft`, which reads the list and the corrected count.
  InitItem();
  ItemCard->SetActive(false);
  ShowWhatIsLeft();
  BoxAniCtrl->Play(kBoxShowState, 0, 0);

  // The box keeps these tweens, since the root's are the opening animation.
  engine::StopTweens(*RewardBox);
  const auto light = [this](float alpha) { bg->SetColor({1, 1, 1, alpha}); };
  // Set at once, since the tween below starts only after its delay.
  light(0.5f);
  engine::Tween::Start(*RewardBox, kLightUpSeconds, light).After(kLightsUpAfter).On(engine::Clock::Real).Then([this] {
    stat = Stat::Ready;
  });
}

void FormRewards::InitItem() {
  RollItems();
  // One item stays back for the extra box.
  _loot.itemcount = std::clamp(_loot.itemcount, 0, std::max(0, static_cast<int>(itemlist.size()) - 1));
  // After the limit above, because fixed items overwrite rolled ones in place and bring their own
  // count.
  if (!_loot.rwd_item.empty()) PlaceFixedItems();
  // Cards from loot shown earlier in the same list would otherwise stand beside the new ones.
  for (const Ref<Object>& card : ItemListObject->Children()) card->Destroy();
}

void FormRewards::RollItems() {
  const CSV& items = CSVData::itemdata();
  tools::WeightedChanceGenerator<int> chances;
  for (int id = 1; id <= items.count(); ++id) {
    const float weight = items.getFloat(id, "weight");
    // Items without weight, or whose upgrade is finished, never enter the draw.
    if (weight > 0 && IsWorthDrawing(id)) chances.AddChance({weight, id});
  }
  itemlist.clear();
  // The first condition ends the loop when nothing can be drawn; without it an empty draw would go
  // on for ever.
  while (chances.CountChances() > 0 && itemlist.size() < maxitem) {
    const int id = chances.GenerateWeightedResult();
    const int fewest = std::max(1, items.getInt(id, "min_range"));
    // Keeps the range in order even for odd table values: a minimum of 0 and a maximum of 0 both
    // become 1.
    const int limit = std::max(fewest, items.getInt(id, "max_range"));
    // A nonzero `itemNum` replaces the rolled quantity for all items.
    itemlist.push_back({id, itemNum != 0 ? itemNum : engine::Random().Range(fewest, limit)});
  }
}

// Overwrites the start of the rolled list with the given pieces. "4#10|2#3" puts ten of item 4 and
// three of item 2 in front and sets the count to 2, whatever it was. Pieces beyond the rolled list
// are ignored, and if none can be read the rolled items and their count stand.
void FormRewards::PlaceFixedItems() {
  const Common::slipdata pieces(_loot.rwd_item, '|');
  int taken = 0;
  for (int i = 0; i < pieces.count() && i < std::ssize(itemlist); ++i) {
    const Common::slipdata piece(pieces.value(i), '#');
    if (piece.count() < 2 || piece.Integer(0) <= 0) continue;
    itemlist[i] = {piece.Integer(0), piece.Integer(1)};
    ++taken;
  }
  if (taken > 0) _loot.itemcount = taken;
}

void FormRewards::OnBoxClick() {
  sdk::Haptic();
  SoundPlayer::Play(SoundType::Click);
  // Taps open the boxes that belong to the loot. The one past `itemcount` takes a video, see
  // `OnCompleted`.
  if (open_count < _loot.itemcount) openBox();
}

void FormRewards::OnCompleted(int type) {
  // Checked before the chance is spent: `openBox` returns silently unless the screen is `Ready`,
  // and the player would lose a chance for nothing.
  if (type != kWatchedVideo || stat != Stat::Ready || !OffersExtraBox()) return;
  --MergeProgress::Instance().addtimes;
  openBox();
}

void FormRewards::openBox() {
  constexpr float kOpeningSeconds = 0.6f;
  // The bound is the list and not `itemcount`, which lets the extra box through. `Opening` makes
  // further taps wait until `ItemGet` has run.
  if (stat != Stat::Ready || open_count >= std::ssize(itemlist)) return;
  stat = Stat::Opening;
  RewardContent->SetActive(true);
  FinalContent->SetActive(false);
  ItemCard->SetActive(false);
  BoxAniCtrl->Play(kBoxOpenState, 0, 0);
  StartRoutine(OnOpenBoxEffect(kOpeningEffect));
  // On real time, so that boxes open even while game time stands still.
  CallAfter(
      kOpeningSeconds, [this] { ItemGet(); }, engine::Clock::Real);
}

void FormRewards::ItemGet() {
  BoxAniCtrl->Play(kBoxStandState, 0, 0);
  // Counted as open before the item is credited, so that a save set off by `AddItem` no longer
  // lists this box among the unopened.
  Item& item = itemlist.at(open_count++);
  item.got = true;
  MergeProgress::Instance().AddItem(item.id, item.count);
  // One card stays in the list of everything won, while `ItemCard` below shows just the latest
  // item.
  engine::Instantiate(*ItemCardObject, ItemListObject).GetComponent<CItem>()->Init(item.id, item.count);
  ItemCard->GetComponent<CItem>()->Init(item.id, item.count);
  ItemCard->SetActive(true);
  ShowWhatIsLeft();
  // Last, once the item is credited and the view is up to date; from here the next box can be
  // opened.
  stat = Stat::Ready;
}

Routine FormRewards::OnOpenBoxEffect(int type) {
  // The wait is the same for both effects. When a box opens, the effect and its sound come just
  // after `ItemGet`, which runs at 0.6 seconds.
  co_await engine::RealSeconds(0.66f);
  (type == kOpeningEffect ? openEffect : dropinBox)->Play();
  if (type == kOpeningEffect) SoundPlayer::Play(SoundType::Purchase);
}

bool FormRewards::OffersExtraBox() const {
  constexpr int kFirstStage = 3;
  // Holds at the moment when the loot's own boxes are all open and a rolled item is left. With
  // three boxes that is at 3; the extra one makes it 4, the equality fails, and so a screen offers
  // one extra box at most.
  return _loot.addADItem && open_count == _loot.itemcount && open_count < std::ssize(itemlist) &&
         MergeProgress::Instance().addtimes > 0 && Common::CM_LevelNow() >= kFirstStage;
}

void FormRewards::ShowWhatIsLeft() {
  // Becomes -1 after the extra box, which is why the final view is chosen by `left <= 0`.
  const int left = _loot.itemcount - open_count;
  RewardContent->SetActive(left > 0);
  FinalContent->SetActive(left <= 0);
  OneMoreButton->SetActive(OffersExtraBox());
  // Stays at 1 when nothing is left, instead of showing 0 or -1.
  _boxesLeftText->SetText(std::to_string(std::max(1, left)));
  AddTimesObject->SetText(fmt::format("ONE MORE({}/5)", MergeProgress::Instance().addtimes));
}

void FormRewards::OnClose() {
  // A second tap on a closing screen finds the loot already taken and must not pay or pass on the
  // queue again.
  if (!IsEnabled()) return;
  // Off the screen before anything is paid, so that a save on the way (a new map starts its wave again) keeps the
  // screen's loot or what it paid, never both.
  const Loot closing = std::exchange(_loot, {});
  OnCloseUI();
  if (!_waiting.empty()) {
    // With A, B and C waiting, A gets the new screen, and B and C move into its queue in the same
    // order.
    const Ref<FormRewards> next = Begin(std::move(_waiting.front()));
    _waiting.pop_front();
    next->_waiting = std::move(_waiting);
  }
  // Works on the copy, since `_loot` is empty by now. The next screen is already up, so a save
  // made during the payment also finds the loot that was waiting.
  PayOnClosing(closing);
  if (closing.rcb) closing.rcb();
  Common::TurnUnderLevelInto(MergeProgress::Instance().builderLevel());
}

void RewardBar::Describe(Schema<RewardBar>& schema) {
  schema.Field("_thumbnail", &RewardBar::_thumbnail).Field("_quantityText", &RewardBar::_quantityText);
}

void RewardBar::Show(RewardType rewardType, int quantity) {
  // A quantity of 5 reads "x5"; zero or less leaves the text empty, so the picture stands alone.
  _quantityText->SetText(quantity > 0 ? fmt::format("x{0}", quantity) : "");
  _thumbnail->SetSprite(ContentDataManager::instance()->GetRewardSprite(rewardType));
}

}  // namespace game
